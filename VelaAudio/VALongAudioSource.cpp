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
    state_ = kVALongSourceEmpty;
    volume_ = 1.0f;
    mute_ = false;
    enabled_ = true;
    paused_ = false;
    return true;
}

void VALongAudioSource::load(const std::string& filePath)
{
    if (state_ == kVALongSourceReady && filePath == audioSourceFilePath_ && audioSourcePlayer_) {
        pause();
        rewind();
    } else {
        audioSourcePlayer_.reset();
        audioSourceFilePath_ = filePath;
        audioSourcePlayer_ = VAStreamPlayer::open(VAUtilities::fullPathFromRelativePath(filePath));
        if (audioSourcePlayer_) {
            audioSourcePlayer_->prepareToPlay();
            audioSourcePlayer_->setFinishHandler([this] { audioPlayerDidFinishPlaying(true); });
            if (delegate_) {
                delegate_->vaAudioSourceFileDidChange(this);
            }
        }
    }
    if (audioSourcePlayer_) {
        audioSourcePlayer_->setVolume(volume_);
        audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
    }
    state_ = kVALongSourceReady;
}

void VALongAudioSource::play()
{
    if (!enabled_) {
        return;
    }
    systemPaused_ = false;
    paused_ = false;
    if (audioSourcePlayer_) {
        audioSourcePlayer_->play();
    }
}

void VALongAudioSource::stop()
{
    paused_ = false;
    if (audioSourcePlayer_) {
        audioSourcePlayer_->stop();
    }
}

void VALongAudioSource::pause()
{
    paused_ = true;
    if (audioSourcePlayer_) {
        audioSourcePlayer_->pause();
    }
}

void VALongAudioSource::rewind()
{
    paused_ = false;
    if (audioSourcePlayer_) {
        audioSourcePlayer_->rewind();
    }
}

void VALongAudioSource::resume()
{
    paused_ = false;
    if (audioSourcePlayer_) {
        audioSourcePlayer_->play();
    }
}

bool VALongAudioSource::isPlaying()
{
    return state_ == kVALongSourceReady && audioSourcePlayer_ && audioSourcePlayer_->isPlaying();
}

void VALongAudioSource::setVolume(float volume)
{
    volume_ = volume;
    if (state_ == kVALongSourceReady && !mute_ && audioSourcePlayer_) {
        audioSourcePlayer_->setVolume(volume);
    }
}

void VALongAudioSource::setNumberOfLoops(int loops)
{
    if (audioSourcePlayer_) {
        audioSourcePlayer_->setNumberOfLoops(loops);
    }
    numberOfLoops_ = loops;
}

void VALongAudioSource::setMute(bool mute)
{
    if (mute == mute_) {
        return;
    }
    if (audioSourcePlayer_) {
        audioSourcePlayer_->setVolume(mute ? 0.0f : volume_);
    }
    mute_ = mute;
}

void VALongAudioSource::setEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        pause();
        rewind();
    }
}

void VALongAudioSource::audioPlayerDidFinishPlaying(bool)
{
    if (delegate_) {
        delegate_->vaAudioSourceDidFinishPlaying(this);
    }
}

void VALongAudioSource::audioPlayerEndInterruption()
{
    VAAudioManager* manager = VAAudioManager::existingManager();
    if (backgroundMusic_ && manager && !manager->willPlayBackgroundMusic()) {
        return;
    }
    if (audioSourcePlayer_) {
        audioSourcePlayer_->play();
    }
}

}  // namespace vela
