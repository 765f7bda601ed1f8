/*
 * Turns a percentage into a small textured mesh cut from a sprite's quad and draws it, as a
 * triangle fan for a pie and as one or two strips for a bar. setPercentage() is the trigger:
 * updateProgress() picks the shape, the shape code works in points of 0 ... 1, and setVertex()
 * maps each point to a position and a texture coordinate. Colour, texture and blending come from
 * the retained sprite. The layout of the vertex buffer depends on type and direction, so changing
 * either frees it, and draw() shows nothing until the mesh is rebuilt.
 */
#include "misc_nodes/VLProgressTimer.h"

#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSprite.h"
#include "support/VLPointMath.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"

#include <cfloat>
#include <cstddef>
#include <cstdlib>

namespace vela {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr GLsizei kStride = sizeof(vlV2F_C4B_T2F);
// Boundary corners, two bits each: clockwise from the top right, read
// from the low bits; counter-clockwise from the top left, from the high.
constexpr unsigned int kBoundaryBits = 0x4b;

}  // namespace

VLProgressTimer* VLProgressTimer::create(VLSprite* sprite)
{
    auto* timer = new VLProgressTimer();
    return vlAutoreleasedIfInit(timer, timer->initWithSprite(sprite));
}

VLProgressTimer::~VLProgressTimer()
{
    freeVertices();
    vlReleaseNull(sprite);
}

bool VLProgressTimer::initWithSprite(VLSprite* value)
{
    // With the percentage already 0, a setPercentage(0) right after init changes nothing and
    // leaves the timer without vertices.
    percentage = 0;
    vertexData = nullptr;
    vertexDataCount = 0;
    setAnchorPoint(VLPoint(0.5f, 0.5f));
    type = kVLProgressTimerTypeRadial;
    reverseDirection = false;
    midpoint = VLPoint(0.5f, 0.5f);
    barChangeRate = VLPoint(1, 1);
    setSprite(value);
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    return true;
}

void VLProgressTimer::freeVertices()
{
    std::free(vertexData);
    vertexData = nullptr;
    vertexDataCount = 0;
}

void VLProgressTimer::setPercentage(float value)
{
    // The raw value is compared, before clamping. At 40, setting 40 returns at once even if
    // setType() has just freed the vertices; it takes another value, or updateProgress(), to bring
    // the picture back. At 100, setting 150 clamps to 100 again and rebuilds.
    if (percentage != value) {
        percentage = clampf(value, 0, 100);
        updateProgress();
    }
}

void VLProgressTimer::setSprite(VLSprite* value)
{
    if (sprite == value) {
        return;
    }
    vlSetRetained(sprite, value);
    setContentSize(sprite ? sprite->getContentSize() : VLSize());
    // The old vertices hold positions and texture coordinates read from the previous sprite's
    // quad.
    freeVertices();
}

void VLProgressTimer::setType(VLProgressTimerType value)
{
    if (value != type) {
        // updateBar() takes an existing buffer as its own without checking the length, so vertices
        // laid out for a pie must not survive the switch to a bar.
        freeVertices();
        type = value;
    }
}

void VLProgressTimer::setReverseDirection(bool value)
{
    if (value != reverseDirection) {
        reverseDirection = value;
        // A plain bar has 4 vertices and a reversed one 8, and a reversed pie meets the corners in
        // the opposite order, so the old layout cannot be kept.
        freeVertices();
    }
}

void VLProgressTimer::setMidpoint(VLPoint value)
{
    midpoint = vlpClamp(value, VLPoint(0, 0), VLPoint(1, 1));
}

void VLProgressTimer::setColor(const vlColor3B& color)
{
    // The sprite goes first, because updateColor() copies the colour out of its quad. Without a
    // sprite nothing is stored, and getColor() answers from the base class.
    if (sprite) {
        sprite->setColor(color);
    }
    updateColor();
}

const vlColor3B& VLProgressTimer::getColor()
{
    return sprite ? sprite->getColor() : VLNodeRGBA::getColor();
}

void VLProgressTimer::setOpacity(uint8_t opacity)
{
    if (sprite) {
        sprite->setOpacity(opacity);
    }
    updateColor();
}

uint8_t VLProgressTimer::getOpacity()
{
    return sprite ? sprite->getOpacity() : VLNodeRGBA::getOpacity();
}

void VLProgressTimer::updateColor()
{
    if (!sprite || !vertexData) {
        return;
    }
    // The top left corner's colour goes to every vertex, so a sprite with differently coloured
    // corners shows in one flat colour.
    const vlColor4B color = sprite->getQuad().tl.colors;
    for (int i = 0; i < vertexDataCount; ++i) {
        vertexData[i].colors = color;
    }
}

void VLProgressTimer::updateProgress()
{
    switch (type) {
    case kVLProgressTimerTypeRadial:
        updateRadial();
        break;
    case kVLProgressTimerTypeBar:
        updateBar();
        break;
    }
}

vlTex2F VLProgressTimer::textureCoordFromAlphaPoint(VLPoint alpha)
{
    if (!sprite) {
        return {0, 0};
    }
    const vlV3F_C4B_T2F_Quad quad = sprite->getQuad();
    const vlTex2F min = quad.bl.texCoords;
    const vlTex2F max = quad.tr.texCoords;
    // A rotated sprite lies on its side in the texture: its height runs along u and its width
    // along v, so the axes swap before the mix. The point (0.25, 1) is looked up as (1, 0.25).
    if (sprite->isTextureRectRotated()) {
        alpha = VLPoint(alpha.y, alpha.x);
    }
    // A linear mix of the two corners: with u from 0.2 to 0.6, x = 0.25 gives 0.2 x 0.75 + 0.6 x
    // 0.25 = 0.3. It works as well when v falls from bottom to top.
    return {min.u * (1 - alpha.x) + max.u * alpha.x, min.v * (1 - alpha.y) + max.v * alpha.y};
}

vlVertex2F VLProgressTimer::vertexFromAlphaPoint(VLPoint alpha)
{
    if (!sprite) {
        return {0, 0};
    }
    const vlV3F_C4B_T2F_Quad quad = sprite->getQuad();
    const vlVertex3F min = quad.bl.vertices;
    const vlVertex3F max = quad.tr.vertices;
    return {min.x * (1 - alpha.x) + max.x * alpha.x, min.y * (1 - alpha.y) + max.y * alpha.y};
}

VLPoint VLProgressTimer::boundaryTexCoord(char index)
{
    if (index < 0 || index > 3) {
        return VLPoint(0, 0);
    }
    const auto bit = [](int n) { return static_cast<float>((kBoundaryBits >> n) & 1); };
    // Index 1 clockwise reads bits 3 and 2 (1 and 0), the bottom right corner (1, 0);
    // counter-clockwise it reads bits 5 and 4 (both 0), the bottom left corner (0, 0).
    if (reverseDirection) {
        return VLPoint(bit(7 - 2 * index), bit(6 - 2 * index));
    }
    return VLPoint(bit(2 * index + 1), bit(2 * index));
}

bool VLProgressTimer::ensureVertices(int count)
{
    if (vertexData && vertexDataCount == count) {
        return false;
    }
    freeVertices();
    vertexData = static_cast<vlV2F_C4B_T2F*>(std::malloc(count * sizeof(vlV2F_C4B_T2F)));
    // False stands both for a buffer that already fits and for a failed allocation: updateRadial()
    // tells them apart by vertexData, while updateBar() calls this only when there is no buffer.
    // New memory is uninitialised, so every vertex needs its colour as well as its coordinates
    // before drawing.
    vertexDataCount = vertexData ? count : 0;
    return vertexData != nullptr;
}

// Leaves the colour alone, which is updateColor()'s part. The index must be below vertexDataCount.
void VLProgressTimer::setVertex(int index, const VLPoint& alpha)
{
    vertexData[index].texCoords = textureCoordFromAlphaPoint(alpha);
    vertexData[index].vertices = vertexFromAlphaPoint(alpha);
}

void VLProgressTimer::updateRadial()
{
    if (!sprite) {
        return;
    }
    const float alpha = percentage / 100;
    // The angle turns counter-clockwise from twelve o'clock, so a clockwise sweep uses the rest of
    // the turn. 25 percent gives three quarters of a turn, which around a centred midpoint takes
    // (0.5, 1) to (1, 0.5), three o'clock.
    const float angle = kTwoPi * (reverseDirection ? alpha : 1 - alpha);
    const VLPoint topMid(midpoint.x, 1);
    const VLPoint percentagePt = vlpRotateByAngle(topMid, midpoint, angle);

    int index = 0;
    VLPoint hit;
    // Both ends of the range point straight up and would give the same ray, so they are settled
    // here: 0 has passed no corner, 100 has passed all four.
    if (alpha == 0) {
        hit = topMid;
        index = 0;
    } else if (alpha == 1) {
        hit = topMid;
        index = 4;
    } else {
        // The nearest edge the sweep's ray crosses; the top edge is split at
        // the midpoint's x into its right (first) and left (last) halves.
        float minT = FLT_MAX;
        for (int i = 0; i <= 4; ++i) {
            const int previous = (i + 3) % 4;
            VLPoint edgeA = boundaryTexCoord(static_cast<char>(i % 4));
            VLPoint edgeB = boundaryTexCoord(static_cast<char>(previous));
            if (i == 0) {
                edgeB = vlpLerp(edgeA, edgeB, 1 - midpoint.x);
            } else if (i == 4) {
                edgeA = vlpLerp(edgeA, edgeB, 1 - midpoint.x);
            }
            float s = 0;
            float t = 0;
            if (vlpLineIntersect(edgeA, edgeB, midpoint, percentagePt, &s, &t)) {
                // Both top halves lie on one line and give the same t, so only s can tell which
                // half was hit. The other edges need no such test: from a midpoint inside the
                // rectangle, the nearest line ahead is the edge that is hit. A negative t lies
                // behind the ray.
                const bool onTopHalf = (i != 0 && i != 4) || (s >= 0 && s <= 1);
                if (onTopHalf && t >= 0 && t < minT) {
                    minT = t;
                    index = i;
                }
            }
        }
        hit = midpoint + (percentagePt - midpoint) * minT;
    }

    // Centre, top point, the corners passed, then the hit. At 25 percent, clockwise, the ray meets
    // the right edge (index 1), so there are 4: (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5). At 100
    // percent there are 7, the last repeating the top point to close the pie.
    const int count = index + 3;
    const bool rebuilt = ensureVertices(count);
    if (!vertexData) {
        return;
    }
    updateColor();
    // While the sweep stays on one edge the count does not change, and only the last vertex moves.
    if (rebuilt) {
        setVertex(0, midpoint);
        setVertex(1, topMid);
        for (int i = 0; i < index; ++i) {
            setVertex(i + 2, boundaryTexCoord(static_cast<char>(i)));
        }
    }
    setVertex(count - 1, hit);
}

void VLProgressTimer::updateBar()
{
    if (!sprite) {
        return;
    }
    const float alpha = percentage / 100;
    // Half the bar's size. At 40 percent with a rate of (1, 0) it is (0.2, 0.5): a centred
    // midpoint gives x from 0.3 to 0.7 at full height. With the midpoint at x = 0, the range -0.2
    // ... 0.2 is shifted below to 0 ... 0.4, so the bar grows from the left.
    const VLPoint offset =
        VLPoint((1 - barChangeRate.x) + alpha * barChangeRate.x, (1 - barChangeRate.y) + alpha * barChangeRate.y) *
        0.5f;
    VLPoint min = midpoint - offset;
    VLPoint max = midpoint + offset;
    // Shifted back inside, keeping the size.
    if (min.x < 0) {
        max.x += -min.x;
        min.x = 0;
    }
    if (max.x > 1) {
        min.x -= max.x - 1;
        max.x = 1;
    }
    if (min.y < 0) {
        max.y += -min.y;
        min.y = 0;
    }
    if (max.y > 1) {
        min.y -= max.y - 1;
        max.y = 1;
    }

    const int first = reverseDirection ? 2 : 0;
    if (!vertexData) {
        if (!ensureVertices(reverseDirection ? 8 : 4)) {
            return;
        }
        // The sprite's outer left and right edges never move, so they are written once per buffer.
        // Vertices 2 to 5 are the bar's own corners and serve as the inner edges: for a bar from
        // 0.3 to 0.7 the strips cover 0 ... 0.3 and 0.7 ... 1.
        if (reverseDirection) {
            setVertex(0, VLPoint(0, 1));
            setVertex(1, VLPoint(0, 0));
            setVertex(6, VLPoint(1, 1));
            setVertex(7, VLPoint(1, 0));
        }
    }
    setVertex(first, VLPoint(min.x, max.y));
    setVertex(first + 1, VLPoint(min.x, min.y));
    setVertex(first + 2, VLPoint(max.x, max.y));
    setVertex(first + 3, VLPoint(max.x, min.y));
    updateColor();
}

bool VLProgressTimer::barQuad(vlV3F_C4B_T2F_Quad& quad) const
{
    if (type != kVLProgressTimerTypeBar || reverseDirection || vertexDataCount != 4 || !vertexData) {
        return false;
    }
    // The strip's corners run top left, bottom left, top right, bottom right: a quad's order, split alike.
    vlV3F_C4B_T2F* corners[] = {&quad.tl, &quad.bl, &quad.tr, &quad.br};
    for (int i = 0; i < 4; ++i) {
        corners[i]->vertices = vertex3(vertexData[i].vertices.x, vertexData[i].vertices.y, 0);
        corners[i]->colors = vertexData[i].colors;
        corners[i]->texCoords = vertexData[i].texCoords;
    }
    return true;
}

void VLProgressTimer::draw()
{
    // Nothing to draw touches no GL state: what waits in the batch goes on waiting.
    if (!vertexData || !sprite) {
        return;
    }
    vlV3F_C4B_T2F_Quad bar;
    // Only the default server state is offered to the batch. If add() declines, the code below
    // draws the bar itself.
    if (glServerState == 0 && barQuad(bar) &&
        VLQuadBatch::shared()->add(sprite->getTexture(), shaderProgram, sprite->getBlendFunc(), &bar, 1)) {
        return;
    }
    // Quads batched earlier have to be drawn before this mesh, or they would land on top of it.
    vlGLFlushQuadBatch();
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    const vlBlendFunc blend = sprite->getBlendFunc();
    vlGLBlendFunc(blend.src, blend.dst);
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
    VLTexture2D* texture = sprite->getTexture();
    vlGLBindTexture2D(texture ? texture->getName() : 0);
    // The attribute pointers are addresses in client memory, not buffer offsets; GL reads them
    // that way only while no array buffer is bound.
    const auto* base = reinterpret_cast<const char*>(vertexData);
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, kStride,
                                      base + offsetof(vlV2F_C4B_T2F, vertices)));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                                      base + offsetof(vlV2F_C4B_T2F, texCoords)));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                                      base + offsetof(vlV2F_C4B_T2F, colors)));
    if (type == kVLProgressTimerTypeRadial) {
        VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_FAN, 0, vertexDataCount));
        ++g_uNumberOfDraws;
    } else if (!reverseDirection) {
        VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexDataCount));
        ++g_uNumberOfDraws;
    } else {
        // Two calls, since one strip through all 8 vertices would also fill the bar between the
        // two parts.
        VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexDataCount / 2));
        VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 4, vertexDataCount / 2));
        g_uNumberOfDraws += 2;
    }
}

}  // namespace vela
