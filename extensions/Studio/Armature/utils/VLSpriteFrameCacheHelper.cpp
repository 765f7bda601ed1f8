#include "Armature/utils/VLSpriteFrameCacheHelper.h"

#include "sprite_nodes/VLSpriteFrameCache.h"

namespace vela {
namespace extension {

namespace {
VLSpriteFrameCacheHelper* sharedHelper = nullptr;
}

VLSpriteFrameCacheHelper* VLSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()
{
    if (sharedHelper == nullptr) {
        sharedHelper = new VLSpriteFrameCacheHelper();
    }
    return sharedHelper;
}

void VLSpriteFrameCacheHelper::purge()
{
    delete sharedHelper;
    sharedHelper = nullptr;
}

void VLSpriteFrameCacheHelper::addSpriteFrameFromFile(const char* plistPath, const char* imagePath)
{
    VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plistPath, imagePath);
}

}  // namespace extension
}  // namespace vela
