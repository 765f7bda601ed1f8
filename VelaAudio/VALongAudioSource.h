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

    float volume() const { return volume_; }
    // Not clamped; while muted only stored.
    void setVolume(float volume);
    int numberOfLoops() const { return numberOfLoops_; }
    // -1 repeats for ever, 0 plays once.
    void setNumberOfLoops(int loops);

    bool mute() override { return mute_; }
    void setMute(bool mute) override;
    bool enabled() override { return enabled_; }
    void setEnabled(bool enabled) override;

    VALongAudioSourceDelegate* delegate() const { return delegate_; }
    void setDelegate(VALongAudioSourceDelegate* listener) { delegate_ = listener; }
    bool backgroundMusic() const { return backgroundMusic_; }
    void setBackgroundMusic(bool value) { backgroundMusic_ = value; }
    bool paused() const { return paused_; }
    bool systemPaused() const { return systemPaused_; }
    void setSystemPaused(bool value) { systemPaused_ = value; }
    int state() const { return state_; }
    VAStreamPlayer* audioSourcePlayer() const { return audioSourcePlayer_.get(); }
    const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }

    // The player's callbacks.
    void audioPlayerDidFinishPlaying(bool successfully);
    void audioPlayerBeginInterruption() {}
    void audioPlayerEndInterruption();

private:
    std::unique_ptr<VAStreamPlayer> audioSourcePlayer_;
    std::string audioSourceFilePath_;
    int numberOfLoops_ = 0;
    float volume_ = 1.0f;
    VALongAudioSourceDelegate* delegate_ = nullptr;  // not owned
    bool mute_ = false;
    bool enabled_ = true;
    bool backgroundMusic_ = false;
    bool paused_ = false;
    bool systemPaused_ = false;
    int state_ = kVALongSourceEmpty;
};

}  // namespace vela
