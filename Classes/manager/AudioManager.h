#pragma once

#include <string>

// The game's one entry point to sound: background music, interface effects
// and voice lines (one at a time), over the engine's audio facade. The
// player's two switches live in the settings store and survive restarts;
// note that a stored true means switched OFF: "enable_background_music"
// true is music off, "enable_sound" true is effects (and voice lines) off.
// A file that is null, empty, missing, or of a switched-off kind is ignored.
// The music already playing is not restarted.
//
// Threads: main thread only.
//
//     AudioManager::sharedAudioManager()->playBackgroundMusic("music/town.mp3", true);
//     AudioManager::sharedAudioManager()->playSound("sound/notbattle/sound/click/click.mp3");
class AudioManager {
public:
    static AudioManager* sharedAudioManager();
    // Forgets the shared manager and the last music; the next use builds it
    // anew, reading the stored switches again (as a restart of the game does).
    static void purgeSharedAudioManager();

    void playBackgroundMusic(const char* file, bool loop);
    // Music switched off.
    bool isBackgroundMusicPaused() const { return musicOff; }
    // Pause / resume the music and store the switch at once.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Stops the music (the switch stays as it is); the next play of the same file starts it again.
    void stopBackgroundMusic();

    void playSound(const char* file);
    void preloadSound(const char* file);
    // Effects switched off.
    bool isSoundPaused() const { return soundOff; }
    void pauseSound();
    void resumeSound();

    // Stops the voice line playing (and unloads it) before starting this one.
    void playTalkSound(const char* file);
    void stopTalkSound();

    // Forgets the music now playing, so that the return to the foreground,
    // which plays m_sBackMusicString, starts it again.
    void applicationDidEnterBackground();

    // The last background music started.
    static std::string m_sBackMusicString;

private:
    AudioManager();
    // Named, not empty, of a kind switched on, and present.
    static bool playable(const char* file, bool switchedOff);

    bool musicOff = false;
    bool soundOff = false;
    std::string playingMusic;
    unsigned int talkSoundId = 0;
    std::string talkSoundFile;
};
