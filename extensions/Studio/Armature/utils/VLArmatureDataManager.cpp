/*
 * Stores armature, animation and texture records by name and notes, for each config file, which
 * names and plist files came with it. The load calls first make the file's entry in relativeDatas,
 * then hand the path to the data reader; records enter through the add and adopt methods.
 * removeArmatureFileInfo walks the file's entry to take those things out again. storeMutex guards
 * the three stores and the per-file entries, and replaced or removed records are passed out so
 * that their release happens after it is unlocked.
 */
#include "Armature/utils/VLArmatureDataManager.h"

#include "Armature/utils/VLDataReaderHelper.h"
#include "Armature/utils/VLSpriteFrameCacheHelper.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

namespace vela {
namespace extension {

namespace {

VLArmatureDataManager* sharedManager = nullptr;

// The maps are keyed by std::string, which must not be built from a null pointer, so null and the
// empty name share one key.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

}  // namespace

VLArmatureDataManager* VLArmatureDataManager::sharedArmatureDataManager()
{
    if (sharedManager == nullptr) {
        sharedManager = new VLArmatureDataManager();
        if (!sharedManager->init()) {
            vlReleaseNull(sharedManager);
        }
    }
    return sharedManager;
}

void VLArmatureDataManager::purge()
{
    VLSpriteFrameCacheHelper::purge();
    // Waits for a file being read before the stores go away.
    VLDataReaderHelper::purge();
    // Ends with a null pointer, so the next sharedArmatureDataManager call starts a new, empty
    // manager. Pointers to the old one must not be kept across this call.
    vlReleaseNull(sharedManager);
}

VLArmatureDataManager::~VLArmatureDataManager()
{
    std::lock_guard<std::mutex> lock(storeMutex);
    armatureDatas.clear();
    animationDatas.clear();
    textureDatas.clear();
    relativeDatas.clear();
}

bool VLArmatureDataManager::init()
{
    return true;
}

// The caller must hold storeMutex. A path not seen before gets an empty entry, because operator[]
// inserts one; addRelativeData depends on that. The reference is only to be used while the lock is
// held.
VLRelativeData& VLArmatureDataManager::relativeDataLocked(const char* configFilePath)
{
    return relativeDatas[orEmpty(configFilePath)];
}

// The caller must hold storeMutex. The list argument is a pointer to member that picks which name
// list of the file's entry to extend. Storing a name twice lists it twice, which is harmless later
// because remove ignores a name that is no longer there.
VLOwned<VLObject> VLArmatureDataManager::store(Store& into, NameList list, const std::string& id,
                                               VLOwned<VLObject> data, const char* configFilePath)
{
    (relativeDataLocked(configFilePath).*list).push_back(id);
    VLOwned<VLObject>& slot = into[id];
    // The old record is moved out before the slot is filled; plain assignment would release it
    // here, under the lock.
    VLOwned<VLObject> displaced = std::move(slot);
    slot = std::move(data);
    return displaced;
}

void VLArmatureDataManager::add(Store& into, NameList list, const char* id, VLObject* data, const char* configFilePath)
{
    VL_RETURN_IF(id == nullptr || data == nullptr, , "no name or no record");
    // Declared outside the locked block so that it is destroyed after the lock. A record whose
    // last hold ends here then runs its destructor without blocking other threads.
    VLOwned<VLObject> displaced;
    {
        std::lock_guard<std::mutex> lock(storeMutex);
        // The store takes a hold of its own here, unlike the adopt methods, which take over the
        // caller's.
        displaced = store(into, list, id, vlRetained(data), configFilePath);
    }
}

// The pointer comes back without a hold for the caller. It stays good only while the store or
// another owner keeps the record, so a caller that needs it for longer should retain it.
VLObject* VLArmatureDataManager::find(const Store& in, const char* id)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    auto it = in.find(orEmpty(id));
    return it == in.end() ? nullptr : it->second.get();
}

void VLArmatureDataManager::remove(Store& from, const char* id)
{
    // Declared before the lock because locals are destroyed in reverse order: the mutex is
    // released first, then the record.
    VLOwned<VLObject> removed;
    std::lock_guard<std::mutex> lock(storeMutex);
    auto it = from.find(orEmpty(id));
    if (it != from.end()) {
        removed = std::move(it->second);
        from.erase(it);
    }
}

void VLArmatureDataManager::addArmatureData(const char* id, VLArmatureData* armatureData, const char* configFilePath)
{
    add(armatureDatas, &VLRelativeData::armatures, id, armatureData, configFilePath);
}

VLArmatureData* VLArmatureDataManager::getArmatureData(const char* id)
{
    // The cast holds because addArmatureData and adoptArmatureData put only armature records into
    // this store. The animation and texture getters rely on the same pairing.
    return static_cast<VLArmatureData*>(find(armatureDatas, id));
}

void VLArmatureDataManager::removeArmatureData(const char* id)
{
    // Only the store changes; the name stays in the lists of its config file until
    // removeArmatureFileInfo takes that entry away.
    remove(armatureDatas, id);
}

void VLArmatureDataManager::addAnimationData(const char* id, VLAnimationData* animationData, const char* configFilePath)
{
    add(animationDatas, &VLRelativeData::animations, id, animationData, configFilePath);
}

VLAnimationData* VLArmatureDataManager::getAnimationData(const char* id)
{
    return static_cast<VLAnimationData*>(find(animationDatas, id));
}

void VLArmatureDataManager::removeAnimationData(const char* id)
{
    remove(animationDatas, id);
}

void VLArmatureDataManager::addTextureData(const char* id, VLTextureData* textureData, const char* configFilePath)
{
    add(textureDatas, &VLRelativeData::textures, id, textureData, configFilePath);
}

VLTextureData* VLArmatureDataManager::getTextureData(const char* id)
{
    return static_cast<VLTextureData*>(find(textureDatas, id));
}

void VLArmatureDataManager::removeTextureData(const char* id)
{
    remove(textureDatas, id);
}

// Returns the record that had the same name, or an empty holder. The lock ends as this method
// returns, so the caller decides when, and on which thread, the displaced record is let go.
VLOwned<VLObject> VLArmatureDataManager::adopt(Store& into, NameList list, VLOwned<VLObject> data,
                                               const std::string& id, const char* configFilePath)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    return store(into, list, id, std::move(data), configFilePath);
}

VLOwned<VLObject> VLArmatureDataManager::adoptArmatureData(VLOwned<VLArmatureData> data, const char* configFilePath)
{
    // The name is copied first because data gives up its record in the call below, and the order
    // in which arguments are evaluated is not fixed. The record must not be null.
    const std::string id = data->name;
    return adopt(armatureDatas, &VLRelativeData::armatures, VLOwned<VLObject>(data.release()), id, configFilePath);
}

VLOwned<VLObject> VLArmatureDataManager::adoptAnimationData(VLOwned<VLAnimationData> data, const char* configFilePath)
{
    const std::string id = data->name;
    return adopt(animationDatas, &VLRelativeData::animations, VLOwned<VLObject>(data.release()), id, configFilePath);
}

VLOwned<VLObject> VLArmatureDataManager::adoptTextureData(VLOwned<VLTextureData> data, const char* configFilePath)
{
    const std::string id = data->name;
    return adopt(textureDatas, &VLRelativeData::textures, VLOwned<VLObject>(data.release()), id, configFilePath);
}

void VLArmatureDataManager::addArmatureFileInfo(const char* configFilePath)
{
    // Makes the entry before the file is read, so the path is known to relativeDatas even if no
    // record is ever stored for it.
    addRelativeData(configFilePath);
    autoLoadSpriteFile = true;
    VLDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
}

void VLArmatureDataManager::addArmatureFileInfo(const char* imagePath, const char* plistPath,
                                                const char* configFilePath)
{
    addRelativeData(configFilePath);
    // False in the two forms that are given an image and a plist, true in the two that get only
    // the config file.
    autoLoadSpriteFile = false;
    VLDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
    // The blocking form loads the sprite frames itself once the config file has been handled; the
    // asynchronous form passes both paths to the reader instead.
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
}

void VLArmatureDataManager::addArmatureFileInfoAsync(const char* configFilePath, VLObject* target,
                                                     SEL_SCHEDULE selector)
{
    addRelativeData(configFilePath);
    autoLoadSpriteFile = true;
    VLDataReaderHelper::sharedDataReaderHelper()->addDataFromFileAsync("", "", configFilePath, target, selector);
}

void VLArmatureDataManager::addArmatureFileInfoAsync(const char* imagePath, const char* plistPath,
                                                     const char* configFilePath, VLObject* target,
                                                     SEL_SCHEDULE selector)
{
    addRelativeData(configFilePath);
    autoLoadSpriteFile = false;
    VLDataReaderHelper::sharedDataReaderHelper()->addDataFromFileAsync(imagePath, plistPath, configFilePath, target,
                                                                       selector);
}

void VLArmatureDataManager::addSpriteFrameFromFile(const char* plistPath, const char* imagePath,
                                                   const char* configFilePath)
{
    {
        // The lock covers only the list of plist files and ends before the frames are loaded, so a
        // slow load does not hold up lookups by name.
        std::lock_guard<std::mutex> lock(storeMutex);
        relativeDataLocked(configFilePath).plistFiles.push_back(orEmpty(plistPath));
    }
    VLSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->addSpriteFrameFromFile(plistPath, imagePath);
}

void VLArmatureDataManager::removeArmatureFileInfo(const char* configFilePath)
{
    // The entry is moved out under the lock and worked through after it. The remove methods lock
    // storeMutex themselves, and std::mutex cannot be locked twice by one thread, so keeping it
    // here would deadlock.
    VLRelativeData data;
    {
        std::lock_guard<std::mutex> lock(storeMutex);
        auto it = relativeDatas.find(orEmpty(configFilePath));
        if (it != relativeDatas.end()) {
            data = std::move(it->second);
            relativeDatas.erase(it);
        }
    }
    // For a path without an entry, data is empty and these loops do nothing.
    for (const std::string& name : data.armatures) {
        removeArmatureData(name.c_str());
    }
    for (const std::string& name : data.animations) {
        removeAnimationData(name.c_str());
    }
    for (const std::string& name : data.textures) {
        removeTextureData(name.c_str());
    }
    for (const std::string& path : data.plistFiles) {
        VLSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(path.c_str());
    }
    // Runs even when the path had no entry, so the reader is told in either case.
    VLDataReaderHelper::sharedDataReaderHelper()->removeConfigFile(orEmpty(configFilePath));
}

void VLArmatureDataManager::addRelativeData(const char* configFilePath)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    // Called only for its side effect of inserting a missing entry; an existing one keeps its
    // lists, so loading a file again adds to them.
    relativeDataLocked(configFilePath);
}

std::map<std::string, VLRelativeData> VLArmatureDataManager::getRelativeDatas()
{
    std::lock_guard<std::mutex> lock(storeMutex);
    // Returns a copy made under the lock, which the caller can walk freely but which does not
    // follow later changes.
    return relativeDatas;
}

VLRelativeData VLArmatureDataManager::getRelativeData(const char* configFilePath)
{
    std::lock_guard<std::mutex> lock(storeMutex);
    // Uses find, not relativeDataLocked, so that asking about an unknown path returns empty data
    // without creating an entry for it.
    auto it = relativeDatas.find(orEmpty(configFilePath));
    return it == relativeDatas.end() ? VLRelativeData() : it->second;
}

}  // namespace extension
}  // namespace vela
