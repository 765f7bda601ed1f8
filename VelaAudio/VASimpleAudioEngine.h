#pragma once

#include "VAAudioInterruptProtocol.h"

#include "cocoa/VLObject.h"

#include <string>

namespace vela {

class VASoundSource;

// The audio library's own facade, under VelaAudio::SimpleAudioEngine: music
// goes to the shared audio manager, effects to its sound engine through a
// buffer manager that the facade owns. Paths are used as given, as the keys
// of loaded effects. Effects play in source group 0, which holds every voice
// and is interruptible, so a play never waits.
//
// Threads: main thread only (sharedEngine() takes a class-wide lock).
class SimpleAudioEngine : public VLObject, public VAAudioInterruptProtocol {
public:
    static SimpleAudioEngine* sharedEngine();
    // Shuts the whole audio system down; the next use builds it anew.
    static void end();

    ~SimpleAudioEngine() override;
    bool init();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop);
    // Loops.
    void playBackgroundMusic(const std::string& path);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool willPlayBackgroundMusic();
    float backgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    float effectsVolume();
    void setEffectsVolume(float volume);
    // The voice's OpenAL name, or kVAResultSilent / kVAResultNoVoice.
    unsigned int playEffect(const std::string& path, bool loop);
    unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Decodes on a worker, uploads at the start of a later frame.
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // A reserved voice with the effect attached; null when it cannot load.
    VASoundSource* soundSourceForFile(const std::string& path);

    bool mute() override { return muted; }
    void setMute(bool mute) override;
    bool enabled() override { return on; }
    void setEnabled(bool enabled) override;

private:
    SimpleAudioEngine() = default;

    bool muted = false;
    bool on = true;
};

}  // namespace vela
