#pragma once

#include "battle/BattleSound.h"

#include <random>

// The battle's sound played through the game's audio manager, with its
// switches: what the start-up installs as the battle's BattleSound. Main
// thread only.
class BattleAudio : public BattleSound {
public:
    void playBackgroundMusic(const char* file, bool loop) override;
    void playSound(const char* file) override;
    void preloadSound(const char* file) override;
    void playTalkSound(const char* file) override;
    void playSoundVariant(const char* folder, unsigned int variants, float chance) override;
    void pauseSound() override;
    void pauseBackgroundMusic() override;

private:
    std::minstd_rand choices;
};
