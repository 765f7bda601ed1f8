/*
 * Forwards the game's audio calls to the vela audio library, adapting the arguments on the way.
 * File names are resolved to full paths and volumes are clamped before they reach the library;
 * sound ids pass through unchanged. The object itself holds no audio state, so playback state and
 * volumes are read back from the library. The instance is made on first use and lives until end().
 */
#include "SimpleAudioEngine.h"

#include "VASimpleAudioEngine.h"

#include "platform/VLFileUtils.h"

#include <cctype>
#include <string>
#include <typeinfo>

namespace VelaAudio {

SimpleAudioEngine* s_pEngine = nullptr;

namespace {

// Asked for on every call and not stored, since end() shuts the library's engine down and a stored
// pointer would outlive it.
vela::SimpleAudioEngine* library()
{
    return vela::SimpleAudioEngine::sharedEngine();
}

// Preloading, playing and unloading all resolve names here, so one name reaches the library as the
// same path each time. A null name is looked up as an empty one.
std::string fullPath(const char* path)
{
    return vela::VLFileUtils::sharedFileUtils()->fullPathForFilename(path ? path : "");
}

// Clamped to 0..1; a NaN gives 1.
float clampVolume(float volume)
{
    const double value = volume;
    const double capped = value < 1.0 ? value : 1.0;
    return capped > 0.0 ? static_cast<float>(capped) : 0.0f;
}

}  // namespace

// Multiplies first, then mixes in the byte, starting from 0, so null and empty strings both give
// 0. For "abc" the hash runs 0x41, 0x41006611, 0x64A0AC80.
uint32_t getHashCodeByString(const char* key)
{
    uint32_t hash = 0;
    for (const char* p = key; p && *p; ++p) {
        const auto byte = static_cast<signed char>(*p);
        // toupper takes only values of unsigned char: other bytes go in as they are.
        const int folded = byte >= 0 ? std::toupper(byte) : byte;
        // Unsigned arithmetic wraps modulo 2^32, which the hash relies on.
        hash = hash * 16777619u;
        hash ^= static_cast<uint32_t>(folded & 0xFF);
    }
    return hash;
}

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_pEngine) {
        s_pEngine = new SimpleAudioEngine();
    }
    return s_pEngine;
}

void SimpleAudioEngine::end()
{
    // Pointers that callers got from sharedEngine() dangle from here on and must be fetched again.
    // Deleting null does nothing, so end() also works before the first use.
    delete s_pEngine;
    s_pEngine = nullptr;
    vela::SimpleAudioEngine::end();
}

long SimpleAudioEngine::getClassTypeInfo()
{
    // The text of typeid names is up to the compiler, so this number should not be stored or
    // compared between differently built programs.
    return getHashCodeByString(typeid(SimpleAudioEngine).name());
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path)
{
    library()->preloadBackgroundMusic(fullPath(path));
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop)
{
    library()->playBackgroundMusic(fullPath(path), loop);
}

void SimpleAudioEngine::playBackgroundMusic(const char* path)
{
    playBackgroundMusic(path, false);
}

void SimpleAudioEngine::stopBackgroundMusic(bool)
{
    library()->stopBackgroundMusic();
}

void SimpleAudioEngine::stopBackgroundMusic()
{
    stopBackgroundMusic(false);
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    library()->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    library()->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    library()->rewindBackgroundMusic();
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return library()->willPlayBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return library()->isBackgroundMusicPlaying();
}

float SimpleAudioEngine::getBackgroundMusicVolume()
{
    return library()->backgroundMusicVolume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    library()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume()
{
    return library()->effectsVolume();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    library()->setEffectsVolume(clampVolume(volume));
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop)
{
    return library()->playEffect(fullPath(path), loop);
}

unsigned int SimpleAudioEngine::playEffect(const char* path)
{
    return playEffect(path, false);
}

// Ids are reused along with their voices, so an id kept after its effect has finished may stop a
// newer effect.
void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    library()->stopEffect(soundId);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    library()->pauseEffect(soundId);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    library()->resumeEffect(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    library()->pauseAllEffects();
}

void SimpleAudioEngine::resumeAllEffects()
{
    library()->resumeAllEffects();
}

void SimpleAudioEngine::stopAllEffects()
{
    library()->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const char* path)
{
    library()->preloadEffect(fullPath(path));
}

void SimpleAudioEngine::unloadEffect(const char* path)
{
    library()->unloadEffect(fullPath(path));
}

}  // namespace VelaAudio
