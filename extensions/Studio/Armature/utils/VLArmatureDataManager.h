#pragma once

#include "Armature/datas/VLDatas.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vela {
namespace extension {

// What one armature config file added, in the order the names were added.
struct VLRelativeData {
    std::vector<std::string> plistFiles;
    std::vector<std::string> armatures;
    std::vector<std::string> animations;
    std::vector<std::string> textures;
};

// The process-wide cache of armature records by name (armatures, animations,
// textures) and the front door for loading and unloading armature files.
//
// Threads: the main thread uses the manager; during an asynchronous load the
// reader's loader thread adds records too (adopt*). One mutex guards the
// three stores and relativeDatas, so every add, look-up and removal sees
// them whole. A record the loader adds is taken over with the one reference
// it was made with, and a record it displaces is handed back to be released
// on the main thread, so reference counts change only there. Records of an
// asynchronous load are all stored before its progress is reported; purge()
// waits for a file being read.
class VLArmatureDataManager : public VLObject {
public:
    static VLArmatureDataManager* sharedArmatureDataManager();
    static void purge();

    ~VLArmatureDataManager() override;
    virtual bool init();

    void addArmatureData(const char* id, VLArmatureData* armatureData, const char* configFilePath = "");
    VLArmatureData* getArmatureData(const char* id);
    void removeArmatureData(const char* id);

    void addAnimationData(const char* id, VLAnimationData* animationData, const char* configFilePath = "");
    VLAnimationData* getAnimationData(const char* id);
    void removeAnimationData(const char* id);

    void addTextureData(const char* id, VLTextureData* textureData, const char* configFilePath = "");
    VLTextureData* getTextureData(const char* id);
    void removeTextureData(const char* id);

    // Loads a config file and the sprite sheets it names; a file read before is not read again.
    void addArmatureFileInfo(const char* configFilePath);
    // Loads a config file with the one sheet given (the file's own list is ignored).
    void addArmatureFileInfo(const char* imagePath, const char* plistPath, const char* configFilePath);
    // As above on the loader thread; returns at once and reports the progress of
    // all pending loads to target's selector on the main thread.
    void addArmatureFileInfoAsync(const char* configFilePath, VLObject* target, SEL_SCHEDULE selector);
    void addArmatureFileInfoAsync(const char* imagePath, const char* plistPath, const char* configFilePath,
                                  VLObject* target, SEL_SCHEDULE selector);

    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath, const char* configFilePath = "");
    // Removes every record and sprite sheet the file added; a later load reads it again.
    virtual void removeArmatureFileInfo(const char* configFilePath);

    bool isAutoLoadSpriteFile() const { return autoLoadSpriteFile; }
    // Copies taken under the lock, as the loader thread may be adding to them.
    std::map<std::string, VLRelativeData> getRelativeDatas();
    void addRelativeData(const char* configFilePath);
    // What the file added; empty for a file not listed.
    VLRelativeData getRelativeData(const char* configFilePath);

    // The loader thread: stores a record it made, taking over its one
    // reference; returns the record it displaced (or null) for the main
    // thread to release.
    VLOwned<VLObject> adoptArmatureData(VLOwned<VLArmatureData> data, const char* configFilePath);
    VLOwned<VLObject> adoptAnimationData(VLOwned<VLAnimationData> data, const char* configFilePath);
    VLOwned<VLObject> adoptTextureData(VLOwned<VLTextureData> data, const char* configFilePath);

private:
    using Store = std::map<std::string, VLOwned<VLObject>>;
    using NameList = std::vector<std::string> VLRelativeData::*;

    // Under the lock: stores data under id (already owned), listing id under path.
    VLOwned<VLObject> store(Store& into, NameList list, const std::string& id, VLOwned<VLObject> data,
                            const char* configFilePath);
    void add(Store& into, NameList list, const char* id, VLObject* data, const char* configFilePath);
    // Locks, then stores a record the loader made (its one reference taken over).
    VLOwned<VLObject> adopt(Store& into, NameList list, VLOwned<VLObject> data, const std::string& id,
                            const char* configFilePath);
    VLObject* find(const Store& in, const char* id);
    void remove(Store& from, const char* id);
    VLRelativeData& relativeDataLocked(const char* configFilePath);

    std::mutex storeMutex;  // guards the three stores and relativeDatas
    Store armatureDatas;
    Store animationDatas;
    Store textureDatas;
    bool autoLoadSpriteFile = false;
    std::map<std::string, VLRelativeData> relativeDatas;
};

}  // namespace extension
}  // namespace vela
