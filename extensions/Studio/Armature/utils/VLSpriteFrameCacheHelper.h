#pragma once

namespace vela {
namespace extension {

// Adds an armature's sprite sheets to the engine's sprite frame cache.
// Threads: main thread only.
class VLSpriteFrameCacheHelper {
public:
    static VLSpriteFrameCacheHelper* sharedSpriteFrameCacheHelper();
    static void purge();

    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath);

private:
    VLSpriteFrameCacheHelper() = default;
};

}  // namespace extension
}  // namespace vela
