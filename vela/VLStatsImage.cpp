#include "VLStatsImage.h"

#include "platform/VLImage.h"
#include "platform/VLTextRenderer.h"

#include <string>
#include <vector>

namespace vela {

namespace {

constexpr int kImageWidth = 256;
constexpr int kImageHeight = static_cast<int>(kVLStatsCellHeight);
constexpr const char* kGlyphs = "./0123456789";
// A monospace face at this size advances one cell per character, so no
// glyph spills into its neighbour.
constexpr const char* kFontName = "DejaVu Sans Mono";
constexpr int kFontSize = 20;

}  // namespace

VLImage* vlCreateStatsImage()
{
    VLTextRenderer renderer;
    if (!renderer.init(kFontName, kFontSize)) {
        return nullptr;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(kImageWidth) * kImageHeight * 4, 0);
    const std::string glyphs = kGlyphs;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const std::string glyph(1, glyphs[i]);
        float width = 0;
        float height = 0;
        renderer.measure(glyph, 0, 0, &width, &height);
        // Centred in the cell, clear of its top and bottom rows: texture
        // lookups outside the strip clamp to the edge rows, which must stay
        // empty.
        const float top = (static_cast<float>(kImageHeight) - height) / 2;
        renderer.draw(glyph, static_cast<float>(i * kVLStatsCellWidth), top, kVLStatsCellWidth, height,
                      VLTextHAlign::kCenter, VLTextStyle(), pixels.data(), kImageWidth, kImageHeight);
    }
    // The renderer paints premultiplied white; raw image data is straight
    // alpha, where covered white ink is full white at the coverage's alpha.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i + 3] > 0) {
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        }
    }
    auto* image = new VLImage();
    if (!image->initWithImageData(pixels.data(), static_cast<int>(pixels.size()), VLImage::kFmtRawData, kImageWidth,
                                  kImageHeight)) {
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace vela
