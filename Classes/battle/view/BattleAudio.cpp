#include "battle/view/BattleAudio.h"

#include "manager/AudioManager.h"

void BattleAudio::playBackgroundMusic(const char* file, bool loop)
{
    AudioManager::sharedAudioManager()->playBackgroundMusic(file, loop);
}

void BattleAudio::playSound(const char* file)
{
    AudioManager::sharedAudioManager()->playSound(file);
}

void BattleAudio::playTalkSound(const char* file)
{
    AudioManager::sharedAudioManager()->playTalkSound(file);
}
