#pragma once

#include <string>

namespace vela {

// Session categories: how this program's sound mixes with other programs'.
enum VASessionCategory {
    kVACategoryAmbient,
    kVACategorySoloAmbient,
    kVACategoryPlayback,
    kVACategoryPlayAndRecord,
};

// Receives the begin and end of an interruption (another program taking the
// sound output).
class VAAudioSessionDelegate {
public:
    virtual ~VAAudioSessionDelegate() = default;
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;
};

// The process's audio session. A desktop mixes every program's sound, so
// the category and activation are recorded and always granted, no other
// program is reported as playing, and interruptions come only from
// interrupt() / endInterrupt() (what a desktop's focus handling, or a test,
// calls). The route is the name of the output device of the current OpenAL
// context, empty without one.
//
// Threads: main thread only.
class VAAudioSession {
public:
    static VAAudioSession* sharedSession();

    void setDelegate(VAAudioSessionDelegate* listener) { delegate = listener; }
    VAAudioSessionDelegate* getDelegate() const { return delegate; }
    bool setCategory(VASessionCategory value);
    VASessionCategory getCategory() const { return category; }
    bool setActive(bool value);
    bool isActive() const { return active; }
    bool isOtherAudioPlaying() const { return otherAudioPlaying; }
    std::string routeName() const;

    // What the desktop reports of other programs.
    void setOtherAudioPlaying(bool playing) { otherAudioPlaying = playing; }
    // An activation that fails (for the retries after an interruption).
    void setActivationFails(bool fails) { activationFails = fails; }
    void interrupt();
    void endInterrupt();

private:
    VAAudioSessionDelegate* delegate = nullptr;
    VASessionCategory category = kVACategorySoloAmbient;
    bool active = false;
    bool otherAudioPlaying = false;
    bool activationFails = false;
};

}  // namespace vela
