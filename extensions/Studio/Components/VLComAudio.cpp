/*
 * Passes sound calls to the shared audio engine and reads a sound component from a scene
 * description in JSON or binary form. serialize fills an AudioDescription through describeJson or
 * describeBinary, then either preloads and starts background music or preloads an effect, chosen
 * by class name. The preload calls record the path and clear the loop flag, and the play calls
 * without arguments use both later. Since the engine is shared, stopping sounds or changing a
 * volume here also affects sounds that other components started.
 */
#include "Components/VLComAudio.h"

#include "Json/DictionaryHelper.h"
#include "Reader/SceneReader.h"
#include "VelaAudio/SimpleAudioEngine.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

namespace vela::extension {

using VelaAudio::SimpleAudioEngine;

ObjectFactory::TInfo VLComAudio::Type("VLComAudio", &VLComAudio::createInstance);

namespace {
SimpleAudioEngine* audio()
{
    return SimpleAudioEngine::sharedEngine();
}

// What serialize reads of either form.
struct AudioDescription {
    ComponentDescription common;
    bool loop = false;
};

// False when a required entry is missing or the resource is not a file of its own.
bool describeJson(const rapidjson::Value& json, AudioDescription& out)
{
    const ComponentDescription& common = out.common;
    if (!common.className || !common.hasFileData) {
        return false;
    }
    // A missing entry counts as 0, no looping; another number, such as 1 or -1, loops.
    out.loop = scenefiles::helper().getIntValue_json(json, "loop", 0) != 0;
    return common.path && common.resourceType == 0;
}

// Unlike the JSON form, a missing path is accepted here; serialize then sets the name and loads
// nothing.
bool describeBinary(const scenefiles::Children& component, AudioDescription& out)
{
    // The binary form always names the component, even with an empty text.
    if (!out.common.name) {
        out.common.name = "";
    }
    out.loop = scenefiles::intOf(component.valueAt(5), 0) != 0;
    return out.common.resourceType == 0;
}
}  // namespace

VLComAudio* VLComAudio::create()
{
    auto* component = new VLComAudio();
    component->init();
    // The caller gets an autoreleased object and must retain it to keep it.
    return static_cast<VLComAudio*>(component->autorelease());
}

VLObject* VLComAudio::createInstance()
{
    return create();
}

void VLComAudio::onExit()
{
    // Stops the engine's music, whichever component started it, and asks for its data to be
    // released.
    stopBackgroundMusic(true);
    stopAllEffects();
}

bool VLComAudio::serialize(void* data)
{
    auto* serData = static_cast<SerData*>(data);
    VL_RETURN_FALSE_IF(!serData, "VLComAudio: no description");
    AudioDescription description;
    if (!describeComponent(*serData, 4, description.common)) {
        return false;
    }
    const bool described = description.common.binary ? describeBinary(serData->binChildren(), description)
                                                     : describeJson(*serData->_jsonDict, description);
    if (!described) {
        return false;
    }
    // A binary description that got this far counts as read, whatever follows.
    const bool result = description.common.binary;
    const char* className = description.common.className ? description.common.className : "";
    // The class name stands in for a missing name in the JSON form; describeBinary has already
    // turned a missing name into an empty text.
    setName(description.common.name ? description.common.name : className);
    const char* file = description.common.path;
    // With no file to load, a binary description still returns true, while a JSON one with an
    // empty path returns false.
    if (!file || file[0] == '\0') {
        return result;
    }
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(file);
    const std::string kind = className;
    if (kind == "VLBackgroundAudio") {
        preloadBackgroundMusic(path.c_str());
        // Must follow the preload, which sets the flag to false. With loop 1 in the scene the flag
        // goes to false and then to true, so a later playBackgroundMusic() without arguments loops
        // as well.
        setLoop(description.loop);
        playBackgroundMusic(path.c_str(), description.loop);
        return true;
    }
    if (kind == "VLComAudio") {
        // Loads without playing; the path is kept for a later playEffect() without arguments.
        preloadEffect(path.c_str());
        return true;
    }
    // An unknown class name reaches this line: true for the binary form, false for JSON.
    return result;
}

void VLComAudio::end()
{
    SimpleAudioEngine::end();
}

void VLComAudio::preloadBackgroundMusic(const char* path)
{
    audio()->preloadBackgroundMusic(path);
    // One file and one flag serve music and effects alike, so the latest preload of either kind
    // decides what the calls without arguments play.
    setFile(path);
    setLoop(false);
}

void VLComAudio::playBackgroundMusic(const char* path, bool loop)
{
    audio()->playBackgroundMusic(path, loop);
}

void VLComAudio::playBackgroundMusic(const char* path)
{
    audio()->playBackgroundMusic(path);
}

void VLComAudio::playBackgroundMusic()
{
    audio()->playBackgroundMusic(_file.c_str(), _looping);
}

void VLComAudio::stopBackgroundMusic(bool releaseData)
{
    audio()->stopBackgroundMusic(releaseData);
}

void VLComAudio::stopBackgroundMusic()
{
    audio()->stopBackgroundMusic();
}

void VLComAudio::pauseBackgroundMusic()
{
    audio()->pauseBackgroundMusic();
}

void VLComAudio::resumeBackgroundMusic()
{
    audio()->resumeBackgroundMusic();
}

void VLComAudio::rewindBackgroundMusic()
{
    audio()->rewindBackgroundMusic();
}

bool VLComAudio::willPlayBackgroundMusic()
{
    return audio()->willPlayBackgroundMusic();
}

bool VLComAudio::isBackgroundMusicPlaying()
{
    return audio()->isBackgroundMusicPlaying();
}

float VLComAudio::getBackgroundMusicVolume()
{
    return audio()->getBackgroundMusicVolume();
}

void VLComAudio::setBackgroundMusicVolume(float volume)
{
    audio()->setBackgroundMusicVolume(volume);
}

float VLComAudio::getEffectsVolume()
{
    return audio()->getEffectsVolume();
}

void VLComAudio::setEffectsVolume(float volume)
{
    audio()->setEffectsVolume(volume);
}

unsigned int VLComAudio::playEffect(const char* path, bool loop)
{
    return audio()->playEffect(path, loop);
}

unsigned int VLComAudio::playEffect(const char* path)
{
    return audio()->playEffect(path);
}

unsigned int VLComAudio::playEffect()
{
    return audio()->playEffect(_file.c_str(), _looping);
}

void VLComAudio::pauseEffect(unsigned int soundId)
{
    audio()->pauseEffect(soundId);
}

void VLComAudio::resumeEffect(unsigned int soundId)
{
    audio()->resumeEffect(soundId);
}

void VLComAudio::stopEffect(unsigned int soundId)
{
    audio()->stopEffect(soundId);
}

void VLComAudio::pauseAllEffects()
{
    audio()->pauseAllEffects();
}

void VLComAudio::resumeAllEffects()
{
    audio()->resumeAllEffects();
}

void VLComAudio::stopAllEffects()
{
    audio()->stopAllEffects();
}

void VLComAudio::preloadEffect(const char* path)
{
    audio()->preloadEffect(path);
    setFile(path);
    setLoop(false);
}

void VLComAudio::unloadEffect(const char* path)
{
    audio()->unloadEffect(path);
}

}  // namespace vela::extension
