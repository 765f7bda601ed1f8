/*
 * Turns a line of text into textured quads cut from a shared glyph atlas and hands them to the
 * quad batch at draw time. A new text goes through layOut, which walks a whole-pixel pen over the
 * characters, lets appendGlyph add quads for the inked ones and ends in updateColors. Layout is
 * done in pixels with y down from the top of the box, and quadOf turns the result into points with
 * y up. Colour and opacity changes rewrite only the vertex colours. The atlas must be set before
 * any of this runs, which init sees to.
 */
#include "label_nodes/VLGlyphLabel.h"

#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLContentScale.h"
#include "textures/VLDrawClip.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"

#include <algorithm>
#include <cmath>

namespace vela {

namespace {

// A rectangle in the text's pixels (y down from the box's top) as a quad in
// points (y up), with the texture's pixels it shows.
struct PixelRect {
    float left, top, right, bottom;
};

vlV3F_C4B_T2F_Quad quadOf(const PixelRect& place, const PixelRect& texels, float boxHeight, float scale,
                          float textureWide, float textureHigh)
{
    const float x0 = place.left / scale;
    const float x1 = place.right / scale;
    // The flip to y up: in a box 20 pixels high at scale 2, a place from top 0 to bottom 20 gives
    // y0 = 0 and y1 = 10. The texture's v is not flipped, so the upper corners take v0.
    const float y0 = (boxHeight - place.bottom) / scale;
    const float y1 = (boxHeight - place.top) / scale;
    const float u0 = texels.left / textureWide;
    const float u1 = texels.right / textureWide;
    const float v0 = texels.top / textureHigh;
    const float v1 = texels.bottom / textureHigh;
    vlV3F_C4B_T2F_Quad quad{};
    // The colours stay zero here; updateColors has to fill them before the quad can show.
    quad.tl = {vertex3(x0, y1, 0), {}, tex2(u0, v0)};
    quad.tr = {vertex3(x1, y1, 0), {}, tex2(u1, v0)};
    quad.bl = {vertex3(x0, y0, 0), {}, tex2(u0, v1)};
    quad.br = {vertex3(x1, y0, 0), {}, tex2(u1, v1)};
    return quad;
}

// The width a one-line text takes, as the renderer measures it: every
// character's advance unrounded, trailing spaces left out, rounded up.
float textWidth(const VLGlyphAtlas& atlas, const std::string& text)
{
    const size_t end = text.find_last_not_of(' ');
    float sum = 0;
    // For an empty or all-space text end is npos, and without the first test the loop would run
    // past the text. The sum then stays 0, and so does the box's width.
    for (size_t i = 0; end != std::string::npos && i <= end; ++i) {
        if (const VLGlyphAtlas::Glyph* glyph = atlas.glyph(text[i])) {
            sum += glyph->advance;
        }
    }
    // Only the total is rounded, unlike the pen in layOut: three advances of 8.4 make 25.2 and a
    // box 26 wide, while the pen stops at 0, 8 and 16.
    return std::ceil(sum);
}

}  // namespace

VLGlyphLabel* VLGlyphLabel::create(const char* string, const char* fontName, float fontSize,
                                   const std::vector<std::string>& atlasPictures)
{
    auto* label = new VLGlyphLabel();
    return vlAutoreleasedIfInit(label, label->init(string, fontName, fontSize, atlasPictures));
}

VLGlyphLabel::~VLGlyphLabel()
{
    vlReleaseNull(atlas);
}

bool VLGlyphLabel::init(const char* text, const char* fontName, float fontSize,
                        const std::vector<std::string>& atlasPictures)
{
    if (!VLNodeRGBA::init()) {
        return false;
    }
    // As a text label converts its size: points to whole pixels, truncated.
    const float pixels = fontSize * vlContentScaleFactor();
    // A size out of range becomes 0, which the atlas refuses, so init fails. Testing before the
    // cast also keeps huge or NaN sizes from an undefined conversion. A size of 16 at scale 2
    // gives 32.
    const int pixelSize = pixels >= 1 && pixels <= VLGlyphAtlas::kMaxPixelSize ? static_cast<int>(pixels) : 0;
    vlSetRetained(atlas, VLGlyphAtlas::shared(fontName != nullptr ? fontName : "", pixelSize, atlasPictures));
    if (atlas == nullptr) {
        return false;
    }
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    setAnchorPoint(VLPoint(0.5f, 0.5f));
    // Set directly and not through setString, which would return early for an empty text and leave
    // the box and content size unset.
    string = text != nullptr ? text : "";
    layOut();
    return true;
}

VLTexture2D* VLGlyphLabel::getTexture() const
{
    return atlas->getTexture();
}

void VLGlyphLabel::setString(const char* label)
{
    const char* text = label != nullptr ? label : "";
    if (string == text) {
        return;
    }
    string = text;
    layOut();
}

void VLGlyphLabel::layOut()
{
    const float scale = vlContentScaleFactor();
    const float width = textWidth(*atlas, string);
    const auto height = static_cast<float>(atlas->getLineHeight());
    const auto padding = static_cast<float>(atlas->getPadding());
    // Clearing keeps the vector's capacity, so a text of similar length is laid out without a new
    // allocation.
    quads.clear();
    int pen = 0;
    for (char c : string) {
        const VLGlyphAtlas::Glyph* glyph = atlas->glyph(c);
        if (glyph == nullptr) {
            continue;
        }
        // The cell round the pen, cut to the box as the text's own bitmap is.
        const auto cellLeft = static_cast<float>(pen) - padding;
        // With a padding of 2, the first glyph's cell starts at -2 and is cut to 0. A cell
        // reaching past the box's right side is cut to width in the same way.
        const float left = std::max(cellLeft, 0.0f);
        const float right = std::min(cellLeft + static_cast<float>(glyph->width), width);
        // A space has no ink and adds no quad, but it still moves the pen below.
        if (glyph->inked && left < right) {
            appendGlyph(*glyph, cellLeft, left, right, width);
        }
        pen += static_cast<int>(std::lround(glyph->advance));
    }
    // Serves the clipping test in draw alone, so its texture coordinates are dummies; the texture
    // size of 1 x 1 just avoids a division by zero.
    box = quadOf({0, 0, width, height}, {0, 0, 0, 0}, height, scale, 1, 1);
    setContentSize(VLSize(width / scale, height / scale));
    // The quads were built anew without colours, so this must come after the loop.
    updateColors();
}

// Adds one to three quads: the glyph's body and, where ink touches a side of the box, a half-pixel
// strip there. For a cell at texture x 100 with cellLeft -2, toTextureX is 102, so the box's x 0
// shows the cell's column 2, the first one past the padding.
void VLGlyphLabel::appendGlyph(const VLGlyphAtlas::Glyph& glyph, float cellLeft, float placeLeft, float placeRight,
                               float boxWidth)
{
    const auto padding = static_cast<float>(atlas->getPadding());
    const float scale = vlContentScaleFactor();
    const auto height = static_cast<float>(atlas->getLineHeight());
    const auto textureWide = static_cast<float>(atlas->getTexture()->getPixelsWide());
    const auto textureHigh = static_cast<float>(atlas->getTexture()->getPixelsHigh());
    // Texture x of the box's x; texture y of the box's top.
    const float toTextureX = static_cast<float>(glyph.left) - cellLeft;
    // Skips the padding rows, since the quad covers just the height of the line.
    const float top = static_cast<float>(glyph.top) + padding;
    const auto inkedAt = [&](float x) {
        const auto column = static_cast<int>(x - cellLeft);
        return column >= 0 && static_cast<size_t>(column) < glyph.inkedColumns.size() &&
               glyph.inkedColumns[static_cast<size_t>(column)];
    };
    // Where ink meets the box's side, a strip half a pixel wide shows the
    // side's column alone, as a text's own texture clamps there.
    const bool leftStrip = placeLeft == 0 && inkedAt(0);
    const bool rightStrip = placeRight == boxWidth && inkedAt(boxWidth - 1);
    const auto append = [&](float left, float right, float textureLeft, float textureRight) {
        if (left < right) {
            quads.push_back(quadOf({left, 0, right, height}, {textureLeft, top, textureRight, top + height}, height,
                                   scale, textureWide, textureHigh));
        }
    };
    const float left = leftStrip ? 0.5f : placeLeft;
    const float right = rightStrip ? boxWidth - 0.5f : placeRight;
    if (leftStrip) {
        // Both sides of the strip take the same texture x, the middle of the column (102.5 in the
        // example above), so filtering cannot mix in the neighbouring column.
        append(0, left, toTextureX + 0.5f, toTextureX + 0.5f);
    }
    // In a box one pixel wide with both strips, left and right are both 0.5 and append drops the
    // empty body.
    append(left, right, toTextureX + left, toTextureX + right);
    if (rightStrip) {
        append(right, boxWidth, toTextureX + boxWidth - 0.5f, toTextureX + boxWidth - 0.5f);
    }
}

void VLGlyphLabel::updateColors()
{
    // The atlas is premultiplied: opacity scales the colour too.
    const float alpha = displayedOpacity / 255.0f;
    // The products are truncated: a channel of 100 at opacity 128 becomes 50. Alpha keeps the
    // opacity itself.
    const vlColor4B color = {static_cast<uint8_t>(displayedColor.r * alpha),
                             static_cast<uint8_t>(displayedColor.g * alpha),
                             static_cast<uint8_t>(displayedColor.b * alpha), displayedOpacity};
    for (vlV3F_C4B_T2F_Quad& quad : quads) {
        quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
    }
}

void VLGlyphLabel::setColor(const vlColor3B& color)
{
    // The base class goes first, because updateColors reads the displayed colour and opacity it
    // keeps. The three setters below follow the same order.
    VLNodeRGBA::setColor(color);
    updateColors();
}

void VLGlyphLabel::setOpacity(uint8_t opacity)
{
    VLNodeRGBA::setOpacity(opacity);
    updateColors();
}

void VLGlyphLabel::updateDisplayedColor(const vlColor3B& parentColor)
{
    VLNodeRGBA::updateDisplayedColor(parentColor);
    updateColors();
}

void VLGlyphLabel::updateDisplayedOpacity(uint8_t parentOpacity)
{
    VLNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColors();
}

void VLGlyphLabel::draw()
{
    // Leaves before any GL state is touched when there is nothing to show or the box is clipped
    // away.
    if (quads.empty() || VLDrawClip::hides(box)) {
        return;
    }
    shaderProgram->use();
    // The source factor is GL_ONE because updateColors has already multiplied the colour by the
    // opacity.
    vlGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    VLQuadBatch::shared()->draw(atlas->getTexture(), shaderProgram, quads.data(),
                                static_cast<unsigned int>(quads.size()));
}

}  // namespace vela
