/*
 * Wraps one stream player per source and keeps the volume, loop count and pause flags outside it,
 * so that they outlast a change of file. Loading replaces or rewinds the player, and the playback
 * calls act on it if there is one. The end of playback goes from the player's handler to the
 * delegate.
 */
#include "VALongAudioSource.h"

#include "VAAudioFile.h"
#include "VAAudioManager.h"
#include "linux/VAStreamPlayer.h"

namespace vela {

VALongAudioSource* VALongAudioSource::create()
{
    auto* source = new VALongAudioSource();
    source->init();
    source->autorelease();
    return source;
}

VALongAudioSource::VALongAudioSource() = default;

VALongAudioSource::~VALongAudioSource() = default;

bool VALongAudioSource::init()
{
    playState = kVALongSourceEmpty;
    gain = 1.0f;
    muted = false;
    on = true;
    pausedByUser = false;
    return true;
}

void VALongAudioSource::load(const std::string& filePath)
{
    // Reuse requires a player, so loading the same path again after a failed open tries to open it
    // once more. When reused, rewind() clears the pause flag that pause() set, and the delegate is
    // told of no change.
    if (playState == kVALongSourceReady && filePath == sourcePath && player) {
        pause();
        rewind();
    } else {
        player.reset();
        sourcePath = filePath;
        player = VAStreamPlayer::open(VAUtilities::fullPathFromRelativePath(filePath));
        if (player) {
            player->prepareToPlay();
            player->setFinishHandler([this] { audioPlayerDidFinishPlaying(true); });
            if (finishListener) {
                finishListener->vaAudioSourceFileDidChange(this);
            }
        }
    }
    if (player) {
        player->setVolume(gain);
        player->setNumberOfLoops(loopCount);
    }
    playState = kVALongSourceReady;
}

void VALongAudioSource::play()
{
    if (!on) {
        return;
    }
    pausedBySystem = false;
    pausedByUser = false;
    if (player) {
        player->play();
    }
}

void VALongAudioSource::stop()
{
    // pausedBySystem is left alone: the manager sets it just before it stops a channel and reads
    // it on return to the foreground.
    pausedByUser = false;
    if (player) {
        player->stop();
    }
}

void VALongAudioSource::pause()
{
    pausedByUser = true;
    if (player) {
        player->pause();
    }
}

void VALongAudioSource::rewind()
{
    pausedByUser = false;
    if (player) {
        player->rewind();
    }
}

void VALongAudioSource::resume()
{
    pausedByUser = false;
    if (player) {
        player->play();
    }
}

bool VALongAudioSource::isPlaying()
{
    return playState == kVALongSourceReady && player && player->isPlaying();
}

void VALongAudioSource::setVolume(float volume)
{
    gain = volume;
    if (playState == kVALongSourceReady && !muted && player) {
        player->setVolume(volume);
    }
}

void VALongAudioSource::setNumberOfLoops(int loops)
{
    if (player) {
        player->setNumberOfLoops(loops);
    }
    loopCount = loops;
}

void VALongAudioSource::setMute(bool mute)
{
    if (mute == muted) {
        return;
    }
    // With a volume of 0.5 muted, setVolume(0.8) is stored without reaching the player, and
    // unmuting then applies 0.8.
    if (player) {
        player->setVolume(mute ? 0.0f : gain);
    }
    muted = mute;
}

void VALongAudioSource::setEnabled(bool enabled)
{
    if (enabled == on) {
        return;
    }
    on = enabled;
    if (!enabled) {
        pause();
        rewind();
    }
}

void VALongAudioSource::audioPlayerDidFinishPlaying(bool)
{
    if (finishListener) {
        finishListener->vaAudioSourceDidFinishPlaying(this);
    }
}

void VALongAudioSource::audioPlayerEndInterruption()
{
    // Asks for an existing manager so that the end of an interruption does not create one; without
    // a manager the player simply restarts.
    VAAudioManager* manager = VAAudioManager::existingManager();
    if (isMusicTrack && manager && !manager->willPlayBackgroundMusic()) {
        return;
    }
    if (player) {
        player->play();
    }
}

}  // namespace vela
