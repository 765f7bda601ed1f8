/*
 * Collects dots and polygons as triangles in a growing CPU array and draws them all with one
 * glDrawArrays call. Each shape reserves room through ensureCapacity, writes its vertices at the
 * end, then advances bufferCount and sets dirty; render copies the array to the GPU buffer only
 * while dirty is set. Texture coordinates hold a distance vector instead of an image position.
 * init has to create the GL objects before the first draw.
 */
#include "draw_nodes/VLDrawNode.h"

#include "platform/VLCommon.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "support/VLPointMath.h"
#include "textures/VLQuadBatch.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace vela {

namespace {

constexpr unsigned int kInitialCapacity = 512;
// The most vertices one node holds (320 MB of buffer).
constexpr unsigned int kMaxVertices = 1u << 24;
constexpr GLsizei kStride = sizeof(vlV2F_C4B_T2F);

// Scales by 255 and drops the fraction, so 0.5 becomes 127; components are expected between 0 and
// 1.
vlColor4B toBytes(const vlColor4F& c)
{
    return {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255), static_cast<uint8_t>(c.b * 255),
            static_cast<uint8_t>(c.a * 255)};
}

vlV2F_C4B_T2F vertex(const VLPoint& position, const vlColor4B& color, const VLPoint& distance)
{
    return {{position.x, position.y}, color, {distance.x, distance.y}};
}

// Per vertex: where its corner moves when the outline grows by one unit,
// and the normal of the edge that leaves it.
struct Extrusion {
    VLPoint offset;
    VLPoint normal;
};

// The offset is the mitre (nPrev + nNext) / (1 + dot(nPrev, nNext)), which shifts both edges at
// the corner by one unit. With normals (1, 0) and (0, 1) the dot product is 0 and the offset (1,
// 1). Listing the vertices the other way round flips the normals.
std::vector<Extrusion> extrusions(const VLPoint* verts, unsigned int n)
{
    std::vector<Extrusion> table(n);
    for (unsigned int i = 0; i < n; ++i) {
        // Adding n first keeps the unsigned index from wrapping: with n = 4, vertex 0 gets vertex
        // 3 as predecessor.
        const VLPoint& prev = verts[(i + n - 1) % n];
        const VLPoint& v = verts[i];
        const VLPoint& next = verts[(i + 1) % n];
        const VLPoint nPrev = vlpNormalize(vlpPerp(v - prev));
        const VLPoint nNext = vlpNormalize(vlpPerp(next - v));
        const double cosine = static_cast<double>(vlpDot(nPrev, nNext)) + 1.0;
        // An outline that doubles back (nPrev = -nNext) has no finite mitre:
        // the corner moves along the leaving edge's normal instead.
        const VLPoint offset = cosine > 1e-6 ? (nPrev + nNext) * static_cast<float>(1.0 / cosine) : nNext;
        table[i] = {offset, nNext};
    }
    return table;
}

}  // namespace

VLDrawNode* VLDrawNode::create()
{
    VLDrawNode* node = new VLDrawNode();
    return vlAutoreleasedIfInit(node, node->init());
}

VLDrawNode::~VLDrawNode()
{
    std::free(buffer);
    buffer = nullptr;
    glDeleteBuffers(1, &vbo);
    vbo = 0;
    glDeleteVertexArraysOES(1, &vao);
    vlGLBindVAO(0);
    vao = 0;
}

bool VLDrawNode::init()
{
    blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionLengthTexureColor));
    ensureCapacity(kInitialCapacity);

    glGenVertexArraysOES(1, &vao);
    // The bound vertex array records the attribute layout and the buffer each pointer call reads
    // from, so the buffer can be unbound afterwards and render only binds the vertex array to
    // draw.
    vlGLBindVAO(vao);
    VL_CHECK_GL(glGenBuffers(1, &vbo));
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, vbo));
    VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, kStride * bufferCapacity, buffer, GL_STREAM_DRAW));
    VL_CHECK_GL(glEnableVertexAttribArray(kVLVertexAttrib_Position));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<const GLvoid*>(offsetof(vlV2F_C4B_T2F, vertices))));
    VL_CHECK_GL(glEnableVertexAttribArray(kVLVertexAttrib_Color));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                                      reinterpret_cast<const GLvoid*>(offsetof(vlV2F_C4B_T2F, colors))));
    VL_CHECK_GL(glEnableVertexAttribArray(kVLVertexAttrib_TexCoords));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                                      reinterpret_cast<const GLvoid*>(offsetof(vlV2F_C4B_T2F, texCoords))));
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
    vlGLBindVAO(0);
    dirty = true;
    return true;
}

bool VLDrawNode::ensureCapacity(size_t count)
{
    // Comparing with the room left also guarantees that the capped size below is large enough.
    VL_RETURN_FALSE_IF(count > kMaxVertices - bufferCount, "%zu more vertices exceed the limit of %u", count,
                       kMaxVertices);
    if (bufferCapacity >= bufferCount + count) {
        return true;
    }
    // Grows by the larger of the present capacity and the request: from 512, a request for 6 gives
    // 1024 and one for 3000 gives 3512.
    const size_t wanted = std::min<size_t>(bufferCapacity + std::max<size_t>(bufferCapacity, count), kMaxVertices);
    // On failure the old buffer and its shapes stay.
    auto* grown = static_cast<vlV2F_C4B_T2F*>(std::realloc(buffer, wanted * sizeof(vlV2F_C4B_T2F)));
    VL_RETURN_FALSE_IF(!grown, "no memory for %zu vertices", wanted);
    buffer = grown;
    bufferCapacity = static_cast<unsigned int>(wanted);
    return true;
}

void VLDrawNode::drawDot(const VLPoint& position, float radius, const vlColor4F& color)
{
    if (!ensureCapacity(6)) {
        return;
    }
    const vlColor4B c = toBytes(color);
    const float x = position.x;
    const float y = position.y;
    const float r = radius;
    // Taken only after ensureCapacity, which may move the buffer.
    vlV2F_C4B_T2F* out = buffer + bufferCount;
    // Two triangles form the square around the circle. Distances are in radii: length 1 on the
    // circle, about 1.41 at the corners.
    out[0] = vertex(VLPoint(x - r, y - r), c, VLPoint(-1, -1));
    out[1] = vertex(VLPoint(x - r, y + r), c, VLPoint(-1, 1));
    out[2] = vertex(VLPoint(x + r, y + r), c, VLPoint(1, 1));
    out[3] = vertex(VLPoint(x - r, y - r), c, VLPoint(-1, -1));
    out[4] = vertex(VLPoint(x + r, y + r), c, VLPoint(1, 1));
    out[5] = vertex(VLPoint(x + r, y - r), c, VLPoint(1, -1));
    bufferCount += 6;
    dirty = true;
}

void VLDrawNode::drawPolygon(VLPoint* verts, unsigned int count, const vlColor4F& fillColor, float borderWidth,
                             const vlColor4F& borderColor)
{
    VL_RETURN_IF(!verts || count < 3, , "a polygon needs three vertices, got %u", verts ? count : 0);
    // The fill takes 3 * (count - 2) vertices and the edge bands 6 * count: a square needs 6 + 24
    // = 30.
    const size_t added = 9 * size_t{count} - 6;
    if (!ensureCapacity(added)) {
        return;
    }
    const std::vector<Extrusion> extrude = extrusions(verts, count);
    const bool outline = borderColor.a > 0 && borderWidth > 0;
    vlV2F_C4B_T2F* out = buffer + bufferCount;

    const vlColor4B fill = toBytes(fillColor);
    // Without an outline the fill stops half a unit inside the edge, where the band takes over;
    // with one it reaches the vertices and the border is drawn over it.
    const float inset = outline ? 0.0f : 0.5f;
    const VLPoint inside(0, 0);
    // A fan around vertex 0, which matches the outline of a convex polygon.
    for (unsigned int i = 0; i + 2 < count; ++i) {
        *out++ = vertex(verts[0] - extrude[0].offset * inset, fill, inside);
        *out++ = vertex(verts[i + 1] - extrude[i + 1].offset * inset, fill, inside);
        *out++ = vertex(verts[i + 2] - extrude[i + 2].offset * inset, fill, inside);
    }

    // The width goes to both sides of the edge, so a borderWidth of 2 makes a band 4 units wide.
    const float w = outline ? borderWidth : 0.5f;
    const vlColor4B band = outline ? toBytes(borderColor) : fill;
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned int j = (i + 1) % count;
        const VLPoint e = extrude[i].normal;
        // Across a border the distance runs from -e to e, passing 0 on the polygon's edge; without
        // one it runs from 0 at the fill to e outside.
        const VLPoint innerDistance = outline ? -e : inside;
        const VLPoint inner0 = verts[i] - extrude[i].offset * w;
        const VLPoint inner1 = verts[j] - extrude[j].offset * w;
        const VLPoint outer0 = verts[i] + extrude[i].offset * w;
        const VLPoint outer1 = verts[j] + extrude[j].offset * w;
        *out++ = vertex(inner0, band, innerDistance);
        *out++ = vertex(inner1, band, innerDistance);
        *out++ = vertex(outer1, band, e);
        *out++ = vertex(inner0, band, innerDistance);
        *out++ = vertex(outer0, band, e);
        *out++ = vertex(outer1, band, e);
    }
    bufferCount += static_cast<unsigned int>(added);
    dirty = true;
}

void VLDrawNode::clear()
{
    // The allocation is kept for the next shapes.
    bufferCount = 0;
    dirty = true;
}

void VLDrawNode::render()
{
    vlGLFlushQuadBatch();
    if (dirty) {
        VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, vbo));
        // The whole capacity is sent, so the GPU store grows with the array; the buffer name stays
        // the same, which keeps the vertex array's pointers valid.
        VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, kStride * bufferCapacity, buffer, GL_STREAM_DRAW));
        dirty = false;
    }
    vlGLBindVAO(vao);
    VL_CHECK_GL(glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(bufferCount)));
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
    ++g_uNumberOfDraws;
}

void VLDrawNode::draw()
{
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    // The program must be current before its uniforms are set. render itself sets neither program
    // nor blend function, so these calls come first.
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    render();
}

}  // namespace vela
