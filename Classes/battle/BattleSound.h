#pragma once

// What the battle plays: the port through which the battle's registry asks
// for music and sound, so that the logic links no audio. The game installs
// one (battle/view/BattleAudio plays through the game's audio manager);
// without one the battle is silent. Main thread only.
class BattleSound {
public:
    virtual ~BattleSound() = default;
    // The music, once or looping; it replaces what plays.
    virtual void playBackgroundMusic(const char* file, bool loop) = 0;
    virtual void playSound(const char* file) = 0;
    // A general's voice line.
    virtual void playTalkSound(const char* file) = 0;
};
