/*
 * Keeps built armatures in a map by name and decides which armature files may be unloaded. A
 * background request notes its name in pendingAims and gives the loader an AimLoad; when the file
 * is read, that object calls back through sharedCache into completeAim, which clears the note and
 * stores the armature as the direct path does. The clean-up reads the same notes, together with
 * reference counts, to choose what stays.
 */
#include "manager/CacheManager.h"

#include "Armature/VLArmature.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "textures/VLTextureCache.h"

#include <set>
#include <vector>

using namespace vela;
using namespace vela::extension;

namespace {

CacheManager* sharedCache = nullptr;

// Whether one of the names holds data that something besides the data manager holds.
template <typename Lookup>
bool anyInUse(const std::vector<std::string>& names, Lookup lookup)
{
    for (const std::string& name : names) {
        const VLObject* data = lookup(name.c_str());
        // One reference is the data manager's own, so a count of 1 means unused and 2 or more
        // means another holder.
        if (data && data->retainCount() >= 2) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The armature loader's answer to one background load.
class CacheManager::AimLoad : public VLObject {
public:
    explicit AimLoad(std::string name) : name(std::move(name)) {}
    void onLoaded(float)
    {
        // The cache may have been destroyed while the file was being read; the answer is then
        // dropped rather than building a new cache.
        if (sharedCache) {
            sharedCache->completeAim(name);
        }
    }

    const std::string name;
};

CacheManager* CacheManager::getInstance()
{
    if (!sharedCache) {
        sharedCache = new CacheManager();
    }
    return sharedCache;
}

void CacheManager::destroyInstance()
{
    delete sharedCache;
    sharedCache = nullptr;
}

CacheManager::~CacheManager()
{
    // The map holds plain pointers, so destroying it would not give back the references taken in
    // storeAim.
    for (auto& entry : aims) {
        vlReleaseNull(entry.second);
    }
}

void CacheManager::init()
{
    pushAimCacheAsync(kPreloadedFile, kPreloadedName);
}

void CacheManager::pushAimCache(const std::string& file, const std::string& name)
{
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    storeAim(name, VLArmature::create(name.c_str()));
}

void CacheManager::pushAimCacheAsync(const std::string& file, const std::string& name)
{
    // emplace fails when the name is already pending, even with another file; the first request
    // stands.
    if (!pendingAims.emplace(name, file).second) {
        return;
    }
    auto* load = new AimLoad(name);
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfoAsync(
        file.c_str(), load, VL_SCHEDULE_SELECTOR(AimLoad::onLoaded));
    // Drops the reference that new gave; from here the loader's own reference must keep the object
    // alive until onLoaded.
    load->release();
}

void CacheManager::completeAim(const std::string& name)
{
    auto pending = pendingAims.find(name);
    if (pending == pendingAims.end()) {
        // A late answer can reach a cache built after the one that asked, which has no note of the
        // name.
        return;
    }
    pendingAims.erase(pending);
    storeAim(name, VLArmature::create(name.c_str()));
}

void CacheManager::storeAim(const std::string& name, VLObject* armature)
{
    // A new name starts with a null slot. A null armature is stored too, and getCacheAim then
    // answers as for an unknown name.
    VLObject*& slot = aims[name];
    vlSetRetained(slot, armature);
}

VLObject* CacheManager::getCacheAim(const std::string& name) const
{
    auto found = aims.find(name);
    return found != aims.end() ? found->second : nullptr;
}

void CacheManager::removeUnusedCaches()
{
    // A file still being read for the aim cache holds nothing yet, but its armature is to be kept.
    std::set<std::string> reading;
    for (const auto& pending : pendingAims) {
        reading.insert(pending.second);
    }
    VLArmatureDataManager* data = VLArmatureDataManager::sharedArmatureDataManager();
    // Paths are gathered first because removing a file could change the map being walked.
    std::vector<std::string> unused;
    for (const auto& [path, names] : data->getRelativeDatas()) {
        const bool used = anyInUse(names.animations, [data](const char* id) { return data->getAnimationData(id); }) ||
                          anyInUse(names.armatures, [data](const char* id) { return data->getArmatureData(id); }) ||
                          anyInUse(names.textures, [data](const char* id) { return data->getTextureData(id); });
        if (!used && reading.count(path) == 0) {
            unused.push_back(path);
        }
    }
    for (const std::string& path : unused) {
        data->removeArmatureFileInfo(path.c_str());
    }
    // Comes last, so that textures let go by the unloads above can be dropped in the same pass.
    VLTextureCache::sharedTextureCache()->removeUnusedTextures();
}
