/*
 * Forwards music calls to the shared audio manager and effect calls to its sound engine, through
 * file-level pointers that init() fills on the first sharedEngine(). An effect takes two steps:
 * the buffer manager turns its path into a buffer id, then the sound engine plays that id on a
 * voice. end() takes these pointers down, so callers fetch the instance again through
 * sharedEngine() instead of keeping an old one.
 */
#include "VASimpleAudioEngine.h"

#include "VAAudioManager.h"
#include "VABufferManager.h"
#include "VASoundEngine.h"
#include "VASoundSource.h"

#include <mutex>

namespace vela {

namespace {

std::mutex engineLock;
SimpleAudioEngine* sharedInstance = nullptr;
// am and soundEngine are borrowed: nothing here retains or releases them.
VAAudioManager* am = nullptr;
VASoundEngine* soundEngine = nullptr;
VABufferManager* bufferManager = nullptr;  // owns one reference

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    std::lock_guard<std::mutex> guard(engineLock);
    if (!sharedInstance) {
        sharedInstance = new SimpleAudioEngine();
        sharedInstance->init();
    }
    return sharedInstance;
}

void SimpleAudioEngine::end()
{
    am = nullptr;
    // The buffer manager's pending loads upload into the engine: it goes first.
    vlReleaseNull(bufferManager);
    VAAudioManager::end();
    std::lock_guard<std::mutex> guard(engineLock);
    // Released last, after the manager is down; the instance's destructor then clears soundEngine.
    vlReleaseNull(sharedInstance);
}

bool SimpleAudioEngine::init()
{
    am = VAAudioManager::sharedManager();
    soundEngine = am->soundEngine();
    // A repeated init() drops the earlier buffer manager here, so its reference is not leaked.
    vlReleaseNull(bufferManager);
    bufferManager = new VABufferManager();
    bufferManager->initWithEngine(soundEngine);
    muted = false;
    on = true;
    return true;
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    am = nullptr;
    soundEngine = nullptr;
    vlReleaseNull(bufferManager);
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path)
{
    am->preloadBackgroundMusic(path);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    am->playBackgroundMusic(path, loop);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& path)
{
    am->playBackgroundMusic(path, true);
}

void SimpleAudioEngine::stopBackgroundMusic()
{
    am->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    am->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    am->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    am->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return am->isBackgroundMusicPlaying();
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return am->willPlayBackgroundMusic();
}

float SimpleAudioEngine::backgroundMusicVolume()
{
    return am->backgroundMusic()->volume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    am->backgroundMusic()->setVolume(volume);
}

float SimpleAudioEngine::effectsVolume()
{
    return soundEngine->masterGain();
}

// Acts on the engine's master gain, so it scales sounds already playing too. While the sound
// engine is muted the value is only stored, and takes effect on unmute.
void SimpleAudioEngine::setEffectsVolume(float volume)
{
    soundEngine->setMasterGain(volume);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& path, bool loop)
{
    return playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain)
{
    const int soundId = bufferManager->bufferForFile(path, true);
    // -1 means there is no buffer for the path, so no voice is taken.
    if (soundId == -1) {
        return kVAResultSilent;
    }
    return soundEngine->playSound(soundId, 0, pitch, pan, gain, loop);
}

// soundId is the voice name that playEffect() returned, not the buffer id used inside it. A value
// that names none of the engine's voices is ignored.
void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    soundEngine->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    soundEngine->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    soundEngine->resumeSound(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    soundEngine->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects()
{
    soundEngine->resumeAllSounds();
}

void SimpleAudioEngine::stopAllEffects()
{
    soundEngine->stopAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& path)
{
    bufferManager->preloadFile(path);
}

void SimpleAudioEngine::unloadEffect(const std::string& path)
{
    bufferManager->releaseBufferForFile(path);
}

// Null also when group 0 has no unlocked voice left. The voice stays out of playEffect()'s
// rotation while it is reserved.
VASoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& path)
{
    const int soundId = bufferManager->bufferForFile(path, true);
    return soundId == -1 ? nullptr : soundEngine->soundSourceForSound(soundId, 0);
}

void SimpleAudioEngine::setMute(bool mute)
{
    // Only changes are forwarded; a mute set directly on the manager is not noticed here.
    if (mute != muted) {
        muted = mute;
        am->setMute(mute);
    }
}

void SimpleAudioEngine::setEnabled(bool enabled)
{
    if (enabled != on) {
        on = enabled;
        am->setEnabled(enabled);
    }
}

}  // namespace vela
