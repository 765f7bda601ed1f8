/*
 * Forwards each sound request of the battle to the shared AudioManager; playSoundVariant first
 * draws whether to play at all and which numbered file to use.
 */
#include "battle/view/BattleAudio.h"

#include "manager/AudioManager.h"

#include <string>

void BattleAudio::playBackgroundMusic(const char* file, bool loop)
{
    AudioManager::sharedAudioManager()->playBackgroundMusic(file, loop);
}

void BattleAudio::playSound(const char* file)
{
    AudioManager::sharedAudioManager()->playSound(file);
}

void BattleAudio::preloadSound(const char* file)
{
    AudioManager::sharedAudioManager()->preloadSound(file);
}

void BattleAudio::playTalkSound(const char* file)
{
    AudioManager::sharedAudioManager()->playTalkSound(file);
}

void BattleAudio::pauseSound()
{
    AudioManager::sharedAudioManager()->pauseSound();
}

void BattleAudio::pauseBackgroundMusic()
{
    AudioManager::sharedAudioManager()->pauseBackgroundMusic();
}

void BattleAudio::playSoundVariant(const char* folder, unsigned int variants, float chance)
{
    // Zero variants must be caught first, as variants - 1 would wrap around below. The draw lies
    // in [0, 1), so chance 0 never plays and chance 1 does.
    if (variants == 0 || std::uniform_real_distribution<float>(0.0f, 1.0f)(choices) >= chance) {
        return;
    }
    // Both bounds are inclusive: 3 variants give "0.mp3" to "2.mp3" in the folder.
    const unsigned int pick = std::uniform_int_distribution<unsigned int>(0, variants - 1)(choices);
    playSound((std::string(folder) + "/" + std::to_string(pick) + ".mp3").c_str());
}
