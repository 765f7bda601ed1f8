#pragma once

#include "manager/RowPool.h"

#include <map>
#include <set>
#include <string>

namespace vela {
class VLObject;
}

// Keeps what is slow to build ready for reuse and lets go of armature data
// and textures that nothing uses: armatures built once in advance by name
// (the aim cache; each entry holds one reference, released once when a new
// entry of its name replaces it), the rows of the generals list and of the
// aides panel, and the clean-up removeUnusedCaches. An armature preloaded
// in the background is stored when its file has been read; a clean-up
// meanwhile keeps the file it reads, as it keeps the files of the stored
// armatures. Main thread only.
//
//     CacheManager::getInstance()->pushAimCache("Animation/fire/fire.ExportJson", "fire");
//     VLArmature* fire = static_cast<VLArmature*>(CacheManager::getInstance()->getCacheAim("fire"));
class CacheManager {
public:
    static constexpr const char* kPreloadedFile = "Animation/toumujihuo/toumujihuo.ExportJson";
    static constexpr const char* kPreloadedName = "toumujihuo";

    static CacheManager* getInstance();
    static void destroyInstance();
    ~CacheManager();

    // Preloads kPreloadedName in the background.
    void init();
    // Loads the file now and keeps an armature of the name (null when it cannot be made).
    void pushAimCache(const std::string& file, const std::string& name);
    // The same, once the armature loader has read the file; nothing more while a load of the name is under way.
    void pushAimCacheAsync(const std::string& file, const std::string& name);
    // The armature kept under the name, or null; the cache keeps it.
    vela::VLObject* getCacheAim(const std::string& name) const;
    bool isAimPending(const std::string& name) const { return pendingAims.count(name) != 0; }

    RowPool& roleListRows() { return roleRows; }
    RowPool& aideListRows() { return aideRows; }

    // Unloads every armature file whose animations, armatures and textures
    // nothing holds but the armature data, then every unused texture.
    void removeUnusedCaches();

private:
    class AimLoad;

    CacheManager() = default;
    void storeAim(const std::string& name, vela::VLObject* armature);
    void completeAim(const std::string& name);

    std::map<std::string, vela::VLObject*> aims;  // retained values
    // Background loads not yet completed: the name and the file read for it.
    std::map<std::string, std::string> pendingAims;
    RowPool roleRows;
    RowPool aideRows;
};
