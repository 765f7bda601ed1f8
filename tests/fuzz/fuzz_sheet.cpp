// Feeds arbitrary bytes to the sprite-frame cache as a sheet: whatever
// parses must load without crashing, every frame it names must be found by
// name (and each alias must lead to a frame), and removing the sheet again
// must leave none of its frames behind.
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLPlist.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace vela;

VLDictionary* dictionaryAt(VLDictionary* dict, const char* key)
{
    return dynamic_cast<VLDictionary*>(dict->objectForKey(key));
}

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// In a known format every entry of "frames" that is a dictionary is a
// frame after loading, and in format 3 each of its aliases leads to a frame.
void checkLoaded(VLSpriteFrameCache* cache, VLDictionary* frames, VLTexture2D* texture, int format)
{
    for (VLDictElement* element : *frames) {
        auto* frameDict = dynamic_cast<VLDictionary*>(element->getObject());
        VLSpriteFrame* frame = cache->spriteFrameByName(element->getStrKey());
        if (format < 0 || format > 3 || !frameDict) {
            continue;
        }
        check(frame && frame->getTexture() == texture);
        auto* aliases = format == 3 ? dynamic_cast<VLArray*>(frameDict->objectForKey("aliases")) : nullptr;
        if (!aliases) {
            continue;
        }
        for (VLObject* alias : *aliases) {
            if (auto* name = dynamic_cast<VLString*>(alias)) {
                check(cache->spriteFrameByName(name->getCString()) != nullptr);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VLDictionary* sheet = VLPlist::createDictionary(reinterpret_cast<const char*>(data), size);
    if (!sheet) {
        return 0;
    }
    // The cache only shares the texture, so one without GL storage will do.
    auto* texture = new VLTexture2D();
    VLSpriteFrameCache* cache = VLSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithDictionary(sheet, texture);
    if (VLDictionary* frames = dictionaryAt(sheet, "frames")) {
        VLDictionary* metadata = dictionaryAt(sheet, "metadata");
        const int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
        checkLoaded(cache, frames, texture, format);
        cache->removeSpriteFramesFromDictionary(sheet);
        for (VLDictElement* element : *frames) {
            check(cache->spriteFrameByName(element->getStrKey()) == nullptr);
        }
    }
    cache->removeUnusedSpriteFrames();
    VLSpriteFrameCache::purgeSharedSpriteFrameCache();
    texture->release();
    sheet->release();
    VLPoolManager::sharedPoolManager()->pop();
    return 0;
}
