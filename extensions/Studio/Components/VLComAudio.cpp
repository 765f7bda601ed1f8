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
    const char* className = nullptr;
    const char* name = nullptr;
    const char* path = nullptr;
    bool loop = false;
};

// False when a required entry is missing or the resource is not a file of its own.
bool describeJson(const rapidjson::Value& json, AudioDescription& out)
{
    DictionaryHelper& helper = *DictionaryHelper::shareHelper();
    out.className = helper.getStringValue_json(json, "classname");
    out.name = helper.getStringValue_json(json, "name");
    const rapidjson::Value& fileData = helper.getSubDictionary_json(json, "fileData");
    if (!out.className || !helper.checkObjectExist_json(fileData)) {
        return false;
    }
    out.path = helper.getStringValue_json(fileData, "path");
    out.loop = helper.getIntValue_json(json, "loop", 0) != 0;
    return out.path && helper.getIntValue_json(fileData, "resourceType", -1) == 0;
}

bool describeBinary(const scenefiles::Children& component, AudioDescription& out)
{
    out.className = component.valueAt(1);
    // The binary form always names the component, even with an empty text.
    out.name = component.valueAt(2) ? component.valueAt(2) : "";
    const scenefiles::Children fileData = component.of(4);
    out.path = fileData.valueAt(0);
    out.loop = scenefiles::intOf(component.valueAt(5), 0) != 0;
    return scenefiles::intOf(fileData.valueAt(2), -1) == 0;
}
}  // namespace

VLComAudio* VLComAudio::create()
{
    auto* component = new VLComAudio();
    component->init();
    return static_cast<VLComAudio*>(component->autorelease());
}

VLObject* VLComAudio::createInstance()
{
    return create();
}

void VLComAudio::onExit()
{
    stopBackgroundMusic(true);
    stopAllEffects();
}

bool VLComAudio::serialize(void* data)
{
    auto* serData = static_cast<SerData*>(data);
    VL_RETURN_FALSE_IF(!serData, "VLComAudio: no description");
    AudioDescription description;
    // A binary description that got this far counts as read, whatever follows.
    bool result = false;
    if (serData->_jsonDict) {
        if (!describeJson(*serData->_jsonDict, description)) {
            return false;
        }
    } else if (serData->_binNode && serData->_binLoader) {
        if (!describeBinary(serData->binChildren(), description)) {
            return false;
        }
        result = true;
    } else {
        return false;
    }
    const char* className = description.className ? description.className : "";
    setName(description.name ? description.name : className);
    if (!description.path || description.path[0] == '\0') {
        return result;
    }
    const std::string path = VLFileUtils::sharedFileUtils()->fullPathForFilename(description.path);
    const std::string kind = className;
    if (kind == "VLBackgroundAudio") {
        preloadBackgroundMusic(path.c_str());
        setLoop(description.loop);
        playBackgroundMusic(path.c_str(), description.loop);
        return true;
    }
    if (kind == "VLComAudio") {
        preloadEffect(path.c_str());
        return true;
    }
    return result;
}

void VLComAudio::end()
{
    SimpleAudioEngine::end();
}

void VLComAudio::preloadBackgroundMusic(const char* path)
{
    audio()->preloadBackgroundMusic(path);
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
