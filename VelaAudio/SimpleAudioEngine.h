#pragma once

#include <cstdint>

namespace VelaAudio {

// A class that names its own type by a number.
class TypeInfo {
public:
    virtual long getClassTypeInfo() = 0;

protected:
    ~TypeInfo() = default;
};

// The FNV-style hash of the audio library: letters hash without regard to
// case, bytes outside ASCII as they are ("abc" gives 0x64A0AC80).
uint32_t getHashCodeByString(const char* key);

// The one audio interface of the game, the scene components and the scripts:
// one background-music track and any number of short effects, addressed by
// file name, resolved through the file utilities' search paths (a name that
// names no file is passed on as it is). Volumes are clamped to 0..1.
// Effects play once unless looped; the effect id is the OpenAL name of the
// voice that plays it, so ids repeat as voices are reused (the 33rd
// overlapping effect takes the first one's voice and id).
// kVAResultSilent (0x0FEEDBAB) or kVAResultNoVoice (0x0FEEDFAC) means that
// nothing played: a missing or undecodable file, or no audio output.
//
// Threads: main thread only; sharedEngine() takes no lock.
//
//     SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
//     audio->preloadEffect("sound/click.mp3");
//     audio->playBackgroundMusic("music/town.ogg", true);
//     unsigned int id = audio->playEffect("sound/click.mp3");
class SimpleAudioEngine final : public TypeInfo {
public:
    static SimpleAudioEngine* sharedEngine();
    // Deletes the instance and shuts the whole audio system down; the next
    // use builds it again (effects must then be loaded anew).
    static void end();

    long getClassTypeInfo() override;

    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop);
    void playBackgroundMusic(const char* path);
    // releaseData has no effect.
    void stopBackgroundMusic(bool releaseData);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume();
    void setEffectsVolume(float volume);
    unsigned int playEffect(const char* path, bool loop);
    unsigned int playEffect(const char* path);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Loads the effect in the background; a loaded path costs nothing.
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);
};

extern SimpleAudioEngine* s_pEngine;

}  // namespace VelaAudio
