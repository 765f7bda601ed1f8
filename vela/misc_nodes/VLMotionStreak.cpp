/*
 * Draws a fading ribbon behind a moving position. setPosition only records where the head is; each
 * update ages the stored points, drops the faded ones, appends the head if it has moved far enough
 * and refreshes the texture coordinates, and draw sends the result as one triangle strip. The
 * arrays run in parallel: point i owns pointState[i], vertices and texCoords 2i and 2i + 1, and
 * colour bytes 8i to 8i + 7. Points are kept oldest first, and only the first nuPoints entries are
 * valid.
 */
#include "misc_nodes/VLMotionStreak.h"

#include "platform/VLCommon.h"
#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "support/VLMallocArray.h"
#include "support/VLPointMath.h"
#include "support/VLVertex.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

namespace vela {

namespace {

// The most points a streak keeps (about 18 minutes of fade).
constexpr unsigned int kMaxPoints = 1u << 16;

}  // namespace

VLMotionStreak* VLMotionStreak::create(float fade, float minSeg, float stroke, const vlColor3B& color, const char* path)
{
    VL_RETURN_NULL_IF(!path, "no texture file");
    return create(fade, minSeg, stroke, color, VLTextureCache::sharedTextureCache()->addImage(path));
}

VLMotionStreak* VLMotionStreak::create(float fade, float minSeg, float stroke, const vlColor3B& color,
                                       VLTexture2D* texture)
{
    auto* streak = new VLMotionStreak();
    return vlAutoreleasedIfInit(streak, streak->initWithFade(fade, minSeg, stroke, color, texture));
}

VLMotionStreak::~VLMotionStreak()
{
    freeArrays();
    vlReleaseNull(texture);
}

void VLMotionStreak::freeArrays()
{
    vlFreeNull(pointVertexes);
    vlFreeNull(pointState);
    vlFreeNull(vertices);
    vlFreeNull(colorPointer);
    vlFreeNull(texCoords);
}

bool VLMotionStreak::initWithFade(float fade, float minSegment, float strokeWidth, const vlColor3B& color,
                                  VLTexture2D* value)
{
    // Written as a negated range so that NaN is refused too; zero must not reach the division for
    // fadeDelta.
    VL_RETURN_FALSE_IF(!(fade > 0 && fade < 1e6f), "fade time %g", fade);
    // The base setter is called because the override would only record a streak position and mark
    // it as started. The node itself stays at the origin.
    VLNode::setPosition(VLPointZero);
    setAnchorPoint(VLPointZero);
    ignoreAnchorPointForPosition(true);
    startingPositionInitialized = false;
    positionR = VLPointZero;
    fastMode = true;
    // A minimum segment of -1 means a fifth of the stroke. It is kept squared to compare with
    // squared distances: a stroke of 10 gives 2, stored as 4.
    if (minSegment == -1.0f) {
        minSegment = strokeWidth / 5.0f;
    }
    minSeg = minSegment * minSegment;
    stroke = strokeWidth;
    fadeDelta = 1.0f / fade;
    // 60 points a second of fade, capped: beyond the cap the newest points wait for old ones to fade.
    const float wanted = fade * 60.0f + 2;
    // A fade of 0.5 s gives 30 + 2 = 32 points.
    maxPoints = wanted > kMaxPoints ? kMaxPoints : static_cast<unsigned int>(fade * 60.0f) + 2;
    if (wanted > kMaxPoints) {
        VLLog("VLMotionStreak: a fade of %g s keeps %u points at most", fade, kMaxPoints);
    }
    nuPoints = 0;
    previousNuPoints = 0;
    freeArrays();
    pointState = vlAllocateArray<float>(maxPoints);
    pointVertexes = vlAllocateArray<VLPoint>(maxPoints);
    vertices = vlAllocateArray<vlVertex2F>(maxPoints * 2);
    texCoords = vlAllocateArray<vlTex2F>(maxPoints * 2);
    colorPointer = vlAllocateArray<uint8_t>(maxPoints * 8);
    VL_RETURN_FALSE_IF(!pointState || !pointVertexes || !vertices || !texCoords || !colorPointer,
                       "cannot allocate %u points", maxPoints);

    blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    setTexture(value);
    setColor(color);
    scheduleUpdate();
    return true;
}

void VLMotionStreak::setPosition(const VLPoint& position)
{
    startingPositionInitialized = true;
    positionR = position;
}

void VLMotionStreak::setTexture(VLTexture2D* value)
{
    if (texture != value) {
        vlSetRetained(texture, value);
    }
}

// Recolours the points already laid down, which setColor alone leaves as they are. The fourth byte
// is skipped because it carries each point's fade.
void VLMotionStreak::tintWithColor(vlColor3B color)
{
    setColor(color);
    for (unsigned int i = 0; i < nuPoints * 2; ++i) {
        colorPointer[i * 4] = color.r;
        colorPointer[i * 4 + 1] = color.g;
        colorPointer[i * 4 + 2] = color.b;
    }
}

// previousNuPoints can stay, since the texture coordinates depend on the point count alone.
void VLMotionStreak::reset()
{
    nuPoints = 0;
}

// Lowers each point's state, which runs from 1 to 0 over the fade time, and closes the gaps in
// place. With states 0.2, 0.5 and 0.9 and d = 0.25, the first point goes and the others move down
// to 0 and 1 as 0.25 and 0.65. newIndex is never above i, so no entry is overwritten before it is
// read.
void VLMotionStreak::agePoints(float delta)
{
    const float d = delta * fadeDelta;
    unsigned int mov = 0;
    for (unsigned int i = 0; i < nuPoints; ++i) {
        pointState[i] -= d;
        if (pointState[i] <= 0) {
            ++mov;
            continue;
        }
        const unsigned int newIndex = i - mov;
        if (mov > 0) {
            pointState[newIndex] = pointState[i];
            pointVertexes[newIndex] = pointVertexes[i];
            vertices[newIndex * 2] = vertices[i * 2];
            vertices[newIndex * 2 + 1] = vertices[i * 2 + 1];
            // Only red, green and blue move; alpha is rewritten below for every surviving point.
            for (unsigned int c = 0; c < 3; ++c) {
                colorPointer[newIndex * 8 + c] = colorPointer[i * 8 + c];
                colorPointer[newIndex * 8 + 4 + c] = colorPointer[i * 8 + 4 + c];
            }
        }
        const auto alpha = static_cast<uint8_t>(static_cast<int>(pointState[newIndex] * 255.0f));
        colorPointer[newIndex * 8 + 3] = alpha;
        colorPointer[newIndex * 8 + 7] = alpha;
    }
    nuPoints -= mov;
}

void VLMotionStreak::appendHead()
{
    if (nuPoints >= maxPoints) {
        return;
    }
    if (nuPoints > 0) {
        // Too close to the newest point, or to the one before it.
        if (vlpDistanceSQ(pointVertexes[nuPoints - 1], positionR) < minSeg) {
            return;
        }
        // Stops a head that doubles back. With minSeg 4, points at x = 0 and 3 and the head at
        // 0.5, the newest point is far enough (6.25), but the one before it is not (0.25 < 8).
        if (nuPoints > 1 && vlpDistanceSQ(pointVertexes[nuPoints - 2], positionR) < minSeg * 2.0f) {
            return;
        }
    }
    const unsigned int n = nuPoints;
    pointVertexes[n] = positionR;
    pointState[n] = 1.0f;
    const vlColor3B& color = getDisplayedColor();
    for (unsigned int side = 0; side < 2; ++side) {
        uint8_t* c = &colorPointer[n * 8 + side * 4];
        c[0] = color.r;
        c[1] = color.g;
        c[2] = color.b;
        c[3] = 255;
    }
    if (fastMode && n > 0) {
        // A single point has no direction, so its two vertices are made only when the second point
        // arrives, both pairs at once. Later points add just their own pair.
        if (n == 1) {
            vlVertexLineToPolygon(pointVertexes, stroke, vertices, 0, 2);
        } else {
            vlVertexLineToPolygon(pointVertexes, stroke, vertices, n, 1);
        }
    }
    ++nuPoints;
}

void VLMotionStreak::update(float delta)
{
    if (!startingPositionInitialized) {
        return;
    }
    // Ageing comes first: it frees room for the head, and the new point starts at full strength.
    agePoints(delta);
    appendHead();
    if (!fastMode) {
        vlVertexLineToPolygon(pointVertexes, stroke, vertices, 0, nuPoints);
    }
    if (nuPoints > 0 && nuPoints != previousNuPoints) {
        // With four points the coordinate along the streak is 0, 0.25, 0.5 and 0.75 from oldest to
        // newest; the other one is 0 on one edge and 1 on the opposite edge.
        const float t = 1.0f / nuPoints;
        for (unsigned int i = 0; i < nuPoints; ++i) {
            texCoords[i * 2] = {0, t * i};
            texCoords[i * 2 + 1] = {1, t * i};
        }
        previousNuPoints = nuPoints;
    }
}

void VLMotionStreak::draw()
{
    // Quads batched earlier must reach GL before the streak to keep the drawing order.
    vlGLFlushQuadBatch();
    if (nuPoints <= 1 || !texture) {
        return;
    }
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
    vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    vlGLBindTexture2D(texture->getName());
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords));
    // GL_TRUE maps the colour bytes from 0..255 to 0..1.
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colorPointer));
    // Two vertices a point: 5 points give 10 vertices and 8 triangles.
    VL_CHECK_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(nuPoints * 2)));
    ++g_uNumberOfDraws;
}

}  // namespace vela
