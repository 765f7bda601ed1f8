#pragma once

#include "seams/InstalledSeam.h"

// What the battle plays: the seam through which the battle's registry asks
// for music and sound, so that the logic links no audio. The start-up
// installs battle/view/BattleAudio, which plays through the game's audio
// manager; while nothing is installed the battle is silent. Main thread only.
class BattleSound : public InstalledSeam<BattleSound> {
public:
    virtual ~BattleSound() = default;
    // The music, once or looping; it replaces what plays.
    virtual void playBackgroundMusic(const char*, bool) {}
    virtual void playSound(const char*) {}
    // Decodes a sound ahead of its first play.
    virtual void preloadSound(const char*) {}
    // With the given chance, one of the files "<folder>/0.mp3" to
    // "<folder>/<variants - 1>.mp3". The choice is the player's own, drawn
    // outside the battle's generators, so that clients stay alike.
    virtual void playSoundVariant(const char*, unsigned int, float) {}
    // A general's voice line.
    virtual void playTalkSound(const char*) {}
    // Sound effects and the music stop (a story script's stopSound and
    // stopBGMusic).
    virtual void pauseSound() {}
    virtual void pauseBackgroundMusic() {}
};
