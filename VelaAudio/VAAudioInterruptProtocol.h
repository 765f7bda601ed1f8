#pragma once

namespace vela {

// Muting and disabling, shared by everything of the audio library that
// makes sound: muting keeps playback running at zero volume; disabling
// stops playback and refuses new playback.
class VAAudioInterruptProtocol {
public:
    virtual ~VAAudioInterruptProtocol() = default;
    virtual bool mute() = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool enabled() = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// Notifications of the audio library, posted on the main thread with a
// null object.
// A play failed while no OpenAL context was current.
constexpr const char* kVAN_BadAlContext = "kVAN_BadAlContext";
// A background buffer load finished.
constexpr const char* kVAN_AsynchLoadComplete = "kVAN_AsynchLoadComplete";
// The shared audio manager has been created.
constexpr const char* kVAN_AudioManagerInitialised = "kVAN_AudioManagerInitialised";

}  // namespace vela
