/*
 * Stores animations by name and fills the store from property lists. A file is read into a
 * dictionary, its sprite sheets are loaded, and the parser for its format turns each entry into an
 * animation that goes in through addAnimation. Sheets come before parsing because frameNamed
 * resolves each step by looking its name up in the shared sprite frame cache. Entries of the wrong
 * type are skipped, so one bad entry does not stop the rest of the list.
 */
#include "sprite_nodes/VLAnimationCache.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLAnimation.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

namespace vela {

namespace {

VLAnimationCache* s_sharedAnimationCache = nullptr;

// A new animation frame for the named sprite frame, or null when the frame
// cache does not know the name.
VLAnimationFrame* frameNamed(const VLString* name, float delayUnits, VLDictionary* userInfo)
{
    // The parsers pass the result of a dynamic_cast, so a list entry that is not a string arrives
    // here as null and is treated like an unknown name.
    VLSpriteFrame* spriteFrame =
        name ? VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name->getCString()) : nullptr;
    if (!spriteFrame) {
        return nullptr;
    }
    auto* frame = new VLAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    // The caller gets a borrowed frame: it lasts only if something retains it, as the frames array
    // of the parsers does, before the autorelease pool is drained.
    frame->autorelease();
    return frame;
}

}  // namespace

VLAnimationCache* VLAnimationCache::sharedAnimationCache()
{
    if (!s_sharedAnimationCache) {
        s_sharedAnimationCache = new VLAnimationCache();
    }
    return s_sharedAnimationCache;
}

void VLAnimationCache::purgeSharedAnimationCache()
{
    vlReleaseNull(s_sharedAnimationCache);
}

// The dictionary exists from construction on, so this cache needs no init step and the destructor
// can release it without a test.
VLAnimationCache::VLAnimationCache() : animations(new VLDictionary()) {}

VLAnimationCache::~VLAnimationCache()
{
    animations->release();
}

void VLAnimationCache::addAnimation(VLAnimation* animation, const char* name)
{
    VL_RETURN_IF(!animation || !name, , "an animation needs an animation and a name");
    animations->setObject(animation, name);
}

void VLAnimationCache::removeAnimationByName(const char* name)
{
    if (name) {
        animations->removeObjectForKey(name);
    }
}

VLAnimation* VLAnimationCache::animationByName(const char* name)
{
    return name ? static_cast<VLAnimation*>(animations->objectForKey(name)) : nullptr;
}

void VLAnimationCache::addAnimationsWithFile(const char* plist)
{
    VL_RETURN_IF(!plist, , "no animation list name");
    const std::string fullPath = VLFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    VLDictionary* dict = VLDictionary::createWithContentsOfFile(fullPath);
    VL_RETURN_IF(!dict, , "cannot read the animation list %s", plist);
    // Passes the name as it was given, not the full path. It is used in messages and as the base
    // for finding the sprite sheets.
    addAnimationsWithDictionary(dict, plist);
}

void VLAnimationCache::addAnimationsWithDictionary(VLDictionary* dict, const char* plist)
{
    VL_RETURN_IF(!dict, , "no animation dictionary");
    // The cast gives null both for a missing key and for a value of another type, so either one
    // ends the load here.
    auto* list = dynamic_cast<VLDictionary*>(dict->objectForKey("animations"));
    VL_RETURN_IF(!list, , "no \"animations\" in %s", plist ? plist : "the dictionary");
    // A list without a "properties" dictionary is read as format 1 and loads no sheets, so its
    // sprite frames must already be in the frame cache.
    int format = 1;
    if (auto* properties = dynamic_cast<VLDictionary*>(dict->objectForKey("properties"))) {
        format = properties->valueForKey("format")->intValue();
        // Has to precede the switch below: the parsers drop any frame whose name the sprite frame
        // cache does not know yet.
        loadSpriteSheets(properties, plist);
    }
    switch (format) {
    case 1:
        parseVersion1(list);
        break;
    case 2:
        parseVersion2(list);
        break;
    default:
        VLLog("VLAnimationCache: animation format %d is not supported", format);
    }
}

void VLAnimationCache::loadSpriteSheets(VLDictionary* properties, const char* plist)
{
    auto* sheets = dynamic_cast<VLArray*>(properties->objectForKey("spritesheets"));
    if (!sheets) {
        return;
    }
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    for (VLObject* object : *sheets) {
        auto* name = dynamic_cast<VLString*>(object);
        if (!name) {
            continue;
        }
        // Sheet names are relative to the property list, so they are resolved against its name.
        // With no list name, as when a caller passes only a dictionary, the sheet name is used
        // unchanged.
        const char* sheet = plist ? files->fullPathFromRelativeFile(name->getCString(), plist) : name->getCString();
        VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    }
}

void VLAnimationCache::parseVersion1(VLDictionary* list)
{
    for (VLDictElement* element : *list) {
        auto* animationDict = dynamic_cast<VLDictionary*>(element->getObject());
        auto* names = animationDict ? dynamic_cast<VLArray*>(animationDict->objectForKey("frames")) : nullptr;
        if (!names) {
            continue;
        }
        VLArray* frames = VLArray::createWithCapacity(names->count());
        for (VLObject* name : *names) {
            // An unknown frame is left out and the others close up. Four names with one unknown,
            // at a delay of 0.2, play three frames in 0.6 seconds rather than 0.8.
            if (VLAnimationFrame* frame = frameNamed(dynamic_cast<VLString*>(name), 1, nullptr)) {
                frames->addObject(frame);
            }
        }
        if (frames->count() == 0) {
            VLLog("VLAnimationCache: none of the frames of \"%s\" is known; it is not added", element->getStrKey());
            continue;
        }
        // Format 1 has a single delay for the whole animation. Every frame counts as one unit, so
        // that delay becomes the seconds per unit, and the animation plays once.
        addAnimation(VLAnimation::create(frames, animationDict->valueForKey("delay")->floatValue(), 1),
                     element->getStrKey());
    }
}

// Reads format 2, where each frame is a dictionary with its own length in units and optional user
// info. Frames of 1 and 2 units with a delayPerUnit of 0.1 last 0.3 seconds per loop.
void VLAnimationCache::parseVersion2(VLDictionary* list)
{
    for (VLDictElement* element : *list) {
        auto* animationDict = dynamic_cast<VLDictionary*>(element->getObject());
        auto* entries = animationDict ? dynamic_cast<VLArray*>(animationDict->objectForKey("frames")) : nullptr;
        if (!entries) {
            continue;
        }
        const VLString* loopsText = animationDict->valueForKey("loops");
        // The length test tells a missing count from a written zero: no text means one loop, "0"
        // is passed on as 0 and "3" as 3.
        const unsigned int loops = loopsText->length() > 0 ? static_cast<unsigned int>(loopsText->intValue()) : 1;
        VLArray* frames = VLArray::createWithCapacity(entries->count());
        for (VLObject* entry : *entries) {
            auto* entryDict = dynamic_cast<VLDictionary*>(entry);
            if (!entryDict) {
                continue;
            }
            // Optional: when it is missing or not a dictionary, the frame simply carries null user
            // info.
            auto* userInfo = dynamic_cast<VLDictionary*>(entryDict->objectForKey("notification"));
            const VLString* name = dynamic_cast<VLString*>(entryDict->objectForKey("spriteframe"));
            if (VLAnimationFrame* frame =
                    frameNamed(name, entryDict->valueForKey("delayUnits")->floatValue(), userInfo)) {
                frames->addObject(frame);
            }
        }
        // Unlike in format 1, an animation with no known frame is still added, with no steps and a
        // duration of 0, so animationByName returns it rather than null.
        VLAnimation* animation =
            VLAnimation::create(frames, animationDict->valueForKey("delayPerUnit")->floatValue(), loops);
        animation->setRestoreOriginalFrame(animationDict->valueForKey("restoreOriginalFrame")->boolValue());
        addAnimation(animation, element->getStrKey());
    }
}

}  // namespace vela
