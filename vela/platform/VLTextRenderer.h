#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vela {

// How text is painted: fill colour, then an optional stroke over it and a
// shadow under both. Colours are 0..1.
struct VLTextStyle {
    float fillR = 1, fillG = 1, fillB = 1;
    bool stroke = false;
    float strokeR = 1, strokeG = 1, strokeB = 1;
    // Line width, centred on the glyph outlines.
    float strokeSize = 1;
    bool shadow = false;
    // Offset with y up (a negative y puts the shadow below the text).
    float shadowDeltaX = 0, shadowDeltaY = 0;
    float shadowBlur = 0;
};

enum class VLTextHAlign { kLeft, kRight, kCenter };

// Lays out and rasterises UTF-8 text with one of the platform's fonts, for
// VLImage's text rendering. Each platform folder provides one implementation
// (on Linux: fontconfig and FreeType).
//
// Text breaks into paragraphs at "\n"; a paragraph wraps at spaces and
// around CJK characters, and a word wider than the line breaks between
// characters. Renderers share the platform's font state, so only one exists
// at a time: the constructor waits for any other to be destroyed. The
// glyphs a renderer loads are kept for those after it, up to kKeptGlyphs.
class VLTextRenderer {
public:
    static constexpr size_t kKeptGlyphs = 4096;

    VLTextRenderer();
    ~VLTextRenderer();
    VLTextRenderer(const VLTextRenderer&) = delete;
    VLTextRenderer& operator=(const VLTextRenderer&) = delete;

    // Selects the font named by the last path component of fontName without
    // its extension (a font file among the resources is used directly), at
    // `size` pixels; an unknown name gets the default font, which covers CJK.
    // False when the size is not positive or there is no font at all.
    bool init(const char* fontName, int size);
    // Names the faces init selected (faces stay open for the process): the
    // same text drawn at the same size and style with equal names looks alike.
    std::string faceName() const;

    // From now on the font name `name` selects what `font` selects (a font
    // file among the resources or an installed font's name): resources may
    // name a typeface of another platform. An empty `font` takes the alias
    // away. Waits, as the constructor does, while a renderer exists.
    static void setFontAlias(const std::string& name, const std::string& font);

    // The size the text needs: each paragraph is wrapped to the constraint
    // width on its own and counts only the lines that fit in the constraint
    // height (at least one); a side of 0 or less is unlimited. The width is
    // the widest paragraph, the height their sum, both raised to whole
    // pixels.
    void measure(const std::string& text, float constraintWidth, float constraintHeight, float* width, float* height);
    // The pen's advance after the character in pixels, unrounded (draw moves
    // the pen by it rounded); 0 for a control character or an empty glyph.
    float advance(char32_t character);

    // Draws the text into the box (top-left corner x, y; rows top down) of a
    // zeroed premultiplied RGBA bitmap, each line aligned in the box width;
    // lines that do not fit in the box height are left out.
    void draw(const std::string& text, float x, float y, float boxWidth, float boxHeight, VLTextHAlign align,
              const VLTextStyle& style, unsigned char* pixels, int bitmapWidth, int bitmapHeight);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace vela
