#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vela {

class VLTexture2D;

// One texture holding the printable ASCII glyphs of a platform font at one
// pixel size, white and premultiplied, each cell a glyph as a one-line text
// draws it (its pen at a whole pixel, padded on every side, the line's
// first and last rows repeated above and below it), and beside
// them the pictures of a few image files, their edge pixels repeated round
// them so that they sample as a texture of their own does. Labels of the
// font (VLGlyphLabel) and sprites of the pictures share the texture, so
// the frame's quad batch draws them together in one call.
//
// Atlases are shared by font, size and pictures while anything holds one:
// the first user makes it, the last one's release ends it. Main (GL)
// thread only.
//
//     VLGlyphAtlas* digits = VLGlyphAtlas::shared("Helvetica", 16, {"panel.png"});
//     VLRect panel;
//     digits->pictureRect("panel.png", &panel);  // in points, for a sprite
class VLGlyphAtlas : public VLObject {
public:
    // Sizes above this are drawn by labels of their own texture.
    static constexpr int kMaxPixelSize = 64;
    static constexpr char kFirstGlyph = ' ';
    static constexpr char kLastGlyph = '~';

    struct Glyph {
        int left = 0;  // the cell's top-left corner in the texture, pixels
        int top = 0;
        int width = 0;  // the rounded advance and twice the padding
        float advance = 0;
        bool inked = false;
        std::vector<bool> inkedColumns;  // of the cell, left to right
    };

    // Autoreleased, made or shared; null (and a log line) when the size is
    // out of range or the font cannot render. A picture that cannot be read
    // is left out (a log line).
    static VLGlyphAtlas* shared(const std::string& fontName, int pixelSize,
                                const std::vector<std::string>& pictures = {});
    ~VLGlyphAtlas() override;

    VLTexture2D* getTexture() const { return texture; }
    // Null for a character outside the printable ASCII range.
    const Glyph* glyph(char c) const;
    // Cells reach this far past the pen's box on every side, pixels.
    int getPadding() const { return padding; }
    // The height of a line (the box a one-line text draws in), pixels.
    int getLineHeight() const { return lineHeight; }
    // The picture's place in the texture in points; false when it is not one of the atlas's.
    bool pictureRect(const std::string& file, VLRect* rect) const;

private:
    using Key = std::tuple<std::string, int, std::vector<std::string>>;
    VLGlyphAtlas() = default;
    bool init(const std::string& fontName, int pixelSize, const std::vector<std::string>& pictures);
    static std::map<Key, VLGlyphAtlas*>& registry();

    Key key;
    bool registered = false;
    VLTexture2D* texture = nullptr;  // retained
    std::vector<Glyph> glyphs;       // from kFirstGlyph on
    std::map<std::string, VLRect> pictures;
    int padding = 0;
    int lineHeight = 0;
};

}  // namespace vela
