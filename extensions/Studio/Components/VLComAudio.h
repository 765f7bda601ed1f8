#pragma once

#include "Reader/VLObjectFactory.h"
#include "support/component/VLComponent.h"

#include <string>

namespace vela::extension {

// The sound of a scene object: background music, started when the scene is
// read, or an effect preloaded for playEffect. Every call goes to the audio
// facade; the component keeps one file and a loop flag. Leaving the scene
// stops the music and all effects.
//
// Threads: main thread only, like the facade.
class VLComAudio : public VLComponent {
public:
    VLComAudio() { setName("VLComAudio"); }
    ~VLComAudio() override = default;

    static VLComAudio* create();
    static VLObject* createInstance();
    static ObjectFactory::TInfo Type;

    bool init() override { return true; }
    void onEnter() override {}
    void onExit() override;
    // `data` is the scene reader's SerData.
    bool serialize(void* data) override;
    bool isEnabled() const override { return VLComponent::isEnabled(); }
    void setEnabled(bool value) override { VLComponent::setEnabled(value); }

    // Shuts the whole audio system down.
    void end();
    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop);
    void playBackgroundMusic(const char* path);
    // The component's own file and loop flag.
    void playBackgroundMusic();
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
    // The component's own file and loop flag.
    unsigned int playEffect();
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void stopEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);

    void setFile(const char* path) { _file = path ? path : ""; }
    const char* getFile() const { return _file.c_str(); }
    void setLoop(bool loop) { _looping = loop; }
    bool isLoop() const { return _looping; }

private:
    std::string _file;
    bool _looping = false;
};

}  // namespace vela::extension
