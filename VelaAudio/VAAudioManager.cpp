/*
 * Creates and tears down one shared audio manager, and passes playback, mute, foreground and
 * interruption events on to a sound engine and two long-audio channels. A class-wide lock covers
 * the shared pointer and its state. init() picks the session category first, then builds the
 * engine and channels. The mode yields musicWanted, which together with _mute gates the start of
 * background music. Resigning and interruption set flags that their counterparts test, so an
 * unmatched return event does nothing.
 */
#include "VAAudioManager.h"

#include "VASoundEngine.h"

#include "VLScheduler.h"
#include "platform/VLCommon.h"
#include "support/VLInbox.h"
#include "support/VLNotificationCenter.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace vela {

namespace {

// Recursive, since the creation notification is posted with the lock held: an observer that runs
// inside the post and calls sharedManager() locks it again on the same thread.
std::recursive_mutex managerLock;
VAAudioManager* sharedInstance = nullptr;
bool configured = false;
int configuredMode = kVAModeAdaptive;
int managerState = kVAManagerAbsent;
std::unique_ptr<VLInbox> initialiserInbox;

// Counts the retries after the first attempt, so a session that keeps refusing is tried 11 times
// with 10 waits of 500 ms, about 5 seconds on the calling thread.
constexpr int kActivationRetries = 10;
constexpr auto kActivationRetryDelay = std::chrono::milliseconds(500);

}  // namespace

VAAudioManager* VAAudioManager::sharedManager()
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    if (!sharedInstance) {
        auto* manager = new VAAudioManager();
        manager->init(configured ? configuredMode : kVAModeAdaptive);
        // Published after init() has finished and before the notification, so observers that ask
        // for the manager get this one instead of starting another.
        sharedInstance = manager;
        managerState = kVAManagerReady;
        VLNotificationCenter::sharedNotificationCenter()->postNotification(kVAN_AudioManagerInitialised);
    }
    return sharedInstance;
}

VAAudioManager* VAAudioManager::existingManager()
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    return sharedInstance;
}

int VAAudioManager::sharedManagerState()
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    return managerState;
}

void VAAudioManager::configure(int mode)
{
    configuredMode = mode;
    configured = true;
}

void VAAudioManager::initAsynchronously(int mode)
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    // A second call while the creation is still waiting returns here and its mode is dropped. A
    // Ready state survives end(), so this then does nothing until purge(), while sharedManager()
    // would create a new manager at once.
    if (managerState != kVAManagerAbsent) {
        return;
    }
    managerState = kVAManagerStarting;
    configure(mode);
    if (!initialiserInbox) {
        initialiserInbox = std::make_unique<VLInbox>(VLScheduler::getMainScheduler(), VLInbox::kWhileExpected);
    }
    initialiserInbox->post([] { VAAsynchInitialiser().main(); });
    initialiserInbox->expect();
}

void VAAsynchInitialiser::main()
{
    VAAudioManager::sharedManager();
}

void VAAudioManager::end()
{
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    VAAudioManager* manager = sharedInstance;
    // Cleared before the release, so that code reached from the destructor finds no manager
    // through existingManager() rather than one half destroyed.
    sharedInstance = nullptr;
    if (manager) {
        manager->release();
    }
}

void VAAudioManager::purge()
{
    end();
    std::lock_guard<std::recursive_mutex> guard(managerLock);
    initialiserInbox.reset();
    configured = false;
    configuredMode = kVAModeAdaptive;
    managerState = kVAManagerAbsent;
}

VAAudioManager::VAAudioManager() = default;

bool VAAudioManager::init(int mode)
{
    VAAudioSession::sharedSession()->setDelegate(this);
    _mode = mode;
    backgroundMusicCompletionSelector = nullptr;
    backgroundMusicCompletionListener = nullptr;
    _isObservingAppEvents = _mute = _resigned = _interrupted = _audioSessionActive = false;
    on = true;
    setMode(mode);
    engine = new VASoundEngine();
    engine->init();
    for (int channel = 0; channel < 2; ++channel) {
        audioSourceChannels[channel] = new VALongAudioSource();
        audioSourceChannels[channel]->init();
        audioSourceChannels[channel]->setBackgroundMusic(channel == kVAChannelBackgroundMusic);
    }
    musicSource = audioSourceChannels[kVAChannelBackgroundMusic];
    // Channel 1 gets no delegate here, so the end of its file does not reach the music completion
    // listener.
    musicSource->setDelegate(this);
    VLNotificationCenter::sharedNotificationCenter()->addObserver(
        this, static_cast<SEL_CallFuncO>(&VAAudioManager::badAlContextHandler), kVAN_BadAlContext, nullptr);
    return true;
}

VAAudioManager::~VAAudioManager()
{
    stopBackgroundMusic();
    VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    audioSessionSetActive(false);
    // Another manager may have made itself the delegate since; its registration must stay.
    if (VAAudioSession::sharedSession()->getDelegate() == this) {
        VAAudioSession::sharedSession()->setDelegate(nullptr);
    }
    // The channels' players hold OpenAL objects of the engine's context: they go first.
    musicSource = nullptr;
    for (VALongAudioSource*& channel : audioSourceChannels) {
        vlReleaseNull(channel);
    }
    vlReleaseNull(engine);
}

// Derives the session category and musicWanted from the mode. Music already playing is not stopped
// here, as musicWanted is read when music is started or resumed. In adaptive mode with another
// program playing, music is off and the category ambient; otherwise music is on and the category
// solo ambient.
void VAAudioManager::setMode(int mode)
{
    _mode = mode;
    VASessionCategory category = kVACategorySoloAmbient;
    bool music = true;
    switch (mode) {
    case kVAModeAmbient:
        category = kVACategoryAmbient;
        music = false;
        break;
    case kVAModeSoloAmbient:
        break;
    case kVAModePlayback:
        category = kVACategoryPlayback;
        break;
    case kVAModePlayAndRecord:
        category = kVACategoryPlayAndRecord;
        break;
    default:
        // Adaptive, and any unknown mode: stay quiet under another program's music.
        music = !isOtherAudioPlaying();
        category = music ? kVACategorySoloAmbient : kVACategoryAmbient;
        break;
    }
    _audioSessionCategory = category;
    musicWanted = music;
    audioSessionSetCategory(category);
}

bool VAAudioManager::isOtherAudioPlaying()
{
    return VAAudioSession::sharedSession()->isOtherAudioPlaying();
}

bool VAAudioManager::isDeviceMuted()
{
    return VAAudioSession::sharedSession()->routeName().empty();
}

bool VAAudioManager::audioSessionSetActive(bool active)
{
    if (!VAAudioSession::sharedSession()->setActive(active)) {
        return false;
    }
    _audioSessionActive = active;
    return true;
}

bool VAAudioManager::audioSessionSetCategory(VASessionCategory category)
{
    return VAAudioSession::sharedSession()->setCategory(category);
}

VALongAudioSource* VAAudioManager::audioSourceForChannel(int channel)
{
    VL_RETURN_NULL_IF(channel < 0 || channel > 1, "no channel %d", channel);
    return audioSourceChannels[channel];
}

VALongAudioSource* VAAudioManager::audioSourceLoad(const std::string& filePath, int channel)
{
    VALongAudioSource* source = audioSourceForChannel(channel);
    if (source) {
        source->load(filePath);
    }
    return source;
}

// Background music

void VAAudioManager::preloadBackgroundMusic(const std::string& filePath)
{
    musicSource->load(filePath);
}

// The file and loop count are set even when the mode or mute holds playback back. Unmuting does
// not start the track later, and resumeBackgroundMusic() needs a paused one.
void VAAudioManager::playBackgroundMusic(const std::string& filePath, bool loop)
{
    musicSource->load(filePath);
    musicSource->setNumberOfLoops(loop ? -1 : 0);
    if (musicWanted && !_mute) {
        musicSource->play();
    }
}

void VAAudioManager::stopBackgroundMusic()
{
    musicSource->stop();
}

void VAAudioManager::pauseBackgroundMusic()
{
    musicSource->pause();
}

void VAAudioManager::resumeBackgroundMusic()
{
    // paused() is set by a pause and cleared by a stop or rewind, so a stopped track is not
    // restarted here.
    if (musicWanted && !_mute && musicSource->paused()) {
        musicSource->resume();
    }
}

void VAAudioManager::rewindBackgroundMusic()
{
    musicSource->rewind();
}

bool VAAudioManager::isBackgroundMusicPlaying()
{
    return musicSource->isPlaying();
}

void VAAudioManager::setBackgroundMusicCompletionListener(VLObject* listener, SEL_CallFunc selector)
{
    backgroundMusicCompletionListener = listener;
    backgroundMusicCompletionSelector = selector;
}

void VAAudioManager::vaAudioSourceDidFinishPlaying(VALongAudioSource*)
{
    if (backgroundMusicCompletionSelector && backgroundMusicCompletionListener) {
        (backgroundMusicCompletionListener->*backgroundMusicCompletionSelector)();
    }
}

// Mute and enable

void VAAudioManager::setMute(bool mute)
{
    if (mute == _mute) {
        return;
    }
    // The channels set their player's volume to 0 without stopping it, so current music runs on
    // silently, while playBackgroundMusic() starts nothing until mute is off.
    _mute = mute;
    engine->setMute(mute);
    for (VALongAudioSource* channel : audioSourceChannels) {
        channel->setMute(mute);
    }
}

void VAAudioManager::setEnabled(bool enabled)
{
    if (enabled == on) {
        return;
    }
    on = enabled;
    engine->setEnabled(enabled);
    for (VALongAudioSource* channel : audioSourceChannels) {
        channel->setEnabled(enabled);
    }
}

// Foreground

void VAAudioManager::setResignBehavior(int resignBehavior, bool autoHandle)
{
    // The flag keeps repeated calls from adding the observers again. Passing false later leaves
    // them in place and changes the behavior alone.
    if (!_isObservingAppEvents && autoHandle) {
        VLNotificationCenter* center = VLNotificationCenter::sharedNotificationCenter();
        // The inner cast picks the overload that takes a VLObject*, since the name alone also fits
        // the one without arguments.
        center->addObserver(this,
                            static_cast<SEL_CallFuncO>(static_cast<void (VAAudioManager::*)(VLObject*)>(
                                &VAAudioManager::applicationWillResignActive)),
                            kVAN_ApplicationWillResignActive, nullptr);
        center->addObserver(this,
                            static_cast<SEL_CallFuncO>(static_cast<void (VAAudioManager::*)(VLObject*)>(
                                &VAAudioManager::applicationDidBecomeActive)),
                            kVAN_ApplicationDidBecomeActive, nullptr);
        center->addObserver(this, static_cast<SEL_CallFuncO>(&VAAudioManager::applicationWillTerminate),
                            kVAN_ApplicationWillTerminate, nullptr);
        _isObservingAppEvents = true;
    }
    _resignBehavior = resignBehavior;
}

void VAAudioManager::applicationWillResignActive()
{
    _resigned = true;
    // Whatever the resign behavior, the session turns ambient while away; setMode(_mode) puts the
    // mode's own category back on return.
    audioSessionSetCategory(kVACategoryAmbient);
    if (_resignBehavior == kVAOnResignSuspend) {
        for (VALongAudioSource* channel : audioSourceChannels) {
            // Recorded before stop(), after which isPlaying() could no longer tell. stop() leaves
            // the mark alone, so it is still there on return.
            channel->setSystemPaused(channel->isPlaying());
            channel->stop();
        }
    } else if (_resignBehavior == kVAOnResignHalt) {
        for (VALongAudioSource* channel : audioSourceChannels) {
            channel->stop();
        }
    }
}

void VAAudioManager::applicationDidBecomeActive()
{
    if (!_resigned) {
        return;
    }
    _resigned = false;
    // Runs before the musicWanted test, since adaptive mode looks again for other audio: if
    // another program began playing meanwhile, musicWanted turns false and the suspended channels
    // are not resumed.
    setMode(_mode);
    if (_resignBehavior != kVAOnResignSuspend || !musicWanted) {
        return;
    }
    for (VALongAudioSource* channel : audioSourceChannels) {
        if (channel->systemPaused()) {
            channel->resume();
            channel->setSystemPaused(false);
        }
    }
}

void VAAudioManager::applicationWillResignActive(VLObject*)
{
    applicationWillResignActive();
}

void VAAudioManager::applicationDidBecomeActive(VLObject*)
{
    applicationDidBecomeActive();
}

void VAAudioManager::applicationWillTerminate(VLObject*)
{
    stopBackgroundMusic();
}

// Interruptions

void VAAudioManager::audioSessionInterrupted()
{
    if (_interrupted) {
        return;
    }
    _interrupted = true;
    audioSessionSetActive(false);
    if (alcGetCurrentContext()) {
        alcMakeContextCurrent(nullptr);
        alGetError();
    }
}

void VAAudioManager::audioSessionResumed()
{
    if (!_interrupted) {
        return;
    }
    _interrupted = false;
    for (int retry = 0; !audioSessionSetActive(true) && retry < kActivationRetries; ++retry) {
        std::this_thread::sleep_for(kActivationRetryDelay);
    }
    // The context comes back even when the session would not.
    if (!alcGetCurrentContext() && engine->openALContext()) {
        alcMakeContextCurrent(engine->openALContext());
        // Reading the error clears it, so one left by the switch is not blamed on a later OpenAL
        // call.
        alGetError();
    }
}

void VAAudioManager::badAlContextHandler(VLObject*)
{
    // A bad context during an interruption, with none current, is taken as the time to resume.
    // That clears _interrupted, so a later endInterruption() returns at once; outside an
    // interruption the report is ignored.
    if (_interrupted && !alcGetCurrentContext()) {
        audioSessionResumed();
    }
}

}  // namespace vela
