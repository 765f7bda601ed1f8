/*
 * Looks glyphs up by face, pixel size and index, and on a miss has FreeType load and render one,
 * keeping failures too, so that they are not tried again until the cache is cleared.
 */
#include "platform/linux/VLGlyphCache.h"

#include "platform/VLTextRenderer.h"

namespace vela {

VLGlyphCache& VLGlyphCache::shared()
{
    static VLGlyphCache cache;
    return cache;
}

const VLGlyphCache::Entry& VLGlyphCache::glyph(FT_Face face, int pixelSize, FT_UInt index)
{
    const auto key = std::make_tuple(face, pixelSize, index);
    auto found = entries.find(key);
    if (found != entries.end()) {
        return found->second.entry;
    }
    if (entries.size() >= VLTextRenderer::kKeptGlyphs) {
        entries.clear();
    }
    // pixelSize only forms the key: load() renders at whatever size the face is set to.
    return entries.emplace(key, load(face, index)).first->second.entry;
}

VLGlyphCache::Held VLGlyphCache::load(FT_Face face, FT_UInt index)
{
    Held held;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        return held;
    }
    // FreeType counts this advance in 1/64 pixel, so 640 gives 10. It is kept even when rendering
    // fails below.
    held.entry.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        return held;
    }
    // The final 1 frees the unrendered glyph on success; on failure it remains to be freed here.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return held;
    }
    held.owned.reset(reinterpret_cast<FT_BitmapGlyph>(glyph));
    held.entry.bitmap = held.owned.get();
    return held;
}

}  // namespace vela
