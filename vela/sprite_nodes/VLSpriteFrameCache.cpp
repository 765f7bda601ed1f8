/*
 * Keeps sprite frames by name, filled from sheets or one at a time. The file loaders read a sheet,
 * settle its texture and pass both to addSheet, which has addFrames store the frames and then
 * records the sheet and the names it added. Lookups try the frames first, then the aliases, which
 * map a second name to a frame's own. A sheet recorded as loaded is not read again, so removing
 * unused frames or a frame by name clears that record. The recorded frame names let a sheet be
 * unloaded without its file.
 */
#include "sprite_nodes/VLSpriteFrameCache.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLGeometryStrings.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <algorithm>
#include <cmath>

namespace vela {

namespace {

VLSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// The values of one frame entry of a sheet, all in pixels.
struct SheetFrame {
    VLRect rect;
    // Stays false for formats 0 and 1, which do not read a rotation.
    bool rotated = false;
    VLPoint offset;
    VLSize originalSize;
};

// Relies on valueForKey giving a string object even when the key is missing, as do the other
// readers here.
float floatOf(VLDictionary* dict, const char* key)
{
    return dict->valueForKey(key)->floatValue();
}

const char* textOf(VLDictionary* dict, const char* key)
{
    return dict->valueForKey(key)->getCString();
}

// Untrimmed sizes of format 0 are stored as whole numbers that may carry a
// sign; the magnitude is what counts.
float magnitudeOf(VLDictionary* dict, const char* key)
{
    return std::fabs(static_cast<float>(dict->valueForKey(key)->intValue()));
}

// False for a format this reader does not know.
bool readSheetFrame(VLDictionary* dict, int format, SheetFrame* out)
{
    switch (format) {
    case 0:
        out->rect = VLRect(floatOf(dict, "x"), floatOf(dict, "y"), floatOf(dict, "width"), floatOf(dict, "height"));
        out->offset = VLPoint(floatOf(dict, "offsetX"), floatOf(dict, "offsetY"));
        out->originalSize = VLSize(magnitudeOf(dict, "originalWidth"), magnitudeOf(dict, "originalHeight"));
        return true;
    case 1:
    case 2:
        out->rect = VLRectFromString(textOf(dict, "frame"));
        // The format is tested first, so a "rotated" entry in a format 1 sheet has no effect.
        out->rotated = format == 2 && dict->valueForKey("rotated")->boolValue();
        out->offset = VLPointFromString(textOf(dict, "offset"));
        out->originalSize = VLSizeFromString(textOf(dict, "sourceSize"));
        return true;
    case 3: {
        // The size inside "textureRect" is not the picture's: "spriteSize" is.
        const VLRect textureRect = VLRectFromString(textOf(dict, "textureRect"));
        const VLSize spriteSize = VLSizeFromString(textOf(dict, "spriteSize"));
        // Position from one entry, size from the other: a textureRect at (2, 4) sized 40 x 20 with
        // a spriteSize of 20 x 40 gives (2, 4, 20, 40).
        out->rect = VLRect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
        out->rotated = dict->valueForKey("textureRotated")->boolValue();
        out->offset = VLPointFromString(textOf(dict, "spriteOffset"));
        out->originalSize = VLSizeFromString(textOf(dict, "spriteSourceSize"));
        return true;
    }
    default:
        return false;
    }
}

// The sheet's image when its metadata names none: the list's name with its
// extension replaced ("ui/icons.plist" -> "ui/icons.png"); a name without
// an extension in its last component gets ".png" appended.
std::string defaultTexturePath(const std::string& plist)
{
    const size_t dot = plist.find_last_of('.');
    const size_t slash = plist.find_last_of('/');
    // A dot before the last slash belongs to a directory: in "ui.v2/icons" the dot is at 2 and the
    // slash at 5, so the result is "ui.v2/icons.png" and not "ui.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return plist + ".png";
    }
    return plist.substr(0, dot) + ".png";
}

// The image of a sheet read from the file plist: its metadata's
// "textureFileName" relative to the list, else the default.
std::string sheetTexturePath(VLDictionary* dict, const char* plist)
{
    auto* metadata = dynamic_cast<VLDictionary*>(dict->objectForKey("metadata"));
    // Without a metadata dictionary the name counts as empty, which selects the default path
    // below.
    const char* named = metadata ? textOf(metadata, "textureFileName") : "";
    if (*named == '\0') {
        return defaultTexturePath(plist);
    }
    return VLFileUtils::sharedFileUtils()->fullPathFromRelativeFile(named, plist);
}

}  // namespace

VLSpriteFrameCache* VLSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new VLSpriteFrameCache();
    }
    return s_sharedSpriteFrameCache;
}

void VLSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    // Also resets the pointer, so the next sharedSpriteFrameCache call starts with an empty cache.
    vlReleaseNull(s_sharedSpriteFrameCache);
}

VLSpriteFrameCache::VLSpriteFrameCache() : spriteFrames(new VLDictionary()), spriteFramesAliases(new VLDictionary()) {}

VLSpriteFrameCache::~VLSpriteFrameCache()
{
    spriteFrames->release();
    spriteFramesAliases->release();
}

// Frames added this way are not recorded under a sheet name, so removeSpriteFramesFromFile has to
// read the sheet's file to find them.
void VLSpriteFrameCache::addSpriteFramesWithDictionary(VLDictionary* dict, VLTexture2D* texture)
{
    addFrames(dict, texture);
}

// Returns just the names stored by this call, which addSheet needs to know what the sheet owns. A
// sheet without metadata is read as format 0, and one without frames returns early, before its
// format is checked.
std::vector<std::string> VLSpriteFrameCache::addFrames(VLDictionary* dict, VLTexture2D* texture)
{
    std::vector<std::string> added;
    VL_RETURN_IF(!dict, added, "no sheet dictionary");
    VL_RETURN_IF(!texture, added, "no texture for the sheet");
    auto* metadata = dynamic_cast<VLDictionary*>(dict->objectForKey("metadata"));
    auto* frames = dynamic_cast<VLDictionary*>(dict->objectForKey("frames"));
    const int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    if (!frames || frames->count() == 0) {
        return added;
    }
    // addSheetFrame depends on this range check, since it ignores the result of readSheetFrame.
    VL_RETURN_IF(format < 0 || format > 3, added, "sheet format %d is not supported", format);
    for (VLDictElement* element : *frames) {
        const char* name = element->getStrKey();
        // The first frame of a name wins. If sheets A and B both hold "gold.png" and A is loaded
        // first, B's entry is skipped and left out of B's names, so unloading B keeps A's frame.
        if (spriteFrames->objectForKey(name)) {
            continue;
        }
        auto* frameDict = dynamic_cast<VLDictionary*>(element->getObject());
        if (!frameDict) {
            VLLog("VLSpriteFrameCache: frame \"%s\" is not a dictionary", name);
            continue;
        }
        addSheetFrame(name, frameDict, format, texture);
        added.emplace_back(name);
    }
    return added;
}

void VLSpriteFrameCache::addSheet(const char* plist, VLDictionary* dict, VLTexture2D* texture)
{
    // The list may exist from an earlier load, because clearing loadedFileNames does not clear it.
    // Say it holds a and b, and b was removed by name: reading the sheet again returns just b,
    // which is already listed, so the list stays a, b.
    std::vector<std::string>& names = sheetFrames[plist];
    for (std::string& name : addFrames(dict, texture)) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    // Done even when addFrames added nothing, for instance because each name was already cached.
    loadedFileNames.insert(plist);
}

void VLSpriteFrameCache::addSheetFrame(const char* name, VLDictionary* frameDict, int format, VLTexture2D* texture)
{
    SheetFrame values;
    readSheetFrame(frameDict, format, &values);
    auto* frame = new VLSpriteFrame();
    frame->initWithTexture(texture, values.rect, values.rotated, values.offset, values.originalSize);
    if (format == 3) {
        addAliases(name, frameDict);
    }
    spriteFrames->setObject(frame, name);
    // The dictionary holds its own reference by now; this gives up the one from new.
    frame->release();
}

// An alias maps to the frame's name and not to the frame, so it does not keep the frame alive or
// count as a use in removeUnusedSpriteFrames. All aliases of a frame share one string object, and
// entries that are not strings are skipped.
void VLSpriteFrameCache::addAliases(const char* name, VLDictionary* frameDict)
{
    auto* aliases = dynamic_cast<VLArray*>(frameDict->objectForKey("aliases"));
    if (!aliases) {
        return;
    }
    auto* frameName = new VLString(name);
    for (VLObject* object : *aliases) {
        if (auto* alias = dynamic_cast<VLString*>(object)) {
            spriteFramesAliases->setObject(frameName, alias->getCString());
        }
    }
    frameName->release();
}

void VLSpriteFrameCache::addSpriteFramesWithFile(const char* plist, VLTexture2D* texture)
{
    VL_RETURN_IF(!plist, , "no sheet name");
    // Comes before the texture check, so a repeated call for a loaded sheet returns quietly even
    // with a null texture. The key is the name exactly as passed, not the full path, so load and
    // unload must spell it alike.
    if (loadedFileNames.count(plist)) {
        return;
    }
    VL_RETURN_IF(!texture, , "no texture for the sheet %s", plist);
    VLDictionary* dict = readSheet(plist);
    if (!dict) {
        return;
    }
    addSheet(plist, dict, texture);
    dict->release();
}

void VLSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    VL_RETURN_IF(!textureFileName, , "no image name for the sheet");
    // The image is requested before the sheet's name is looked at; the overload called below does
    // the null and already-loaded checks.
    VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(textureFileName);
    VL_RETURN_IF(!texture, , "cannot load the image %s of the sheet", textureFileName);
    addSpriteFramesWithFile(plist, texture);
}

void VLSpriteFrameCache::addSpriteFramesWithFile(const char* plist)
{
    VL_RETURN_IF(!plist, , "no sheet name");
    if (loadedFileNames.count(plist)) {
        return;
    }
    VLDictionary* dict = readSheet(plist);
    if (!dict) {
        return;
    }
    const std::string texturePath = sheetTexturePath(dict, plist);
    // The sheet is recorded as loaded only once its image is there, so after a failure a later
    // call tries again.
    if (VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(texturePath.c_str())) {
        addSheet(plist, dict, texture);
    } else {
        VLLog("VLSpriteFrameCache: cannot load the image %s of the sheet %s", texturePath.c_str(), plist);
    }
    dict->release();
}

// The caller owns the returned dictionary and releases it when done; null means the sheet could
// not be read, which has been logged.
VLDictionary* VLSpriteFrameCache::readSheet(const char* plist)
{
    const std::string fullPath = VLFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    VLDictionary* dict = VLDictionary::createWithContentsOfFileThreadSafe(fullPath);
    VL_RETURN_NULL_IF(!dict, "cannot read the sheet %s", plist);
    return dict;
}

void VLSpriteFrameCache::addSpriteFrame(VLSpriteFrame* frame, const char* name)
{
    VL_RETURN_IF(!frame || !name, , "a frame needs a frame and a name");
    // Stores without looking for an existing frame of that name, unlike addFrames, and records no
    // sheet for it.
    spriteFrames->setObject(frame, name);
}

void VLSpriteFrameCache::removeSpriteFrames()
{
    // The four containers are emptied together: a sheet name left behind would make the next load
    // of that sheet return early with no frames. Frames retained elsewhere live on.
    spriteFrames->removeAllObjects();
    spriteFramesAliases->removeAllObjects();
    loadedFileNames.clear();
    sheetFrames.clear();
}

void VLSpriteFrameCache::removeUnusedSpriteFrames()
{
    bool removed = false;
    for (VLDictElement* element : *spriteFrames) {
        // A single reference is the cache's own, so nothing else retains the frame. Removing the
        // current element inside the loop depends on VLDictionary's iteration allowing it.
        if (element->getObject()->isSingleReference()) {
            spriteFrames->removeObjectForElememt(element);
            removed = true;
        }
    }
    if (removed) {
        // The frames do not tell which sheet they came from, so every sheet becomes loadable
        // again. Reading one again puts back just its missing frames, since addFrames skips the
        // cached names.
        loadedFileNames.clear();
    }
}

void VLSpriteFrameCache::removeSpriteFrameByName(const char* name)
{
    if (!name) {
        return;
    }
    // An alias is followed to the frame it stands for, so removing by alias takes out the frame
    // for its other names too.
    if (auto* frameName = dynamic_cast<VLString*>(spriteFramesAliases->objectForKey(name))) {
        // The alias stays: it finds a frame again once one of that name is cached anew.
        const std::string target = frameName->getCString();
        spriteFrames->removeObjectForKey(target);
        spriteFramesAliases->removeObjectForKey(target);
    } else {
        spriteFrames->removeObjectForKey(name);
    }
    // Lets the sheet that held the frame be read again to bring it back.
    loadedFileNames.clear();
}

void VLSpriteFrameCache::removeSpriteFramesFromFile(const char* plist)
{
    VL_RETURN_IF(!plist, , "no sheet name");
    // A sheet read here is unloaded by what it added: the file may be gone by then (the process's end).
    auto read = sheetFrames.find(plist);
    if (read != sheetFrames.end()) {
        for (const std::string& name : read->second) {
            spriteFrames->removeObjectForKey(name);
        }
        // Must come after the loop, which walks the list owned by this entry.
        sheetFrames.erase(read);
        loadedFileNames.erase(plist);
        return;
    }
    // No record under this name, so the sheet's file is read to learn which frames to drop.
    VLDictionary* dict = readSheet(plist);
    if (!dict) {
        return;
    }
    removeSpriteFramesFromDictionary(dict);
    loadedFileNames.erase(plist);
    dict->release();
}

void VLSpriteFrameCache::removeSpriteFramesFromDictionary(VLDictionary* dict)
{
    auto* frames = dict ? dynamic_cast<VLDictionary*>(dict->objectForKey("frames")) : nullptr;
    if (!frames) {
        return;
    }
    // Goes by name alone: a frame cached under a listed name is removed even if it came from
    // elsewhere.
    for (VLDictElement* element : *frames) {
        spriteFrames->removeObjectForKey(element->getStrKey());
    }
}

void VLSpriteFrameCache::removeSpriteFramesFromTexture(VLTexture2D* texture)
{
    for (VLDictElement* element : *spriteFrames) {
        // The cast holds because both places that fill spriteFrames store a VLSpriteFrame. For a
        // frame that has just a file name, getTexture asks the texture cache for the image, so
        // this comparison may load it.
        if (static_cast<VLSpriteFrame*>(element->getObject())->getTexture() == texture) {
            spriteFrames->removeObjectForElememt(element);
        }
    }
}

// The result is not retained for the caller, who must retain it to keep it past a removal from the
// cache.
VLSpriteFrame* VLSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (!name) {
        return nullptr;
    }
    if (VLObject* frame = spriteFrames->objectForKey(name)) {
        return static_cast<VLSpriteFrame*>(frame);
    }
    auto* frameName = dynamic_cast<VLString*>(spriteFramesAliases->objectForKey(name));
    // One step only: with "coin" as an alias of "gold.png", asking for "coin" looks up "gold.png"
    // among the frames. Null when that frame has been removed, though the alias remains.
    return frameName ? static_cast<VLSpriteFrame*>(spriteFrames->objectForKey(frameName->getCString())) : nullptr;
}

}  // namespace vela
