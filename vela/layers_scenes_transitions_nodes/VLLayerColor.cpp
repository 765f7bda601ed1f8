/*
 * Fills a rectangle with one colour, or with a gradient between two. The colour setters end in
 * updateColor, which works out the four corner colours, and the size setters in setContentSize,
 * which places the corners; both mark the quad dirty. The next draw rebuilds the quad and offers
 * it to the shared quad batch, or draws the same four corners itself as a strip. The gradient puts
 * its own updateColor on top and leaves the drawing to the base.
 */
#include "layers_scenes_transitions_nodes/VLLayerColor.h"

#include "VLDirector.h"
#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLQuadBatch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vela {

namespace {
// Without a director the layer is made with no size rather than starting one.
VLSize winSize()
{
    VLDirector* director = VLDirector::existingDirector();
    return director ? director->getWinSize() : VLSize();
}
}  // namespace

VLLayerColor::VLLayerColor() : blendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA} {}

VLLayerColor* VLLayerColor::create()
{
    VLLayerColor* layer = new VLLayerColor();
    return vlAutoreleasedIfInit(layer, layer->init());
}

VLLayerColor* VLLayerColor::create(const vlColor4B& color, float width, float height)
{
    VLLayerColor* layer = new VLLayerColor();
    return vlAutoreleasedIfInit(layer, layer->initWithColor(color, width, height));
}

VLLayerColor* VLLayerColor::create(const vlColor4B& color)
{
    VLLayerColor* layer = new VLLayerColor();
    return vlAutoreleasedIfInit(layer, layer->initWithColor(color));
}

bool VLLayerColor::init()
{
    return initWithColor(vlc4(0, 0, 0, 0), winSize().width, winSize().height);
}

bool VLLayerColor::initWithColor(const vlColor4B& color)
{
    return initWithColor(color, winSize().width, winSize().height);
}

bool VLLayerColor::initWithColor(const vlColor4B& color, float width, float height)
{
    // Without a director the layer still gets its colour and size.
    VLLayer::init();
    // Replaces the constructor's premultiplied pair: the corner colours are not multiplied by
    // their alpha, so the source factor has to do it.
    blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    // VLLayerRGBA::init is not run here, so own and displayed values are both written directly,
    // and before updateColor, which reads the displayed ones.
    displayedColor = realColor = vlc3(color.r, color.g, color.b);
    displayedOpacity = realOpacity = color.a;
    // setContentSize writes only the coordinates that depend on the size, so the zeros of the left
    // and bottom edges have to come from here.
    for (vlVertex2F& vertex : squareVertices) {
        vertex = {0, 0};
    }
    // A virtual call: a gradient's corners are worked out here by its own override.
    updateColor();
    setContentSize(VLSize(width, height));
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionColor));
    return true;
}

vlBlendFunc VLLayerColor::getBlendFunc()
{
    return blendFunc;
}

void VLLayerColor::setBlendFunc(vlBlendFunc value)
{
    // The quad need not be marked dirty: it holds no blend function, and draw reads this one each
    // time.
    blendFunc = value;
}

void VLLayerColor::updateColor()
{
    const vlColor4F color = vlc4f(displayedColor.r / 255.0f, displayedColor.g / 255.0f, displayedColor.b / 255.0f,
                                  displayedOpacity / 255.0f);
    for (vlColor4F& corner : squareColors) {
        corner = color;
    }
    quadDirty = true;
}

void VLLayerColor::setContentSize(const VLSize& size)
{
    // Corner 0 stays at the origin. A size of 100 by 50 gives (0, 0), (100, 0), (0, 50), (100,
    // 50).
    squareVertices[1].x = size.width;
    squareVertices[2].y = size.height;
    squareVertices[3] = {size.width, size.height};
    quadDirty = true;
    VLLayerRGBA::setContentSize(size);
}

void VLLayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(VLSize(width, height));
}

void VLLayerColor::changeWidth(float width)
{
    setContentSize(VLSize(width, contentSize.height));
}

void VLLayerColor::changeHeight(float height)
{
    setContentSize(VLSize(contentSize.width, height));
}

void VLLayerColor::setColor(const vlColor3B& color)
{
    // The base comes first, as updateColor reads the displayed colour that it sets.
    VLLayerRGBA::setColor(color);
    updateColor();
}

void VLLayerColor::setOpacity(uint8_t opacity)
{
    VLLayerRGBA::setOpacity(opacity);
    updateColor();
}

namespace {

// The byte a colour channel of 0 to 1 came from, or -1 when it is none.
int wholeByte(float channel)
{
    const float scaled = channel * 255;
    const float rounded = std::round(scaled);
    // The tolerance absorbs the rounding of a division by 255 and its way back: 128 / 255 gives
    // 128 again, while 0.5 gives 127.5 and so -1.
    return std::fabs(scaled - rounded) < 1e-3f && rounded >= 0 && rounded <= 255 ? static_cast<int>(rounded) : -1;
}

}  // namespace

void VLLayerColor::updateQuad()
{
    quadDirty = false;
    const vlColor4F& c = squareColors[0];
    const int bytes[4] = {wholeByte(c.r), wholeByte(c.g), wholeByte(c.b), wholeByte(c.a)};
    // Exact comparison is enough for one colour, since the base updateColor copies the same value
    // to each corner. A gradient between equal colours and alphas passes too, as its differences
    // are zero.
    quadBatched = std::all_of(std::begin(bytes), std::end(bytes), [](int b) { return b >= 0; }) &&
                  std::all_of(std::begin(squareColors), std::end(squareColors), [&c](const vlColor4F& corner) {
                      return corner.r == c.r && corner.g == c.g && corner.b == c.b && corner.a == c.a;
                  });
    // A channel of -1 wraps to 255 here, which does not show: quadBatched is then false and draw
    // does not offer the quad.
    const vlColor4B colour = vlc4(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                  static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    // The strip runs bottom left, bottom right, top left, top right.
    vlV3F_C4B_T2F* corners[] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        corners[i]->vertices = vertex3(squareVertices[i].x, squareVertices[i].y, 0);
        corners[i]->colors = colour;
        corners[i]->texCoords = tex2(0, 0);
    }
}

void VLLayerColor::draw()
{
    if (quadDirty) {
        updateQuad();
    }
    // addColoured is asked last, only for a quad that may be batched; when it returns false the
    // direct path below draws the layer.
    if (quadBatched && glServerState == 0 && VLQuadBatch::shared()->addColoured(shaderProgram, blendFunc, &quad, 1)) {
        return;
    }
    // Quads queued earlier go out first, or this layer would land under nodes it should cover.
    vlGLFlushQuadBatch();
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_Position | kVLVertexAttribFlag_Color);
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, squareVertices));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_FLOAT, GL_FALSE, 0, squareColors));
    vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
    ++g_uNumberOfDraws;
}

// ---- VLLayerGradient ----

VLLayerGradient* VLLayerGradient::create()
{
    VLLayerGradient* layer = new VLLayerGradient();
    return vlAutoreleasedIfInit(layer, layer->init());
}

VLLayerGradient* VLLayerGradient::create(const vlColor4B& start, const vlColor4B& end)
{
    VLLayerGradient* layer = new VLLayerGradient();
    return vlAutoreleasedIfInit(layer, layer->initWithColor(start, end));
}

VLLayerGradient* VLLayerGradient::create(const vlColor4B& start, const vlColor4B& end, const VLPoint& vector)
{
    VLLayerGradient* layer = new VLLayerGradient();
    return vlAutoreleasedIfInit(layer, layer->initWithColor(start, end, vector));
}

bool VLLayerGradient::init()
{
    return initWithColor(vlc4(0, 0, 0, 255), vlc4(0, 0, 0, 255));
}

bool VLLayerGradient::initWithColor(const vlColor4B& start, const vlColor4B& end)
{
    return initWithColor(start, end, VLPoint(0, -1));
}

bool VLLayerGradient::initWithColor(const vlColor4B& start, const vlColor4B& end, const VLPoint& vector)
{
    // These fields go in before the base init, because it calls updateColor, which reads them. Set
    // afterwards, the first gradient would be made from the defaults.
    endColor = vlc3(end.r, end.g, end.b);
    endOpacity = end.a;
    startOpacity = start.a;
    alongVector = vector;
    compressedInterpolation = true;
    // The layer's own opacity stays opaque; the start alpha is separate.
    return VLLayerColor::initWithColor(vlc4(start.r, start.g, start.b, 255), winSize().width, winSize().height);
}

void VLLayerGradient::updateColor()
{
    // Gives each corner the plain displayed colour and marks the quad dirty. A zero vector keeps
    // that result, which also avoids a division by zero.
    VLLayerColor::updateColor();
    const float h = alongVector.getLength();
    if (h == 0) {
        return;
    }
    constexpr float c = 1.4142135f;  // sqrt(2)
    VLPoint u = alongVector / h;
    // Stretches u until |u.x| + |u.y| is sqrt(2), so that the shares reach 0 and 1. For (0, -1) it
    // becomes (0, -1.414): the bottom corners get 0 and the top ones 1. Uncompressed they would
    // get about 0.15 and 0.85.
    if (compressedInterpolation) {
        u = u * (1 / (fabsf(u.x) + fabsf(u.y))) * c;
    }

    // The layer's opacity scales both end alphas: a start of 128 under an opacity of 128 gives
    // about 0.25.
    const float opacity = displayedOpacity / 255.0f;
    const vlColor4F S = vlc4f(displayedColor.r / 255.0f, displayedColor.g / 255.0f, displayedColor.b / 255.0f,
                              startOpacity * opacity / 255.0f);
    const vlColor4F E =
        vlc4f(endColor.r / 255.0f, endColor.g / 255.0f, endColor.b / 255.0f, endOpacity * opacity / 255.0f);
    // Share of the start colour at each corner, in strip order.
    constexpr float c2 = 2.828427f;  // 2 sqrt(2)
    // The vector (1, 1) gives u = (0.707, 0.707) and shares of 1, 0.5, 0.5 and 0: start colour at
    // bottom left, end colour at top right.
    const float t[4] = {(c + u.x + u.y) / c2, (c - u.x + u.y) / c2, (c + u.x - u.y) / c2, (c - u.x - u.y) / c2};
    for (int i = 0; i < 4; ++i) {
        squareColors[i] = vlc4f(E.r + (S.r - E.r) * t[i], E.g + (S.g - E.g) * t[i], E.b + (S.b - E.b) * t[i],
                                E.a + (S.a - E.a) * t[i]);
    }
}

const vlColor3B& VLLayerGradient::getStartColor()
{
    // The start colour is not kept apart: it is the layer's own colour, so setColor changes it
    // too.
    return realColor;
}

void VLLayerGradient::setStartColor(const vlColor3B& color)
{
    setColor(color);
}

const vlColor3B& VLLayerGradient::getEndColor() const
{
    return endColor;
}

void VLLayerGradient::setEndColor(const vlColor3B& color)
{
    endColor = color;
    updateColor();
}

uint8_t VLLayerGradient::getStartOpacity() const
{
    return startOpacity;
}

void VLLayerGradient::setStartOpacity(uint8_t opacity)
{
    startOpacity = opacity;
    updateColor();
}

uint8_t VLLayerGradient::getEndOpacity() const
{
    return endOpacity;
}

void VLLayerGradient::setEndOpacity(uint8_t opacity)
{
    endOpacity = opacity;
    updateColor();
}

const VLPoint& VLLayerGradient::getVector() const
{
    return alongVector;
}

void VLLayerGradient::setVector(const VLPoint& vector)
{
    alongVector = vector;
    updateColor();
}

void VLLayerGradient::setCompressedInterpolation(bool compressed)
{
    compressedInterpolation = compressed;
    updateColor();
}

bool VLLayerGradient::isCompressedInterpolation() const
{
    return compressedInterpolation;
}

}  // namespace vela
