/*
 * Collects glyph bitmaps into one byte of coverage per pixel, reshapes that mask and blends a
 * colour through it onto RGBA pixels. Glyphs must be added before the mask is shifted or blurred,
 * since both rewrite the coverage in place. Painting leaves the mask unchanged, so one mask can be
 * painted repeatedly.
 */
#include "platform/VLTextRaster.h"

#include <algorithm>
#include <cmath>

namespace vela {

namespace {

constexpr int kBlurPasses = 3;

// Mono bitmaps pack eight pixels to a byte, leftmost in the highest bit: column 10 is byte 1, mask
// 0x20.
uint8_t glyphCoverage(const FT_Bitmap& bitmap, unsigned row, unsigned column)
{
    // The cast keeps the product signed; an unsigned row times a negative pitch would wrap.
    const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        return (line[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
    }
    return line[column];
}

}  // namespace

VLTextMask::VLTextMask(int width, int height)
    : width(width), height(height), coverage(static_cast<size_t>(width) * height, 0)
{}

void VLTextMask::add(FT_BitmapGlyph glyph, int penX, int baseline)
{
    const FT_Bitmap& bitmap = glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        return;
    }
    const int left = penX + glyph->left;
    // FreeType measures top upwards from the baseline while rows run down: baseline 20 and top 15
    // start the glyph at row 5.
    const int top = baseline - glyph->top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= height) {
            continue;
        }
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column);
            if (x >= 0 && x < width) {
                uint8_t& cell = coverage[static_cast<size_t>(y) * width + x];
                cell = std::max(cell, glyphCoverage(bitmap, row, column));
            }
        }
    }
}

// Both masks must have the same dimensions, because a's size drives the loop that indexes b.
VLTextMask VLTextMask::unionOf(const VLTextMask& a, const VLTextMask& b)
{
    VLTextMask out = a;
    for (size_t i = 0; i < out.coverage.size(); ++i) {
        out.coverage[i] = std::max(a.coverage[i], b.coverage[i]);
    }
    return out;
}

void VLTextMask::shift(int dx, int dy)
{
    // A separate zeroed buffer keeps unread source pixels intact and leaves uncovered areas empty.
    // With dx = 2, column 5 takes column 3.
    std::vector<uint8_t> moved(coverage.size(), 0);
    for (int y = 0; y < height; ++y) {
        const int sourceY = y - dy;
        if (sourceY < 0 || sourceY >= height) {
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int sourceX = x - dx;
            if (sourceX >= 0 && sourceX < width) {
                moved[static_cast<size_t>(y) * width + x] = coverage[static_cast<size_t>(sourceY) * width + sourceX];
            }
        }
    }
    coverage.swap(moved);
}

void VLTextMask::blur(float amount)
{
    // Amounts below 1 round to radius 0 and change nothing; 3 gives radius 2.
    const int radius = static_cast<int>(std::lround(amount / 2));
    if (radius <= 0 || coverage.empty()) {
        return;
    }
    // Three box passes each way approximate a Gaussian.
    for (int axis = 0; axis < 2; ++axis) {
        for (int pass = 0; pass < kBlurPasses; ++pass) {
            boxBlurRows(radius);
        }
        // Turning the mask lets the row blur handle columns too; the second turn restores the
        // original width and height.
        transpose();
    }
}

// Keeps a running sum, so the cost per pixel doesn't grow with the radius. Pixels outside the row
// count as 0, which fades the edges. With radius 1, the row 0, 255, 0 becomes 85, 85, 85.
void VLTextMask::boxBlurRows(int radius)
{
    std::vector<uint8_t> row(width);
    const int window = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        uint8_t* line = &coverage[static_cast<size_t>(y) * width];
        // The window still needs original values to the left of x after line has been overwritten
        // there.
        std::copy(line, line + width, row.begin());
        auto at = [&](int x) { return x >= 0 && x < width ? row[x] : 0; };
        int sum = 0;
        for (int x = -radius; x <= radius; ++x) {
            sum += at(x);
        }
        for (int x = 0; x < width; ++x) {
            line[x] = static_cast<uint8_t>((sum + window / 2) / window);
            sum += at(x + radius + 1) - at(x - radius);
        }
    }
}

void VLTextMask::transpose()
{
    std::vector<uint8_t> turned(coverage.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            turned[static_cast<size_t>(x) * height + y] = coverage[static_cast<size_t>(y) * width + x];
        }
    }
    coverage.swap(turned);
    std::swap(width, height);
}

// Source-over blending with premultiplied colour. Only the colour is clamped, so alpha must
// already lie in 0..1. Full coverage at alpha 0.5 with colour 1 turns a channel of 100 into 178.
void VLTextMask::paint(unsigned char* pixels, float r, float g, float b, float alpha) const
{
    const float colour[3] = {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f)};
    for (size_t i = 0; i < coverage.size(); ++i) {
        const float a = coverage[i] / 255.0f * alpha;
        if (a <= 0) {
            continue;
        }
        unsigned char* p = pixels + i * 4;
        for (int c = 0; c < 3; ++c) {
            p[c] = static_cast<unsigned char>(std::lround(colour[c] * a * 255.0f + p[c] * (1 - a)));
        }
        p[3] = static_cast<unsigned char>(std::lround(a * 255.0f + p[3] * (1 - a)));
    }
}

}  // namespace vela
