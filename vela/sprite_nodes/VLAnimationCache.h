#pragma once

#include "cocoa/VLObject.h"

namespace vela {

class VLAnimation;
class VLDictionary;

// The process-wide store of animations by name. Animation property lists
// (formats 1 and 2) name the sprite sheets they need, which are loaded into
// the sprite-frame cache first; frames the frame cache does not know are
// left out.
//
//     VLAnimationCache* cache = VLAnimationCache::sharedAnimationCache();
//     cache->addAnimationsWithFile("anim/hero.plist");
//     sprite->runAction(VLAnimate::create(cache->animationByName("walk")));
//
// Main thread only.
class VLAnimationCache : public VLObject {
public:
    static VLAnimationCache* sharedAnimationCache();
    // Releases the cache; the next sharedAnimationCache starts empty.
    static void purgeSharedAnimationCache();

    VLAnimationCache();
    ~VLAnimationCache() override;

    // Retains; replaces an animation stored under the name.
    void addAnimation(VLAnimation* animation, const char* name);
    void removeAnimationByName(const char* name);
    // Null when unknown.
    VLAnimation* animationByName(const char* name);

    // A file that cannot be read loads nothing.
    void addAnimationsWithFile(const char* plist);
    // The sheets it names are found relative to plist when one is given.
    void addAnimationsWithDictionary(VLDictionary* dict, const char* plist);

private:
    void loadSpriteSheets(VLDictionary* properties, const char* plist);
    void parseVersion1(VLDictionary* animations);
    void parseVersion2(VLDictionary* animations);

    VLDictionary* animations;
};

}  // namespace vela
