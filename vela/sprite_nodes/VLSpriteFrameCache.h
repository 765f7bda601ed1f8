#pragma once

#include "cocoa/VLObject.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vela {

class VLDictionary;
class VLSpriteFrame;
class VLTexture2D;

// The process-wide store of sprite frames by name. It loads sprite-sheet
// property lists once each (formats 0 to 3, aliases in format 3) and hands
// frames out by name or alias; a name already cached is never replaced by a
// later sheet.
//
//     VLSpriteFrameCache* cache = VLSpriteFrameCache::sharedSpriteFrameCache();
//     cache->addSpriteFramesWithFile("ui/icons.plist");   // image ui/icons.png
//     VLSprite* icon = VLSprite::createWithSpriteFrameName("gold.png");
//
// Main thread only.
class VLSpriteFrameCache : public VLObject {
public:
    static VLSpriteFrameCache* sharedSpriteFrameCache();
    // Releases the cache; the next sharedSpriteFrameCache starts empty.
    static void purgeSharedSpriteFrameCache();

    VLSpriteFrameCache();
    ~VLSpriteFrameCache() override;

    // The sheet's own image: "textureFileName" of its metadata, relative to
    // the list, or the list's name with its extension replaced by ".png".
    // Nothing is added (and the list stays unloaded) when the image or the
    // list cannot be read.
    void addSpriteFramesWithFile(const char* plist);
    void addSpriteFramesWithFile(const char* plist, VLTexture2D* texture);
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    // The frames of a sheet already read; every frame shares the texture.
    // A null dictionary or texture adds nothing.
    void addSpriteFramesWithDictionary(VLDictionary* dict, VLTexture2D* texture);
    // Stores (retains) the frame under the name, replacing one stored there.
    void addSpriteFrame(VLSpriteFrame* frame, const char* name);

    void removeSpriteFrames();
    // Frames nobody but the cache holds; aliases stay.
    void removeUnusedSpriteFrames();
    // By name or alias. Every sheet counts as unloaded afterwards, since a
    // frame does not remember its sheet.
    void removeSpriteFrameByName(const char* name);
    // The frames the sheet added, without reading it again when it was
    // loaded here; a sheet not loaded here is read for its frame names.
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromDictionary(VLDictionary* dict);
    void removeSpriteFramesFromTexture(VLTexture2D* texture);

    // By name, then by alias; null (without a message) when neither is known.
    VLSpriteFrame* spriteFrameByName(const char* name);

private:
    // The names of the frames added (those of names not cached yet).
    std::vector<std::string> addFrames(VLDictionary* dict, VLTexture2D* texture);
    // Adds the sheet's frames and records them as the sheet's.
    void addSheet(const char* plist, VLDictionary* dict, VLTexture2D* texture);
    void addSheetFrame(const char* name, VLDictionary* frameDict, int format, VLTexture2D* texture);
    // The sheet's dictionary (owned by the caller), or null and a log line.
    VLDictionary* readSheet(const char* plist);
    void addAliases(const char* name, VLDictionary* frameDict);

    VLDictionary* spriteFrames;
    VLDictionary* spriteFramesAliases;
    std::set<std::string> loadedFileNames;
    // Each sheet read with the names of the frames it added, kept until the
    // sheet is removed: its removal then needs no file.
    std::map<std::string, std::vector<std::string>> sheetFrames;
};

}  // namespace vela
