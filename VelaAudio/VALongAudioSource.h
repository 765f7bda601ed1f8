#pragma once

#include "VAAudioInterruptProtocol.h"

#include "cocoa/VLObject.h"

#include <memory>
#include <string>

namespace vela {

class VALongAudioSource;
class VAStreamPlayer;

constexpr int kVALongSourceEmpty = 0;
constexpr int kVALongSourceReady = 1;

// Listener of a long-audio channel; both callbacks are optional.
class VALongAudioSourceDelegate {
public:
    virtual ~VALongAudioSourceDelegate() = default;
    virtual void vaAudioSourceDidFinishPlaying(VALongAudioSource*) {}
    virtual void vaAudioSourceFileDidChange(VALongAudioSource*) {}
};

// A long-audio channel of the audio manager (channel 0 plays the background
// music): one file at a time, streamed by the platform's music player.
// Loading the file already loaded reuses its player (paused and rewound).
// When the player cannot be made the channel counts as loaded but every
// playback call does nothing.
//
// Threads: main thread only; the player's finish reaches the delegate on the
// main thread.
class VALongAudioSource : public VLObject, public VAAudioInterruptProtocol {
public:
    static VALongAudioSource* create();
    VALongAudioSource();
    ~VALongAudioSource() override;
    bool init();

    void load(const std::string& filePath);
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    bool isPlaying();

    float volume() const { return gain; }
    // Not clamped; while muted only stored.
    void setVolume(float volume);
    int numberOfLoops() const { return loopCount; }
    // -1 repeats for ever, 0 plays once.
    void setNumberOfLoops(int loops);

    bool mute() override { return muted; }
    void setMute(bool mute) override;
    bool enabled() override { return on; }
    void setEnabled(bool enabled) override;

    VALongAudioSourceDelegate* delegate() const { return finishListener; }
    void setDelegate(VALongAudioSourceDelegate* listener) { finishListener = listener; }
    bool backgroundMusic() const { return isMusicTrack; }
    void setBackgroundMusic(bool value) { isMusicTrack = value; }
    bool paused() const { return pausedByUser; }
    bool systemPaused() const { return pausedBySystem; }
    void setSystemPaused(bool value) { pausedBySystem = value; }
    int state() const { return playState; }
    VAStreamPlayer* audioSourcePlayer() const { return player.get(); }
    const std::string& audioSourceFilePath() const { return sourcePath; }

    // The player's callbacks.
    void audioPlayerDidFinishPlaying(bool successfully);
    void audioPlayerBeginInterruption() {}
    void audioPlayerEndInterruption();

private:
    std::unique_ptr<VAStreamPlayer> player;
    std::string sourcePath;
    int loopCount = 0;
    float gain = 1.0f;
    VALongAudioSourceDelegate* finishListener = nullptr;  // not owned
    bool muted = false;
    bool on = true;
    bool isMusicTrack = false;
    bool pausedByUser = false;
    bool pausedBySystem = false;
    int playState = kVALongSourceEmpty;
};

}  // namespace vela
