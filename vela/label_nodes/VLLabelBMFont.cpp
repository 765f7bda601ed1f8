/*
 * Shows text in a bitmap font, with one child sprite a glyph, optional line breaking and
 * alignment. The text is converted to UTF-16 and kept as initialString, and updateLabel derives
 * from it the displayed string, which may hold added line feeds. Each glyph sprite's tag is its
 * character's index in the displayed string, and breaking and aligning find the sprites through
 * that tag. Layout thus goes in a fixed order: place the glyphs, break lines by their positions,
 * place them again, then shift the lines. Sprites are hidden and reused from text to text, not
 * removed.
 */
#include "label_nodes/VLLabelBMFont.h"

#include "cocoa/VLArray.h"
#include "label_nodes/VLBMFontConfiguration.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "support/VLUTF8.h"
#include "textures/VLContentScale.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <cstring>

namespace vela {

namespace {

uint8_t modulate(uint8_t own, uint8_t parent)
{
    // 128 under a parent of 128 gives 64 (64.25 truncated); a parent of 255 leaves the own value
    // unchanged.
    return static_cast<uint8_t>(parent * own / 255.0);
}

// The page image of a loaded font, or null (logged).
VLTexture2D* pageTexture(VLBMFontConfiguration* font, const char* fntFile)
{
    VLTexture2D* texture = VLTextureCache::sharedTextureCache()->addImage(font->atlasName.c_str());
    VL_RETURN_NULL_IF(texture == nullptr, "font %s: cannot load its page image \"%s\"", fntFile,
                      font->atlasName.c_str());
    return texture;
}

}  // namespace

VLLabelBMFont::VLLabelBMFont() = default;

VLLabelBMFont::~VLLabelBMFont()
{
    vlReleaseNull(configuration);
}

VLLabelBMFont* VLLabelBMFont::create()
{
    // Without a font the label has no configuration and shows nothing, but it keeps its text,
    // which appears once setFntFile loads one.
    return create(nullptr, nullptr);
}

VLLabelBMFont* VLLabelBMFont::create(const char* string, const char* fntFile, float width, VLTextAlignment alignment,
                                     const VLPoint& imageOffset)
{
    VLLabelBMFont* label = new VLLabelBMFont();
    return vlAutoreleasedIfInit(label, label->initWithString(string, fntFile, width, alignment, imageOffset));
}

void VLLabelBMFont::purgeCachedData()
{
    // Labels retain their own configuration, so those already made keep theirs.
    FNTConfigRemoveCache();
}

bool VLLabelBMFont::init()
{
    return initWithString(nullptr, nullptr, kVLLabelAutomaticWidth, kVLTextAlignmentLeft, VLPointZero);
}

bool VLLabelBMFont::initWithString(const char* text, const char* file, float lineWidth, VLTextAlignment align,
                                   const VLPoint& offset)
{
    VLTexture2D* texture = nullptr;
    if (file != nullptr) {
        VLBMFontConfiguration* font = FNTConfigLoadFile(file);
        VL_RETURN_FALSE_IF(font == nullptr, "cannot load the font %s", file);
        texture = pageTexture(font, file);
        if (texture == nullptr) {
            return false;
        }
        vlSetRetained(configuration, font);
        fntFile = file;
    } else {
        // Stands in when no font is given, because the batch node is set up with a texture and its
        // premultiplied flag is read below.
        texture = new VLTexture2D();
        texture->autorelease();
    }
    const char* source = text != nullptr ? text : "";
    // The byte count is enough for the sprites of the text as given: no UTF-8 character has fewer
    // bytes than UTF-16 units.
    if (!VLSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(std::strlen(source)))) {
        return false;
    }
    width = lineWidth;
    alignment = align;
    // Colour, opacity, opacityModifyRGB and imageOffset all have to be set before setString at the
    // end, since the glyph sprites it makes copy or use them.
    displayedOpacity = realOpacity = 255;
    displayedColor = realColor = vlWHITE;
    cascadeOpacityEnabled = cascadeColorEnabled = true;
    setContentSize(VLSizeZero);
    opacityModifyRGB = getTexture()->hasPremultipliedAlpha();
    // Calls the base class directly, because this class's override would lay out the label before
    // its text is set.
    VLSpriteBatchNode::setAnchorPoint(vlp(0.5f, 0.5f));
    imageOffset = offset;
    setString(source, true);
    return true;
}

void VLLabelBMFont::setString(const char* newString)
{
    setString(newString, true);
}

// With needUpdateLabel the text becomes the source that later layouts start from. Without it the
// text is only displayed, unbroken and unaligned, and the next updateLabel brings the source text
// back.
void VLLabelBMFont::setString(const char* newString, bool needUpdateLabel)
{
    const char* source = newString != nullptr ? newString : "";
    if (needUpdateLabel) {
        initialStringUTF8 = source;
    }
    unsigned short* units = vl_utf8_to_utf16(source);
    if (units == nullptr) {
        // The text itself stays out of the log: it may be anything.
        VLLog("VLLabelBMFont: text is not UTF-8, nothing shown");
    }
    // Null units are taken as an empty text, so after a failed conversion the label is cleared and
    // does not go on showing the old one.
    setString(units, needUpdateLabel);
    // The overload has copied the units, and the converted buffer belongs to this method.
    delete[] units;
}

void VLLabelBMFont::setString(const unsigned short* newString, bool needUpdateLabel)
{
    Units units;
    if (newString != nullptr) {
        units.assign(newString, newString + vl_wcslen(newString));
    }
    if (needUpdateLabel) {
        initialString = std::move(units);
        updateLabel();
    } else {
        setDisplayedUnits(units);
    }
}

// Replaces the displayed text and places its glyphs. All sprites are hidden first and
// createFontChars shows again those it needs: going from "ABCD" to "AB", sprites 2 and 3 stay as
// hidden children, ready for a longer text.
void VLLabelBMFont::setDisplayedUnits(const Units& units)
{
    string = units;
    if (VLArray* kids = getChildren()) {
        for (VLObject* child : *kids) {
            static_cast<VLNode*>(child)->setVisible(false);
        }
    }
    createFontChars();
}

void VLLabelBMFont::updateLabel()
{
    // Starts from the source text each time, so line feeds added for an earlier width, scale or
    // font are gone. It also gives breakLines the glyph positions it measures.
    setDisplayedUnits(initialString);
    if (width > 0) {
        breakLines();
    }
    // Comes last, since breaking places every glyph anew. Left alignment is how the glyphs are
    // laid out already.
    if (alignment != kVLTextAlignmentLeft) {
        alignLines();
    }
}

void VLLabelBMFont::setAlignment(VLTextAlignment value)
{
    alignment = value;
    updateLabel();
}

void VLLabelBMFont::setWidth(float value)
{
    width = value;
    updateLabel();
}

void VLLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    lineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

// The width limit applies to the scaled text, so a new scale can move the line breaks: at scale 2
// a word 60 wide counts as 120. The base class stores the scale first because breakLines reads it
// back.
void VLLabelBMFont::setScale(float scale)
{
    VLSpriteBatchNode::setScale(scale);
    updateLabel();
}

void VLLabelBMFont::setScaleX(float scaleX)
{
    VLSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void VLLabelBMFont::setScaleY(float scaleY)
{
    VLSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void VLLabelBMFont::setAnchorPoint(const VLPoint& point)
{
    if (!point.equals(getAnchorPoint())) {
        VLSpriteBatchNode::setAnchorPoint(point);
        updateLabel();
    }
}

void VLLabelBMFont::setFntFile(const char* file)
{
    if (file == nullptr || fntFile == file) {
        return;
    }
    // The font and its page are both loaded before anything changes, so a failure of either leaves
    // the label with its current pair.
    VLBMFontConfiguration* font = FNTConfigLoadFile(file);
    VL_RETURN_IF(font == nullptr, , "cannot load the font %s, the current font is kept", file);
    VLTexture2D* texture = pageTexture(font, file);
    if (texture == nullptr) {
        return;
    }
    vlSetRetained(configuration, font);
    fntFile = file;
    setTexture(texture);
    // Breaks and alignment depend on the glyph sizes: lay out from scratch.
    updateLabel();
}

int VLLabelBMFont::kerningAmountForFirst(unsigned short first, unsigned short second) const
{
    return configuration != nullptr ? configuration->kerningAmount(first, second) : 0;
}

VLSprite* VLLabelBMFont::glyphSprite(int index)
{
    auto* sprite = dynamic_cast<VLSprite*>(getChildByTag(index));
    // A hidden sprite is left over from an earlier text and counts as no glyph, as do line feeds
    // and characters the font lacks.
    return sprite != nullptr && sprite->isVisible() ? sprite : nullptr;
}

// Makes the sprite for one character index, used as both z-order and tag, and gives it the label's
// current colour and opacity. Returns null when the batch did not take it.
VLSprite* VLLabelBMFont::makeGlyphSprite(int index, const VLRect& rect)
{
    VLSprite* sprite = new VLSprite();
    sprite->initWithTexture(getTexture(), rect);
    addChild(sprite, index, index);
    // The batch node refuses a sprite its atlas cannot hold.
    const bool added = sprite->getParent() == this;
    // Gives up the reference from new; an added sprite lives on through its parent. The parent is
    // read before this, because a refused sprite may be destroyed here.
    sprite->release();
    if (!added) {
        return nullptr;
    }
    sprite->setOpacityModifyRGB(opacityModifyRGB);
    // Colour first: with opacity modifying RGB the opacity changes the colour.
    sprite->updateDisplayedColor(displayedColor);
    sprite->updateDisplayedOpacity(displayedOpacity);
    return sprite;
}

// Places a sprite for every glyph the font's layout returns, converting its pixels to points.
// Characters without a placement get no sprite, so indices may have gaps.
void VLLabelBMFont::createFontChars()
{
    if (string.empty() || configuration == nullptr) {
        setContentSize(VLSizeZero);
        return;
    }
    const float scale = vlContentScaleFactor();
    const VLBMTextLayout layout = configuration->layoutText(string.data(), string.size());
    for (const VLBMGlyphPlacement& placed : layout.glyphs) {
        const VLRect& source = placed.glyph->rect;
        VLRect rect(source.origin.x / scale + imageOffset.x, source.origin.y / scale + imageOffset.y,
                    source.size.width / scale, source.size.height / scale);
        // Sprites are looked up directly and not through glyphSprite, which would pass over the
        // hidden ones meant for reuse.
        VLSprite* sprite = dynamic_cast<VLSprite*>(getChildByTag(placed.index));
        if (sprite != nullptr) {
            sprite->setVisible(true);
        } else if ((sprite = makeGlyphSprite(placed.index, rect)) == nullptr) {
            // One refused glyph leaves a gap, and the others keep their places.
            continue;
        }
        // Needed for reused sprites, which still show the glyph that an earlier text had at this
        // index.
        sprite->setTextureRect(rect, false, rect.size);
        sprite->setPosition(vlp(placed.centre.x / scale, placed.centre.y / scale));
    }
    setContentSize(VLSize(layout.size.width / scale, layout.size.height / scale));
}

// Builds a copy of the text with line feeds where a line would pass the width. Finished words go
// to output while word collects the current one. Positions come from the layout before breaking
// and are not updated in the loop, so each line is measured from its own lineStart. With glyphs 10
// wide and a width of 50, "abc defg" passes the limit at "e" (right edge 60), and "defg" moves to
// a second line.
void VLLabelBMFont::breakLines()
{
    const float scaleX = getScaleX();
    Units output;
    Units word;
    bool wordStarted = false;
    bool lineStarted = false;
    float wordStart = -1;
    float lineStart = -1;
    const auto endWord = [&](Units* into) {
        into->insert(into->end(), word.begin(), word.end());
        word.clear();
    };

    for (size_t i = 0; i < string.size(); ++i) {
        const unsigned short c = string[i];
        if (c == VLBMFontConfiguration::kLineFeed) {
            // A line feed of the text ends the line itself, and white space before it is dropped
            // so that it does not count in alignment.
            vl_utf8_trim_ws(&word);
            word.push_back(VLBMFontConfiguration::kLineFeed);
            endWord(&output);
            wordStarted = lineStarted = false;
            wordStart = lineStart = -1;
            continue;
        }
        VLSprite* glyph = glyphSprite(static_cast<int>(i));
        if (glyph == nullptr) {
            // No glyph, no room; white space still ends the word.
            word.push_back(c);
            if (isspace_unicode(c)) {
                endWord(&output);
                wordStarted = false;
                wordStart = -1;
            }
            continue;
        }
        // Half the scaled width when the anchor is at the centre: 10 wide at scale 2 gives 10.
        const float halfWidth = glyph->getContentSize().width * scaleX * glyph->getAnchorPoint().x;
        const float left = glyph->getPositionX() * scaleX - halfWidth;
        const float right = glyph->getPositionX() * scaleX + halfWidth;
        if (!wordStarted) {
            wordStart = left;
            wordStarted = true;
        }
        const bool startsLine = !lineStarted;
        if (!lineStarted) {
            // Taken from the word and not from this glyph: after a break, the word moved down
            // began some glyphs earlier. In the example "f" sets lineStart to 40, the left of "d".
            lineStart = wordStart;
            lineStarted = true;
        }
        // White space is added without the width test, so a space hanging over the end causes no
        // break.
        if (isspace_unicode(c)) {
            word.push_back(c);
            endWord(&output);
            wordStarted = false;
            wordStart = -1;
            continue;
        }
        if (right - lineStart > width) {
            if (!lineBreakWithoutSpaces) {
                // The word being built moves to the next line.
                word.push_back(c);
                // Output of spaces alone is cleared, so the label does not begin with a blank
                // line.
                if (vl_utf8_find_last_not_char(output, ' ') != -1) {
                    vl_utf8_trim_ws(&output);
                } else {
                    output.clear();
                }
                // With nothing before it the word has no line to leave, so it stays whole and runs
                // over the width.
                if (!output.empty()) {
                    output.push_back(VLBMFontConfiguration::kLineFeed);
                }
                lineStarted = false;
                lineStart = -1;
                continue;
            }
            // Break before this glyph, unless it already starts its line
            // (a glyph wider than the width stays on a line of its own).
            if (!startsLine) {
                vl_utf8_trim_ws(&word);
                word.push_back(VLBMFontConfiguration::kLineFeed);
                endWord(&output);
                // Measuring starts again at this glyph. With a width of 25 and glyphs 10 wide,
                // "abcd" breaks before "c" (right edge 30); from 20 on, "d" ends at 20 and fits.
                wordStart = lineStart = left;
            }
        }
        word.push_back(c);
    }
    // The last word has no white space after it to end it.
    endWord(&output);
    // Added line feeds shift the indices behind them, so the glyphs are placed again and the tags
    // match the new string.
    setDisplayedUnits(output);
}

void VLLabelBMFont::alignLines()
{
    const int length = static_cast<int>(string.size());
    int lineFirst = 0;
    // Runs one past the end, so that the last line is closed like the others. For "ab\ncd" it
    // shifts two characters from 0 at p = 2 and two from 3 at p = 5; empty lines are skipped.
    for (int p = 0; p <= length; ++p) {
        if (p < length && string[p] != VLBMFontConfiguration::kLineFeed) {
            continue;
        }
        if (p > lineFirst) {
            shiftLine(lineFirst, p - lineFirst);
        }
        lineFirst = p + 1;
    }
}

void VLLabelBMFont::shiftLine(int firstTag, int length)
{
    VLSprite* last = glyphSprite(firstTag + length - 1);
    if (last == nullptr) {
        return;  // the line ends in a character without a glyph: left as laid out
    }
    // Sprites are positioned by their centres, so this is the right edge of the last glyph. At 60
    // in a label 100 wide, centring shifts the line by 20 and right alignment by 40.
    const float lineWidth = last->getPositionX() + last->getContentSize().width / 2;
    const float labelWidth = getContentSize().width;
    float shift = 0;
    if (alignment == kVLTextAlignmentCenter) {
        shift = labelWidth / 2 - lineWidth / 2;
    } else if (alignment == kVLTextAlignmentRight) {
        shift = labelWidth - lineWidth;
    }
    if (shift == 0) {
        return;
    }
    for (int k = 0; k < length; ++k) {
        // Characters without a glyph inside the line are passed over.
        if (VLSprite* glyph = glyphSprite(firstTag + k)) {
            glyph->setPosition(vlp(glyph->getPositionX() + shift, glyph->getPositionY()));
        }
    }
}

template <typename Fn>
void VLLabelBMFont::forEachRGBAChild(Fn fn)
{
    // Hidden sprites are included on purpose of reuse: createFontChars shows them again without
    // setting their colour or opacity.
    if (VLArray* kids = getChildren()) {
        for (VLObject* child : *kids) {
            if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(child)) {
                fn(rgba);
            }
        }
    }
}

void VLLabelBMFont::setOpacityModifyRGB(bool value)
{
    opacityModifyRGB = value;
    forEachRGBAChild([value](VLRGBAProtocol* child) { child->setOpacityModifyRGB(value); });
}

void VLLabelBMFont::setOpacity(uint8_t opacity)
{
    displayedOpacity = realOpacity = opacity;
    if (cascadeOpacityEnabled) {
        auto* parent = dynamic_cast<VLRGBAProtocol*>(getParent());
        // A parent that does not cascade counts as 255, which leaves the label's own opacity
        // unchanged. setColor does the same with white.
        updateDisplayedOpacity(parent != nullptr && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity()
                                                                                      : 255);
    }
}

void VLLabelBMFont::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // Computed from realOpacity each time, so repeated calls do not darken the label further: 200
    // under a parent of 128 gives 100. The glyphs then take this result as their parent's opacity.
    displayedOpacity = modulate(realOpacity, parentOpacity);
    forEachRGBAChild([this](VLRGBAProtocol* child) { child->updateDisplayedOpacity(displayedOpacity); });
}

void VLLabelBMFont::setColor(const vlColor3B& color)
{
    displayedColor = realColor = color;
    if (cascadeColorEnabled) {
        auto* parent = dynamic_cast<VLRGBAProtocol*>(getParent());
        updateDisplayedColor(parent != nullptr && parent->isCascadeColorEnabled() ? parent->getDisplayedColor()
                                                                                  : vlWHITE);
    }
}

void VLLabelBMFont::updateDisplayedColor(const vlColor3B& parentColor)
{
    // Each channel is scaled by the parent's, again from the real colour, so that a white parent
    // brings the label's own colour back.
    displayedColor = {modulate(realColor.r, parentColor.r), modulate(realColor.g, parentColor.g),
                      modulate(realColor.b, parentColor.b)};
    forEachRGBAChild([this](VLRGBAProtocol* child) { child->updateDisplayedColor(displayedColor); });
}

}  // namespace vela
