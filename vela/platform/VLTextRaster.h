#pragma once

#include <ft2build.h>
#include FT_GLYPH_H

#include <cstdint>
#include <vector>

namespace vela {

// A coverage mask (0..255 per pixel, rows top down) that glyph bitmaps are
// collected into before they are painted over premultiplied RGBA pixels.
class VLTextMask {
public:
    VLTextMask(int width, int height);

    // Adds a rendered glyph whose origin is at (penX, baseline); overlapping
    // glyphs keep the larger coverage.
    void add(FT_BitmapGlyph glyph, int penX, int baseline);
    static VLTextMask unionOf(const VLTextMask& a, const VLTextMask& b);
    // Moves the coverage by (dx, dy) pixels; what leaves the mask is lost.
    void shift(int dx, int dy);
    // Softens the mask with repeated box blurs of about amount / 2 pixels.
    void blur(float amount);
    // Paints colour (r, g, b) at coverage x alpha over the pixels, which
    // have the mask's size.
    void paint(unsigned char* pixels, float r, float g, float b, float alpha) const;

private:
    void boxBlurRows(int radius);
    void transpose();

    int width;
    int height;
    std::vector<uint8_t> coverage;
};

}  // namespace vela
