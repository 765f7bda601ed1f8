/*
 * Plays background music, short effects and one talk sound through the audio engine, subject to a
 * music switch and a sound switch kept in the user defaults. Requests to play or preload pass
 * through playable(), which refuses missing files and whatever is switched off. The pause and
 * resume methods act on the engine and also flip and store the matching switch, so their effect
 * outlasts the run.
 */
#include "manager/AudioManager.h"

#include "common/AudioSettingKeys.h"

#include "VelaAudio/SimpleAudioEngine.h"

#include "platform/VLFileUtils.h"
#include "support/user_default/VLUserDefault.h"

using vela::VLFileUtils;
using vela::VLUserDefault;
using VelaAudio::SimpleAudioEngine;

namespace {

using AudioSettingKeys::kMusicOff;
using AudioSettingKeys::kSoundOff;
constexpr const char* kPreloadedSounds[] = {
    "sound/notbattle/sound/click/click.mp3",
    "sound/notbattle/sound/back/full.mp3",
};

void storeSwitch(const char* key, bool off)
{
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    settings->setBoolForKey(key, off);
    settings->flush();
}

}  // namespace

std::string AudioManager::m_sBackMusicString;

namespace {
AudioManager* sharedInstance = nullptr;
}  // namespace

AudioManager* AudioManager::sharedAudioManager()
{
    if (sharedInstance == nullptr) {
        sharedInstance = new AudioManager();
    }
    return sharedInstance;
}

void AudioManager::purgeSharedAudioManager()
{
    delete sharedInstance;
    sharedInstance = nullptr;
    m_sBackMusicString.clear();
}

AudioManager::AudioManager()
{
    // Both switches start on, so the interface effects are preloaded even
    // when the stored setting turns effects off.
    for (const char* file : kPreloadedSounds) {
        preloadSound(file);
    }
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    musicOff = settings->getBoolForKey(kMusicOff);
    soundOff = settings->getBoolForKey(kSoundOff);
}

// The name is tested before the file lookup, so null and empty names are accepted and simply give
// false.
bool AudioManager::playable(const char* file, bool switchedOff)
{
    if (!file || !*file || switchedOff) {
        return false;
    }
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    return files->isFileExist(files->fullPathForFilename(file));
}

void AudioManager::playBackgroundMusic(const char* file, bool loop)
{
    // Asking for the track already playing does not restart it. playable() comes first because it
    // rejects null, which must not reach the string comparison.
    if (!playable(file, musicOff) || playingMusic == file) {
        return;
    }
    playingMusic = file;
    SimpleAudioEngine::sharedEngine()->playBackgroundMusic(file, loop);
    m_sBackMusicString = file;
}

// playingMusic is kept, so after a resume the same track counts as still playing; other music is
// refused until then.
void AudioManager::pauseBackgroundMusic()
{
    SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    musicOff = true;
    storeSwitch(kMusicOff, true);
}

void AudioManager::resumeBackgroundMusic()
{
    SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    musicOff = false;
    storeSwitch(kMusicOff, false);
}

void AudioManager::stopBackgroundMusic()
{
    SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
    // Forgetting the name lets the same track be started again; m_sBackMusicString still holds it.
    playingMusic.clear();
}

void AudioManager::playSound(const char* file)
{
    if (playable(file, soundOff)) {
        SimpleAudioEngine::sharedEngine()->playEffect(file);
    }
}

void AudioManager::preloadSound(const char* file)
{
    if (playable(file, soundOff)) {
        SimpleAudioEngine::sharedEngine()->preloadEffect(file);
    }
}

void AudioManager::pauseSound()
{
    SimpleAudioEngine::sharedEngine()->pauseAllEffects();
    soundOff = true;
    storeSwitch(kSoundOff, true);
}

void AudioManager::resumeSound()
{
    SimpleAudioEngine::sharedEngine()->resumeAllEffects();
    soundOff = false;
    storeSwitch(kSoundOff, false);
}

void AudioManager::playTalkSound(const char* file)
{
    if (!playable(file, soundOff)) {
        return;
    }
    // Only one talk sound plays at a time. The old one is stopped after the check, so a file that
    // cannot be played leaves it running.
    stopTalkSound();
    talkSoundId = SimpleAudioEngine::sharedEngine()->playEffect(file);
    talkSoundFile = file;
}

void AudioManager::stopTalkSound()
{
    // Id 0 stands for no talk sound, which makes repeated calls harmless.
    if (talkSoundId == 0) {
        return;
    }
    SimpleAudioEngine* engine = SimpleAudioEngine::sharedEngine();
    engine->stopEffect(talkSoundId);
    if (!talkSoundFile.empty()) {
        engine->unloadEffect(talkSoundFile.c_str());
    }
    talkSoundId = 0;
    talkSoundFile.clear();
}

// Only the remembered name is dropped, so the next request for the same track reaches the engine
// again; the switches stay as they are.
void AudioManager::applicationDidEnterBackground()
{
    playingMusic.clear();
}
