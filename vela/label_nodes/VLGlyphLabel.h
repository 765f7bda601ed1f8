#pragma once

#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLTypes.h"
#include "label_nodes/VLGlyphAtlas.h"
#include "label_nodes/VLLabelProtocol.h"

#include <string>
#include <vector>

namespace vela {

class VLTexture2D;

// A one-line label drawn from a shared glyph atlas (VLGlyphAtlas): a quad
// a character, cut to the text's box, handed to the frame's quad batch, so
// that many labels of one font and size cost one draw call. What it shows
// matches a one-line VLLabelTTF of that font and size without stroke or
// shadow pixel for pixel, its box too (the anchor is its centre), but where
// the ink of two glyphs meets within a pixel: there the glyphs, sampled one
// by one, cover each other a little less than their union sampled at once.
// Only printable ASCII shows, other characters take no room. Colour and
// opacity tint the white glyphs.
//
//     VLGlyphLabel* count = VLGlyphLabel::create("120", "Helvetica", 16);
//     count->setColor(vlBLACK);
//     panel->addChild(count);
class VLGlyphLabel : public VLNodeRGBA, public VLLabelProtocol {
public:
    // Autoreleased; null when the atlas cannot be made (see VLGlyphAtlas).
    static VLGlyphLabel* create(const char* string, const char* fontName, float fontSize,
                                const std::vector<std::string>& atlasPictures = {});
    ~VLGlyphLabel() override;

    using VLNodeRGBA::init;
    bool init(const char* string, const char* fontName, float fontSize, const std::vector<std::string>& atlasPictures);

    // VLLabelProtocol; null is taken as the empty text.
    void setString(const char* label) override;
    const char* getString() override { return string.c_str(); }

    void draw() override;

    void setColor(const vlColor3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const vlColor3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    VLGlyphAtlas* getAtlas() const { return atlas; }
    VLTexture2D* getTexture() const;
    // The text's quads in the label's space, one an inked character.
    const std::vector<vlV3F_C4B_T2F_Quad>& getQuads() const { return quads; }

private:
    void layOut();
    // The glyph's quads over the box's x from placeLeft to placeRight, its
    // cell starting at cellLeft (pixels).
    void appendGlyph(const VLGlyphAtlas::Glyph& glyph, float cellLeft, float placeLeft, float placeRight,
                     float boxWidth);
    void updateColors();

    VLGlyphAtlas* atlas = nullptr;  // retained
    std::string string;
    std::vector<vlV3F_C4B_T2F_Quad> quads;
    vlV3F_C4B_T2F_Quad box{};  // the text's box, for clipping
};

}  // namespace vela
