#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <map>
#include <memory>
#include <tuple>

namespace vela {

// The glyphs text rendering has loaded, shared by every renderer: a glyph's
// advance and its filled bitmap per face, pixel size and glyph index, so
// that a label made again (or a text that repeats a character) neither loads
// nor hints nor rasterises the glyph again. Callers hold the font library's
// mutex, which guards the faces the entries come from (faces stay open for
// the process, so a face's address names it). The cache forgets everything
// once it holds VLTextRenderer::kKeptGlyphs, which bounds its memory.
class VLGlyphCache {
public:
    struct Entry {
        float advance = 0;
        // Null when the glyph would not load or render.
        FT_BitmapGlyph bitmap = nullptr;
    };

    static VLGlyphCache& shared();

    // The glyph of `face` at `pixelSize` (the size the face is set to now);
    // loaded and rendered on first use. The entry stays valid until the next
    // call.
    const Entry& glyph(FT_Face face, int pixelSize, FT_UInt index);

private:
    struct BitmapRelease {
        void operator()(FT_BitmapGlyph bitmap) const { FT_Done_Glyph(reinterpret_cast<FT_Glyph>(bitmap)); }
    };
    struct Held {
        Entry entry;
        std::unique_ptr<FT_BitmapGlyphRec, BitmapRelease> owned;
    };

    static Held load(FT_Face face, FT_UInt index);

    std::map<std::tuple<FT_Face, int, FT_UInt>, Held> entries;
};

}  // namespace vela
