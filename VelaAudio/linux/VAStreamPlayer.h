#pragma once

#include "support/VLInbox.h"
#include "support/VLWorker.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vela {

class VADecoder;

// The music player of this platform: plays one file through an OpenAL
// source of its own, decoding a few short pieces ahead into a queue of
// OpenAL buffers, so a long track never sits in memory whole. Stopping keeps
// the position, as pausing does; rewind() goes back to the start. The loop
// count is the number of repeats after the first play, -1 for endless.
//
// Threads: the owner makes, drives and destroys the player on the main
// thread. From prepareToPlay() or the first play on, a job on the player's
// worker decodes and refills the queue every 10 ms and starts the source
// while the player plays (so a play sounds within one refill); paused or
// stopped, it fills the queue once and then sleeps on `wake` until a play,
// a rewind, a loop change or the worker's stop; the decoder,
// the OpenAL source and the play state are shared with it under `lock`. The finish handler runs on the main thread,
// delivered through the player's inbox at the start of a frame. The
// destructor stops the worker before the inbox and deletes the OpenAL
// objects last, so the OpenAL context must still exist then.
class VAStreamPlayer {
public:
    // Null (and a log line) when the file cannot be decoded, has more than
    // two channels, or no OpenAL context is current.
    static std::unique_ptr<VAStreamPlayer> open(const std::string& path);
    ~VAStreamPlayer();
    VAStreamPlayer(const VAStreamPlayer&) = delete;
    VAStreamPlayer& operator=(const VAStreamPlayer&) = delete;

    // Called once each time the track (with its repeats) has played out.
    void setFinishHandler(std::function<void()> handler) { finishHandler = std::move(handler); }

    // Starts decoding the first pieces in the background.
    void prepareToPlay();
    bool play();
    void pause();
    void stop();
    void rewind();
    bool isPlaying() const;

    void setVolume(float volume);
    float volume() const;
    void setNumberOfLoops(int loops);
    int numberOfLoops() const;

private:
    static constexpr int kQueueLength = 4;
    static constexpr long kPieceFrames = 4096;

    VAStreamPlayer() = default;
    bool init(const std::string& path);
    // Under the lock, on the worker: refills the queue and, while playing,
    // keeps the source going; true when the track has just played out.
    bool pumpLocked();
    // Under the lock: decodes one piece into the buffer; false at the end.
    bool fillLocked(unsigned int buffer);
    void unqueueProcessedLocked();
    void startStreaming();

    // Wakes the worker: play, rewind, a loop change, stop.
    void wakeLocked();

    mutable std::mutex lock;
    std::condition_variable wake;
    bool changed = false;  // something for a paused worker to refill
    std::unique_ptr<VADecoder> decoder;
    unsigned int source = 0;
    unsigned int buffers[kQueueLength] = {};
    std::vector<unsigned int> freeBuffers;
    std::vector<int16_t> piece;
    int format = 0;
    bool playing = false;
    bool ended = false;  // the decoder is through the last repeat
    int loops = 0;
    int loopsDone = 0;
    float gain = 1.0f;
    std::function<void()> finishHandler;
    std::unique_ptr<VLInbox> inbox;
    std::unique_ptr<VLWorker> worker;
};

}  // namespace vela
