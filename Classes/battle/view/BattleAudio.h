#pragma once

#include "battle/BattleSound.h"

// The battle's sound played through the game's audio manager, with its
// switches: what the game installs in the battle's registry
// (CBattleDataManager::setSound) while it runs. Main thread only.
class BattleAudio : public BattleSound {
public:
    void playBackgroundMusic(const char* file, bool loop) override;
    void playSound(const char* file) override;
    void playTalkSound(const char* file) override;
};
