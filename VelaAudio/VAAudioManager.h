#pragma once

#include "VAAudioInterruptProtocol.h"
#include "VALongAudioSource.h"
#include "linux/VAAudioSession.h"

#include "cocoa/VLObject.h"

#include <memory>
#include <string>

namespace vela {

class VASoundEngine;

// Modes: whether background music may play and how the session mixes.
constexpr int kVAModeAmbient = 0;
constexpr int kVAModeSoloAmbient = 1;
constexpr int kVAModeAdaptive = 2;  // ambient and no music while other audio plays
constexpr int kVAModePlayback = 3;
constexpr int kVAModePlayAndRecord = 4;
// States of the shared manager.
constexpr int kVAManagerAbsent = 0;
constexpr int kVAManagerStarting = 1;
constexpr int kVAManagerReady = 2;
// What losing the foreground does to the channels.
constexpr int kVAOnResignIgnore = 0;
constexpr int kVAOnResignSuspend = 1;
constexpr int kVAOnResignHalt = 2;
constexpr int kVAChannelBackgroundMusic = 0;
constexpr int kVAChannelSecondary = 1;

// Application events the manager follows once setResignBehavior(..., true)
// asks it to. The application shell (the application delegate in app/) is
// the one to post them, on the main thread, from its background, foreground
// and exit callbacks; nothing in the engine posts them.
constexpr const char* kVAN_ApplicationWillResignActive = "kVAN_ApplicationWillResignActive";
constexpr const char* kVAN_ApplicationDidBecomeActive = "kVAN_ApplicationDidBecomeActive";
constexpr const char* kVAN_ApplicationWillTerminate = "kVAN_ApplicationWillTerminate";

// The process-wide owner of all audio: the sound-effect engine and two
// long-audio channels, channel 0 the background music. The mode decides
// whether music may play; mute and enable reach the engine and both
// channels; during a session interruption the manager gives the OpenAL
// context up and takes it back afterwards.
//
// Threads: main thread only. Engine objects are counted on the main thread,
// so initAsynchronously() defers the creation to the start of the next frame
// (through an inbox) rather than to another thread; sharedManager(),
// initAsynchronously() and the creation still share one class-wide lock.
class VAAudioManager : public VLObject,
                       public VALongAudioSourceDelegate,
                       public VAAudioInterruptProtocol,
                       public VAAudioSessionDelegate {
public:
    static VAAudioManager* sharedManager();
    // The manager if it exists; never creates one.
    static VAAudioManager* existingManager();
    static int sharedManagerState();
    static void configure(int mode);
    // Creates the shared manager on a worker; only while none exists or starts.
    static void initAsynchronously(int mode);
    // Destroys the shared manager; the state stays.
    static void end();
    // end(), and the state and the configured mode forgotten: as before the first use.
    static void purge();

    VAAudioManager();
    ~VAAudioManager() override;
    bool init(int mode);

    void setMode(int mode);
    int mode() const { return _mode; }
    VASessionCategory audioSessionCategory() const { return _audioSessionCategory; }
    bool isOtherAudioPlaying();
    bool isDeviceMuted();
    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(VASessionCategory category);

    VASoundEngine* soundEngine() const { return engine; }
    VALongAudioSource* backgroundMusic() const { return musicSource; }
    bool willPlayBackgroundMusic() const { return musicWanted; }
    // Channels 0 and 1; null for any other.
    VALongAudioSource* audioSourceForChannel(int channel);
    VALongAudioSource* audioSourceLoad(const std::string& filePath, int channel);

    void preloadBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // listener->selector() each time the background music plays out; a null
    // selector removes it. The listener is not retained.
    void setBackgroundMusicCompletionListener(VLObject* listener, SEL_CallFunc selector);

    bool mute() override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() override { return on; }
    void setEnabled(bool enabled) override;

    void setResignBehavior(int resignBehavior, bool autoHandle);
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void applicationWillResignActive(VLObject* notification);
    void applicationDidBecomeActive(VLObject* notification);
    void applicationWillTerminate(VLObject* notification);

    void vaAudioSourceDidFinishPlaying(VALongAudioSource* source) override;

    void beginInterruption() override { audioSessionInterrupted(); }
    void endInterruption() override { audioSessionResumed(); }
    void audioSessionInterrupted();
    void audioSessionResumed();
    bool interrupted() const { return _interrupted; }
    void badAlContextHandler(VLObject* notification);

private:
    VASoundEngine* engine = nullptr;                 // retained
    VALongAudioSource* musicSource = nullptr;        // channel 0, owned through the list
    VALongAudioSource* audioSourceChannels[2] = {};  // each owns one reference
    VASessionCategory _audioSessionCategory = kVACategorySoloAmbient;
    int _mode = kVAModeAdaptive;
    SEL_CallFunc backgroundMusicCompletionSelector = nullptr;
    VLObject* backgroundMusicCompletionListener = nullptr;
    bool musicWanted = false;
    bool _mute = false;
    bool _resigned = false;
    bool _interrupted = false;
    bool _audioSessionActive = false;
    bool on = true;
    bool _isObservingAppEvents = false;
    int _resignBehavior = kVAOnResignIgnore;
};

// The deferred operation that creates the shared manager.
class VAAsynchInitialiser {
public:
    void main();
};

}  // namespace vela
