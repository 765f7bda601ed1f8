/*
 * Draws a fixed range of characters in one font and size, plus a list of pictures, into one
 * texture and shares the result among callers that ask for the same key. The shared method looks
 * in the registry and otherwise builds an atlas: init measures the font, collects one cell per
 * glyph and then one per picture, places them all, paints them on a sheet and makes the texture
 * from it. Cell order ties these steps together, as cell i belongs to glyph i and the pictures
 * follow. The registry holds bare pointers, so the destructor takes its atlas out.
 */
#include "label_nodes/VLGlyphAtlas.h"

#include "platform/VLCommon.h"
#include "platform/VLImage.h"
#include "platform/VLTextRenderer.h"
#include "textures/VLContentScale.h"
#include "textures/VLTexture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace vela {

namespace {

// Counted in cells of the widest size, so rows of narrower cells hold more.
constexpr int kGlyphsPerRow = 16;

// A place for one cell in the texture.
struct Cell {
    int width;
    int height;
    int left = 0;
    int top = 0;
};

// Rows of cells left to right, each row as high as its highest cell; the
// texture's size once every cell has its place.
void placeCells(std::vector<Cell>& cells, int rowWidth, int* width, int* height)
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    *width = 0;
    for (Cell& cell : cells) {
        // The test for x > 0 keeps a cell wider than the row from opening an empty row. With a row
        // width of 100, cells of 60x10, 50x20 and 30x12 land at (0,0), (0,10) and (50,10), and the
        // texture is 80 by 30.
        if (x > 0 && x + cell.width > rowWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cell.left = x;
        cell.top = y;
        x += cell.width;
        rowHeight = std::max(rowHeight, cell.height);
        *width = std::max(*width, x);
    }
    *height = y + rowHeight;
}

// Premultiplied RGBA pixels, rows top down.
struct Pixels {
    int width;
    int height;
    std::vector<unsigned char> bytes;

    // Zeroed bytes are transparent pixels. Widening to size_t before multiplying keeps the product
    // out of int range limits.
    Pixels(int width, int height) : width(width), height(height), bytes(size_t(width) * height * 4, 0) {}
    unsigned char* at(int x, int y) { return &bytes[(size_t(y) * width + x) * 4]; }
};

// The glyph drawn white, its pen at the padding, its line's top at the
// padding; the rows just above and below the line repeat its first and
// last, as a text's own texture clamps there. Which columns hold ink.
std::vector<bool> drawGlyph(VLTextRenderer& renderer, char c, int padding, int lineHeight, Pixels& cell)
{
    VLTextStyle white;
    renderer.draw(std::string(1, c), static_cast<float>(padding), static_cast<float>(padding),
                  static_cast<float>(cell.width), static_cast<float>(lineHeight), VLTextHAlign::kLeft, white,
                  cell.bytes.data(), cell.width, cell.height);
    const size_t row = size_t(cell.width) * 4;
    // The padding must be at least 1 and the cell lineHeight + 2 * padding high, or these rows
    // fall outside it. With padding 8 and line height 28, row 8 is copied to row 7 and row 35 to
    // row 36.
    std::memcpy(cell.at(0, padding - 1), cell.at(0, padding), row);
    std::memcpy(cell.at(0, padding + lineHeight), cell.at(0, padding + lineHeight - 1), row);
    std::vector<bool> inked(static_cast<size_t>(cell.width), false);
    // The repeated rows are skipped, since they cannot add a column that the line itself does not
    // have.
    for (int y = padding; y < padding + lineHeight; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            inked[static_cast<size_t>(x)] = inked[static_cast<size_t>(x)] || cell.at(x, y)[3] != 0;
        }
    }
    return inked;
}

void copyInto(Pixels& to, int left, int top, Pixels& from)
{
    for (int y = 0; y < from.height; ++y) {
        // Rows overwrite what is there, without blending or clipping, so the target area must lie
        // inside the sheet; placeCells sizes it that way.
        std::memcpy(to.at(left, top + y), from.at(0, y), size_t(from.width) * 4);
    }
}

// The image premultiplied, with its edge pixels repeated one pixel round it.
Pixels extrudedPicture(VLImage* image)
{
    const int width = image->getWidth();
    const int height = image->getHeight();
    Pixels out(width + 2, height + 2);
    const unsigned char* source = image->pixels();
    const bool premultiplied = image->isPremultipliedAlpha();
    for (int y = 0; y < out.height; ++y) {
        // Clamping makes the border: for a height of 3, output rows 0 to 4 read source rows 0, 0,
        // 1, 2, 2.
        const int sy = std::clamp(y - 1, 0, height - 1);
        for (int x = 0; x < out.width; ++x) {
            const unsigned char* p = source + (size_t(sy) * width + std::clamp(x - 1, 0, width - 1)) * 4;
            unsigned char* q = out.at(x, y);
            const int alpha = p[3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value: colour 100 with alpha 129 gives 13027 /
                // 255 = 51, where plain division would give 50.
                q[c] = premultiplied ? p[c] : static_cast<unsigned char>((p[c] * alpha + 127) / 255);
            }
            q[3] = p[3];
        }
    }
    return out;
}

// An image that takes premultiplied pixels as they are.
class PremultipliedImage : public VLImage {
public:
    explicit PremultipliedImage(Pixels& pixels)
    {
        // The pixels are copied, so the image does not depend on the sheet afterwards.
        auto bytes = std::make_unique<unsigned char[]>(pixels.bytes.size());
        std::memcpy(bytes.get(), pixels.bytes.data(), pixels.bytes.size());
        adopt(std::move(bytes), pixels.width, pixels.height, true);
    }
};

}  // namespace

std::map<VLGlyphAtlas::Key, VLGlyphAtlas*>& VLGlyphAtlas::registry()
{
    static std::map<Key, VLGlyphAtlas*> atlases;
    return atlases;
}

VLGlyphAtlas* VLGlyphAtlas::shared(const std::string& fontName, int pixelSize, const std::vector<std::string>& pictures)
{
    Key key{fontName, pixelSize, pictures};
    auto found = registry().find(key);
    if (found != registry().end()) {
        // No reference is added for the caller, and a new atlas is autoreleased below, so whoever
        // keeps the result must retain it.
        return found->second;
    }
    auto* atlas = new VLGlyphAtlas();
    if (!atlas->init(fontName, pixelSize, pictures)) {
        atlas->release();
        return nullptr;
    }
    atlas->key = std::move(key);
    atlas->registered = true;
    // The local key has been moved from, so the atlas's own copy names the entry; the destructor
    // erases by that same copy.
    registry()[atlas->key] = atlas;
    atlas->autorelease();
    return atlas;
}

VLGlyphAtlas::~VLGlyphAtlas()
{
    if (registered) {
        registry().erase(key);
    }
    vlReleaseNull(texture);
}

bool VLGlyphAtlas::init(const std::string& fontName, int pixelSize, const std::vector<std::string>& files)
{
    VL_RETURN_FALSE_IF(pixelSize <= 0 || pixelSize > kMaxPixelSize, "glyph atlas of %d pixels refused, at most %d",
                       pixelSize, kMaxPixelSize);
    VLTextRenderer renderer;
    if (!renderer.init(fontName.c_str(), pixelSize)) {
        return false;
    }
    float measuredWidth = 0;
    float measuredHeight = 0;
    renderer.measure("0", 0, 0, &measuredWidth, &measuredHeight);
    lineHeight = static_cast<int>(measuredHeight);
    // A size of 24 gives 8, and the smallest size still gives 2, enough for the repeated rows in
    // drawGlyph.
    padding = pixelSize / 4 + 2;

    std::vector<Cell> cells;
    // The last glyph must stay below the largest char value, or the counter could not pass it and
    // end the loop.
    for (char c = kFirstGlyph; c <= kLastGlyph; ++c) {
        Glyph glyph;
        glyph.advance = renderer.advance(static_cast<char32_t>(c));
        // An advance of 13.4 with padding 8 gives 13 + 16 = 29; a negative advance counts as 0.
        glyph.width = std::max(0, static_cast<int>(std::lround(glyph.advance))) + 2 * padding;
        glyphs.push_back(glyph);
        cells.push_back({glyph.width, lineHeight + 2 * padding});
    }
    std::vector<std::string> held;
    std::vector<Pixels> images;
    for (const std::string& file : files) {
        VLImage* image = new VLImage();
        if (image->initWithImageFile(file.c_str(), VLImage::kFmtUnKnown)) {
            // A picture that cannot be loaded does not fail the atlas. Names and images are
            // appended together, so held[i] names images[i] even after one is left out.
            held.push_back(file);
            images.push_back(extrudedPicture(image));
            cells.push_back({images.back().width, images.back().height});
        } else {
            VLLog("glyph atlas: picture %s left out", file.c_str());
        }
        image->release();
    }
    // Dereferencing the result needs at least one cell, which the glyph loop supplies.
    const int widest = std::max_element(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
                           return a.width < b.width;
                       })->width;
    int width = 0;
    int height = 0;
    placeCells(cells, kGlyphsPerRow * widest, &width, &height);

    Pixels sheet(width, height);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& glyph = glyphs[i];
        glyph.left = cells[i].left;
        glyph.top = cells[i].top;
        // Each glyph gets its own blank buffer, so its ink columns are found without its
        // neighbours on the sheet.
        Pixels cell(cells[i].width, cells[i].height);
        glyph.inkedColumns = drawGlyph(renderer, static_cast<char>(kFirstGlyph + i), padding, lineHeight, cell);
        glyph.inked = std::find(glyph.inkedColumns.begin(), glyph.inkedColumns.end(), true) != glyph.inkedColumns.end();
        copyInto(sheet, glyph.left, glyph.top, cell);
    }
    const float scale = vlContentScaleFactor();
    for (size_t i = 0; i < images.size(); ++i) {
        const Cell& cell = cells[glyphs.size() + i];
        copyInto(sheet, cell.left, cell.top, images[i]);
        // The added 1 and subtracted 2 cut off the repeated border, and the scale turns pixels
        // into points: a cell at left 33 and 66 wide, at scale 2, gives x 17 and width 32. Glyph
        // positions stay in pixels.
        pictures[held[i]] = VLRect((cell.left + 1) / scale, (cell.top + 1) / scale, (cell.width - 2) / scale,
                                   (cell.height - 2) / scale);
    }
    auto* image = new PremultipliedImage(sheet);
    texture = new VLTexture2D();
    const bool made = texture->initWithImage(image);
    image->release();
    // The texture object is left in place on failure; shared then releases the atlas, whose
    // destructor releases the texture.
    VL_RETURN_FALSE_IF(!made, "glyph atlas %d x %d: no texture", width, height);
    return true;
}

const VLGlyphAtlas::Glyph* VLGlyphAtlas::glyph(char c) const
{
    if (c < kFirstGlyph || c > kLastGlyph) {
        return nullptr;
    }
    // Glyphs were appended in character order, so the distance from the first one is the index.
    return &glyphs[static_cast<size_t>(c - kFirstGlyph)];
}

bool VLGlyphAtlas::pictureRect(const std::string& file, VLRect* rect) const
{
    // The name must be spelt as it was passed to shared. The rectangle is untouched when the
    // picture is unknown or was left out.
    auto found = pictures.find(file);
    if (found == pictures.end()) {
        return false;
    }
    *rect = found->second;
    return true;
}

}  // namespace vela
