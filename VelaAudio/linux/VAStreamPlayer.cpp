/*
 * Streams a music file through a small set of OpenAL buffers queued on one source. A loop on the
 * worker thread calls pumpLocked(), which takes back played buffers, refills them with
 * fillLocked() and keeps the source running. The public methods change the shared state under lock
 * and wake the loop where it has work to do; functions ending in Locked expect the caller to hold
 * that lock. When a track runs out, the loop posts to the inbox, which calls finishHandler.
 */
#include "VAStreamPlayer.h"

#include "VADecoder.h"

#include "VLScheduler.h"
#include "platform/VLCommon.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>

namespace vela {

std::unique_ptr<VAStreamPlayer> VAStreamPlayer::open(const std::string& path)
{
    std::unique_ptr<VAStreamPlayer> player(new VAStreamPlayer());
    if (!player->init(path)) {
        return nullptr;
    }
    return player;
}

bool VAStreamPlayer::init(const std::string& path)
{
    VL_RETURN_FALSE_IF(!alcGetCurrentContext(), "%s: no audio output", path.c_str());
    decoder = VADecoder::open(path);
    if (!decoder) {
        return false;
    }
    VL_RETURN_FALSE_IF(decoder->channels() > 2, "%s: %d channels", path.c_str(), decoder->channels());
    format = decoder->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alGetError();
    alGenSources(1, &source);
    VL_RETURN_FALSE_IF(alGetError() != AL_NO_ERROR, "%s: no OpenAL source", path.c_str());
    alGenBuffers(kQueueLength, buffers);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        // With source at 0 the destructor makes no OpenAL calls.
        source = 0;
        VL_RETURN_FALSE_IF(true, "%s: no OpenAL buffers", path.c_str());
    }
    // Music plays as it is, beside the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    freeBuffers.assign(buffers, buffers + kQueueLength);
    piece.resize(kPieceFrames * decoder->channels());
    inbox = std::make_unique<VLInbox>(VLScheduler::getMainScheduler());
    return true;
}

VAStreamPlayer::~VAStreamPlayer()
{
    // The worker goes first, since its loop uses the inbox, the decoder and the source.
    worker.reset();
    inbox.reset();
    if (source) {
        alSourceStop(source);
        // Detaches the queue, because OpenAL refuses to delete buffers still attached to a source.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        alDeleteBuffers(kQueueLength, buffers);
        alGetError();
    }
}

// Decodes one piece into the buffer and queues it; false means the track has ended and the buffer
// is still free. A negative loops repeats without end, and a count of 2 gives three passes: the
// first and two rewinds. A decoding error ends the track without a repeat.
bool VAStreamPlayer::fillLocked(unsigned int buffer)
{
    // A repeat that gives nothing at once (a file of no samples) ends the
    // track: repeating it would never fill the buffer.
    for (bool rewound = false;; rewound = true) {
        const long got = decoder->read(piece.data(), kPieceFrames);
        if (got > 0) {
            alBufferData(buffer, format, piece.data(), static_cast<ALsizei>(got * 2 * decoder->channels()),
                         decoder->sampleRate());
            alSourceQueueBuffers(source, 1, &buffer);
            return true;
        }
        // The end of the file, or a broken piece: the next repeat, if any.
        if (got == 0 && !rewound && (loops < 0 || loopsDone < loops) && decoder->rewind()) {
            ++loopsDone;
            continue;
        }
        ended = true;
        return false;
    }
}

void VAStreamPlayer::unqueueProcessedLocked()
{
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        freeBuffers.push_back(buffer);
    }
}

bool VAStreamPlayer::pumpLocked()
{
    unqueueProcessedLocked();
    // A buffer leaves the free list only once it is filled and queued.
    while (!freeBuffers.empty() && !ended && fillLocked(freeBuffers.back())) {
        freeBuffers.pop_back();
    }
    alGetError();
    if (!playing) {
        return false;
    }
    // Tested after the refill, so all buffers being free means that nothing is queued and nothing
    // more could be decoded. Clearing playing makes this return true once per play.
    if (freeBuffers.size() == kQueueLength) {
        // Nothing left to play: the track is over.
        playing = false;
        return true;
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        // The first start, a resume, or the queue ran dry before the refill.
        alSourcePlay(source);
        alGetError();
    }
    return false;
}

void VAStreamPlayer::wakeLocked()
{
    // The flag keeps a wake-up that arrives while the loop is not waiting, for instance while it
    // posts with the lock released.
    changed = true;
    wake.notify_all();
}

void VAStreamPlayer::startStreaming()
{
    if (worker) {
        return;
    }
    worker = std::make_unique<VLWorker>();
    VLWorker* self = worker.get();
    self->setWakeHook([this] {
        // Holding the lock keeps the notification from falling between the loop's test of its wait
        // condition and the wait itself.
        std::lock_guard<std::mutex> guard(lock);
        wakeLocked();
    });
    self->post([this, self] {
        std::unique_lock<std::mutex> guard(lock);
        while (!self->stopping()) {
            changed = false;
            if (pumpLocked()) {
                // Nothing is posted with the lock held: the mutex is not recursive, and the
                // player's public methods take it.
                guard.unlock();
                inbox->post([this] {
                    if (finishHandler) {
                        finishHandler();
                    }
                });
                guard.lock();
            }
            if (playing) {
                // Played buffers are found by polling, so a playing track is pumped about every 10
                // ms; a paused one sleeps until something changes.
                wake.wait_for(guard, std::chrono::milliseconds(10), [self] { return self->stopping().load(); });
            } else {
                wake.wait(guard, [this, self] { return self->stopping().load() || playing || changed; });
            }
        }
    });
}

void VAStreamPlayer::prepareToPlay()
{
    // With playing still false the loop fills the queue but does not start the source, so a later
    // play() finds pieces ready.
    startStreaming();
}

bool VAStreamPlayer::play()
{
    {
        std::lock_guard<std::mutex> guard(lock);
        // ended alone only says that decoding is done. Pieces may still be queued, and a track
        // paused among them must resume there, not restart.
        if (ended && freeBuffers.size() == kQueueLength) {
            // Played out: a new play starts from the beginning.
            decoder->rewind();
            ended = false;
            loopsDone = 0;
        }
        playing = true;
        wakeLocked();
    }
    startStreaming();
    return true;
}

void VAStreamPlayer::pause()
{
    std::lock_guard<std::mutex> guard(lock);
    // Cleared under the same lock as the pause, because pumpLocked() restarts a stopped or paused
    // source while playing is set.
    playing = false;
    alSourcePause(source);
    alGetError();
}

void VAStreamPlayer::stop()
{
    // The position and the queued pieces stay; going back to the start takes rewind().
    pause();
}

void VAStreamPlayer::rewind()
{
    std::lock_guard<std::mutex> guard(lock);
    // The source must be stopped before its queue can be detached. playing is left alone, so a
    // playing track goes on from the beginning once the loop has refilled the queue.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alGetError();
    freeBuffers.assign(buffers, buffers + kQueueLength);
    decoder->rewind();
    ended = false;
    loopsDone = 0;
    wakeLocked();
}

bool VAStreamPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> guard(lock);
    return playing;
}

void VAStreamPlayer::setVolume(float volume)
{
    std::lock_guard<std::mutex> guard(lock);
    gain = volume;
    alSourcef(source, AL_GAIN, volume);
    alGetError();
}

float VAStreamPlayer::volume() const
{
    std::lock_guard<std::mutex> guard(lock);
    return gain;
}

// Takes effect mid-track: if the count goes from 0 to 1 while the last pieces play, loopsDone is
// 0, ended is cleared, and the next fill rewinds for one more pass.
void VAStreamPlayer::setNumberOfLoops(int count)
{
    std::lock_guard<std::mutex> guard(lock);
    loops = count;
    // Pieces decoded ahead may have reached the end under the old count.
    if (ended && (loops < 0 || loopsDone < loops)) {
        ended = false;
    }
    wakeLocked();
}

int VAStreamPlayer::numberOfLoops() const
{
    std::lock_guard<std::mutex> guard(lock);
    return loops;
}

}  // namespace vela
