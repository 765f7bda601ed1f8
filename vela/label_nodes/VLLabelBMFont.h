#pragma once

#include "label_nodes/VLLabelProtocol.h"
#include "sprite_nodes/VLSpriteBatchNode.h"
#include "textures/VLFontDefinition.h"

#include <string>
#include <vector>

namespace vela {

class VLBMFontConfiguration;
class VLSprite;

// The width that means "never break lines".
constexpr float kVLLabelAutomaticWidth = -1;

// Text drawn with a bitmap font (a .fnt file and its page image): each
// character with a glyph becomes a sprite child of this batch node, tagged
// with its index in the displayed text, so the whole label draws in one call
// and single characters can be animated (child with tag i is character i).
//
// Layout uses the font's line height, glyph offsets, advances and kerning.
// With a width above 0 the text breaks at white space before it overflows
// (or anywhere, with setLineBreakWithoutSpace); lines then align left,
// centre or right within the label. Characters without a glyph take no room.
// Sprites are kept when the text shrinks (invisible) and reused when it grows.
//
//     VLLabelBMFont* score = VLLabelBMFont::create("0", "fonts/digits.fnt");
//     score->setString("1250");
class VLLabelBMFont : public VLSpriteBatchNode, public VLLabelProtocol, public VLRGBAProtocol {
public:
    VLLabelBMFont();
    ~VLLabelBMFont() override;

    // Autoreleased; null when the font file or its page image cannot be loaded.
    static VLLabelBMFont* create();
    static VLLabelBMFont* create(const char* string, const char* fntFile, float width = kVLLabelAutomaticWidth,
                                 VLTextAlignment alignment = kVLTextAlignmentLeft,
                                 const VLPoint& imageOffset = VLPointZero);

    // Empties the shared cache of parsed fonts.
    static void purgeCachedData();

    // Without a font file the label has no glyphs.
    bool init() override;
    bool initWithString(const char* string, const char* fntFile, float width = kVLLabelAutomaticWidth,
                        VLTextAlignment alignment = kVLTextAlignmentLeft, const VLPoint& imageOffset = VLPointZero);

    // VLLabelProtocol; null is taken as the empty text.
    void setString(const char* newString) override;
    const char* getString() override { return initialStringUTF8.c_str(); }
    // needUpdateLabel false lays out the text as it is, without breaking or
    // aligning it (and without changing what getString returns).
    virtual void setString(const char* newString, bool needUpdateLabel);
    virtual void setString(const unsigned short* newString, bool needUpdateLabel);
    virtual void setCString(const char* label) { setString(label); }

    // Lays out the caller's text again: breaking, then alignment.
    virtual void updateLabel();
    virtual void setAlignment(VLTextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    // Changing the scale or anchor lays the text out again.
    using VLSpriteBatchNode::setScale;
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const VLPoint& point) override;

    // A font that cannot be loaded is logged and the current one kept.
    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return fntFile.c_str(); }
    VLBMFontConfiguration* getConfiguration() const { return configuration; }

    // The pair's kerning in pixels, 0 when the font has none.
    int kerningAmountForFirst(unsigned short first, unsigned short second) const;

    // Places a sprite for every glyph of the displayed text.
    void createFontChars();

    // VLRGBAProtocol. The cascade switches govern only setColor and
    // setOpacity; the label answers false to children asking whether it
    // cascades, so they keep their own colour when it is set directly.
    bool isOpacityModifyRGB() override { return opacityModifyRGB; }
    void setOpacityModifyRGB(bool value) override;
    uint8_t getOpacity() override { return realOpacity; }
    uint8_t getDisplayedOpacity() override { return displayedOpacity; }
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    bool isCascadeOpacityEnabled() override { return false; }
    void setCascadeOpacityEnabled(bool enabled) override { cascadeOpacityEnabled = enabled; }
    const vlColor3B& getColor() override { return realColor; }
    const vlColor3B& getDisplayedColor() override { return displayedColor; }
    void setColor(const vlColor3B& color) override;
    void updateDisplayedColor(const vlColor3B& parentColor) override;
    bool isCascadeColorEnabled() override { return false; }
    void setCascadeColorEnabled(bool enabled) override { cascadeColorEnabled = enabled; }

private:
    using Units = std::vector<unsigned short>;

    // The visible glyph sprite of character index, or null.
    VLSprite* glyphSprite(int index);
    VLSprite* makeGlyphSprite(int index, const VLRect& rect);
    // Inserts line breaks into the displayed text where lines overflow width.
    void breakLines();
    void alignLines();
    // Moves the glyphs of one line (tags firstTag on) for the alignment.
    void shiftLine(int firstTag, int length);
    void setDisplayedUnits(const Units& units);
    template <typename Fn>
    void forEachRGBAChild(Fn fn);

    Units string;         // as displayed, with the breaks the layout inserted
    Units initialString;  // as set by the caller
    std::string initialStringUTF8;
    std::string fntFile;
    VLTextAlignment alignment = kVLTextAlignmentCenter;
    float width = kVLLabelAutomaticWidth;
    VLBMFontConfiguration* configuration = nullptr;
    bool lineBreakWithoutSpaces = false;
    VLPoint imageOffset;

    uint8_t displayedOpacity = 255;
    uint8_t realOpacity = 255;
    vlColor3B displayedColor = vlWHITE;
    vlColor3B realColor = vlWHITE;
    bool cascadeColorEnabled = true;
    bool cascadeOpacityEnabled = true;
    bool opacityModifyRGB = false;
};

}  // namespace vela
