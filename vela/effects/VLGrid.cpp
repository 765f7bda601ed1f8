/*
 * Turns a node's drawing into a textured mesh: beforeDraw() redirects drawing into a texture, and
 * afterDraw() puts that texture on screen through the subclass's blit(). initWithSize() must
 * succeed first, because it sets up the texture, grabber, program and, last, the mesh. VLGrid3D
 * shares points between neighbouring tiles, while VLTiledGrid3D gives each tile its own four
 * corners. Both keep a second copy of the positions, which the setters leave alone and reuse()
 * overwrites with the current ones.
 */
#include "effects/VLGrid.h"

#include "VLCamera.h"
#include "base_nodes/VLNode.h"
#include "effects/VLGrabber.h"
#include "math/VLGLMatrix.h"
#include "platform/VLCommon.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "support/VLMallocArray.h"
#include "support/VLUtils.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vela {

namespace {

// A 16-bit index reaches 0 to 65535. At four vertices a tile this allows 16384 tiles, such as 128
// x 128. The mesh with shared points stays below the limit: its worst case, 1 x 16384 tiles, has 2
// x 16385 = 32770 points.
constexpr float kMaxVertices = 65536;

// The float offset of record (x, y) of a grid of columns x rows records,
// stored column by column; -1 outside the grid. The position is truncated
// to whole records before the check so that fractions cannot reach past
// the last record.
long recordOffset(const VLPoint& pos, float columns, float rows, unsigned int floatsPerRecord)
{
    // Written so that NaN fails the check.
    if (!(pos.x >= 0 && pos.y >= 0 && pos.x < columns && pos.y < rows)) {
        return -1;
    }
    // With 5 columns, 4 rows and 3 floats a record, (2.7, 1) becomes record 2 x 4 + 1 = 9, at
    // float offset 27.
    const auto x = static_cast<long>(pos.x);
    const auto y = static_cast<long>(pos.y);
    return (x * static_cast<long>(rows) + y) * static_cast<long>(floatsPerRecord);
}

}  // namespace

// ---- VLGridBase ----

VLGridBase::~VLGridBase()
{
    // The mesh arrays belong to the subclasses, whose destructors have already run by now.
    vlReleaseNull(texture);
    vlReleaseNull(grabber);
    vlReleaseNull(shaderProgram);
}

bool VLGridBase::initWithSize(const VLSize& size)
{
    VLViewHost* host = VLViewHost::current();
    VL_RETURN_FALSE_IF(!host, "no window to capture");
    const VLSize s = host->getWinSizeInPixels();
    VL_RETURN_FALSE_IF(!(s.width >= 1 && s.height >= 1), "the window is %g x %g pixels", s.width, s.height);
    // The texture may be larger than the window: 480 x 320 pixels need 512 x 512. The window size
    // is passed along as the content size, so that the mesh covers only the used part.
    const unsigned int potWide = vlNextPOT(static_cast<unsigned int>(s.width));
    const unsigned int potHigh = vlNextPOT(static_cast<unsigned int>(s.height));
    // Four bytes a pixel for RGBA8888, zeroed so that the texture starts out transparent. The cast
    // makes the product a size_t.
    void* data = std::calloc(static_cast<size_t>(potWide) * potHigh, 4);
    VL_RETURN_FALSE_IF(!data, "cannot allocate a %u x %u capture", potWide, potHigh);
    auto* capture = new VLTexture2D();
    const bool made = capture->initWithData(data, kVLTexture2DPixelFormat_RGBA8888, potWide, potHigh, s);
    std::free(data);
    const bool ok = made && initWithSize(size, capture, false);
    // The other overload takes its own reference to the texture, so the creating one is dropped
    // whether or not it succeeded.
    capture->release();
    return ok;
}

bool VLGridBase::initWithSize(const VLSize& size, VLTexture2D* value, bool flipped)
{
    VL_RETURN_FALSE_IF(!value, "no texture");
    // Whole tiles only: the storage is sized by the whole part, the point
    // and tile lookups by the size itself.
    VL_RETURN_FALSE_IF(!(size.width >= 1 && size.height >= 1 && 4 * size.width * size.height <= kMaxVertices &&
                         size.width == std::floor(size.width) && size.height == std::floor(size.height)),
                       "a grid of %g x %g tiles cannot be drawn", size.width, size.height);
    active = false;
    reuseGrid = 0;
    gridSize = size;
    vlSetRetained(texture, value);
    textureFlipped = flipped;
    const VLSize content = texture->getContentSize();
    // The size of one tile: a content width of 480 over 12 tiles gives a step of 40.
    step = VLPoint(content.width / gridSize.width, content.height / gridSize.height);
    // The grabber is made anew on each init, so that its framebuffer is attached to the texture
    // just set.
    vlReleaseNull(grabber);
    grabber = new VLGrabber();
    grabber->grab(texture);
    // Retained: the shader cache may be purged while the grid lives.
    vlSetRetained(shaderProgram, VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTexture));
    // A virtual call that builds the subclass's mesh. It reads the grid size, step, texture and
    // flip flag, so it has to come after all of them are set.
    calculateVertexPoints();
    return true;
}

void VLGridBase::setActive(bool value)
{
    active = value;
    if (!value) {
        if (VLViewHost* host = VLViewHost::current()) {
            // Passing the current mode back makes the host set that projection up again.
            host->setProjection(host->getProjection());
        }
    }
}

void VLGridBase::set2DProjection()
{
    vlGLFlushQuadBatch();
    VLViewHost* host = VLViewHost::current();
    VL_RETURN_IF(!host, , "no window");
    const VLSize s = host->getWinSizeInPixels();
    VL_CHECK_GL(glViewport(0, 0, static_cast<GLsizei>(s.width), static_cast<GLsizei>(s.height)));
    kmGLMatrixMode(kmGLProjectionMode);
    kmGLLoadIdentity();
    kmMat4 orthographic;
    // One unit is one window pixel, with the origin at the bottom left and z from -1 to 1.
    kmMat4OrthographicProjection(&orthographic, 0, s.width, 0, s.height, -1, 1);
    kmGLMultMatrix(&orthographic);
    // Leaves the model-view matrix selected, so that the transforms that follow act on it and not
    // on the projection.
    kmGLMatrixMode(kmGLModelViewMode);
    kmGLLoadIdentity();
    vlSetProjectionMatrixDirty();
}

void VLGridBase::beforeDraw()
{
    if (VLViewHost* host = VLViewHost::current()) {
        // Read before set2DProjection() replaces the matrix; afterDraw() hands it back to the
        // host.
        directorProjection = host->getProjection();
    }
    set2DProjection();
    grabber->beforeRender(texture);
}

void VLGridBase::afterDraw(VLNode* target)
{
    // Must come before blit(), which samples the texture: a texture cannot be read reliably while
    // it is also the render target.
    grabber->afterRender(texture);
    if (VLViewHost* host = VLViewHost::current()) {
        host->setProjection(directorProjection);
    }
    VLCamera* camera = target->getCamera();
    if (camera->isDirty()) {
        const VLPoint& anchor = target->getAnchorPointInPoints();
        // Moves the origin to the anchor point for the camera and back afterwards, so that the
        // camera turns the mesh about the anchor and not about the corner.
        kmGLTranslatef(anchor.x, anchor.y, 0);
        camera->locate();
        kmGLTranslatef(-anchor.x, -anchor.y, 0);
    }
    vlGLBindTexture2D(texture->getName());
    blit();
}

void VLGridBase::drawMesh(const GLfloat* meshVertices, const GLfloat* meshTexCoordinates, const GLushort* meshIndices)
{
    vlGLFlushQuadBatch();
    const int tiles = static_cast<int>(gridSize.width * gridSize.height);
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_Position | kVLVertexAttribFlag_TexCoords);
    // GL takes these pointers as memory addresses only while no array or element buffer is bound;
    // otherwise they would count as offsets into the buffer.
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, meshVertices));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, meshTexCoordinates));
    // Each tile is two triangles, hence six indices, in both kinds of mesh.
    VL_CHECK_GL(glDrawElements(GL_TRIANGLES, tiles * 6, GL_UNSIGNED_SHORT, meshIndices));
    ++g_uNumberOfDraws;
}

vlTex2F VLGridBase::texCoordAt(float x, float y)
{
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    const float imageH = texture->getContentSizeInPixels().height;
    // Divides by the full texture size, not the content size, so the unused margin is never
    // mapped. With a 512 x 512 texture and content 320 high, y = 0 gives v = 0, or 320 / 512 =
    // 0.625 when flipped.
    return {x / width, (textureFlipped ? imageH - y : y) / height};
}

// ---- VLGrid3D ----

VLGrid3D* VLGrid3D::create(const VLSize& gridSize)
{
    auto* grid = new VLGrid3D();
    return vlAutoreleasedIfInit(grid, grid->initWithSize(gridSize));
}

VLGrid3D::~VLGrid3D()
{
    vlFreeNull(texCoordinates);
    vlFreeNull(vertices);
    vlFreeNull(originalVertices);
    vlFreeNull(indices);
}

void VLGrid3D::calculateVertexPoints()
{
    const unsigned int w = static_cast<unsigned int>(gridSize.width);
    const unsigned int h = static_cast<unsigned int>(gridSize.height);
    const size_t points = static_cast<size_t>(w + 1) * (h + 1);
    // Frees any earlier mesh first, so that a grid can be initialised again with another size.
    vlFreeNull(texCoordinates);
    vlFreeNull(vertices);
    vlFreeNull(originalVertices);
    vlFreeNull(indices);
    vertices = vlAllocateArray<GLfloat>(points * 3);
    originalVertices = vlAllocateArray<GLfloat>(points * 3);
    texCoordinates = vlAllocateArray<GLfloat>(points * 2);
    indices = vlAllocateArray<GLushort>(static_cast<size_t>(w) * h * 6);

    for (unsigned int x = 0; x < w; ++x) {
        for (unsigned int y = 0; y < h; ++y) {
            // The tile's corners counter-clockwise from the bottom left. For tile (1, 0) with h =
            // 3 they are points 4, 8, 9 and 5, which makes the triangles 4-8-5 and 8-9-5.
            const unsigned int a = x * (h + 1) + y;
            const unsigned int b = (x + 1) * (h + 1) + y;
            const unsigned int c = (x + 1) * (h + 1) + y + 1;
            const unsigned int d = x * (h + 1) + y + 1;
            const GLushort tile[6] = {static_cast<GLushort>(a), static_cast<GLushort>(b), static_cast<GLushort>(d),
                                      static_cast<GLushort>(b), static_cast<GLushort>(c), static_cast<GLushort>(d)};
            // Index groups are stored row by row, unlike the points, which go column by column.
            // The order of the groups decides which tiles are drawn first, and so which lie on top
            // where the mesh overlaps.
            std::memcpy(&indices[(y * w + x) * 6], tile, sizeof(tile));

            const float x1 = x * step.x;
            const float x2 = x1 + step.x;
            const float y1 = y * step.y;
            const float y2 = y1 + step.y;
            const struct {
                unsigned int index;
                float x, y;
            } corners[4] = {{a, x1, y1}, {b, x2, y1}, {c, x2, y2}, {d, x1, y2}};
            // A point inside the mesh is a corner of four tiles and is written four times; the
            // last write stays.
            for (const auto& corner : corners) {
                GLfloat* v = &vertices[corner.index * 3];
                v[0] = corner.x;
                v[1] = corner.y;
                v[2] = 0;
                const vlTex2F uv = texCoordAt(corner.x, corner.y);
                texCoordinates[corner.index * 2] = uv.u;
                texCoordinates[corner.index * 2 + 1] = uv.v;
            }
        }
    }
    // Both copies start out equal, so originalVertex() gives the flat mesh until reuse() replaces
    // it.
    std::memcpy(originalVertices, vertices, points * 3 * sizeof(GLfloat));
}

vlVertex3F VLGrid3D::vertex(const VLPoint& pos)
{
    const long at = recordOffset(pos, gridSize.width + 1, gridSize.height + 1, 3);
    // A position outside the mesh is refused and yields a value-initialised vertex. The valid
    // range is one more than the tiles each way, so 4 x 3 tiles accept x from 0 to 4 and y from 0
    // to 3.
    VL_RETURN_IF(at < 0, vlVertex3F(), "no grid point (%g, %g)", pos.x, pos.y);
    return {vertices[at], vertices[at + 1], vertices[at + 2]};
}

vlVertex3F VLGrid3D::originalVertex(const VLPoint& pos)
{
    const long at = recordOffset(pos, gridSize.width + 1, gridSize.height + 1, 3);
    VL_RETURN_IF(at < 0, vlVertex3F(), "no grid point (%g, %g)", pos.x, pos.y);
    return {originalVertices[at], originalVertices[at + 1], originalVertices[at + 2]};
}

void VLGrid3D::setVertex(const VLPoint& pos, const vlVertex3F& value)
{
    const long at = recordOffset(pos, gridSize.width + 1, gridSize.height + 1, 3);
    VL_RETURN_IF(at < 0, , "no grid point (%g, %g)", pos.x, pos.y);
    // Moves the corner of all tiles that share this point, which keeps the mesh free of gaps.
    vertices[at] = value.x;
    vertices[at + 1] = value.y;
    vertices[at + 2] = value.z;
}

void VLGrid3D::blit()
{
    drawMesh(vertices, texCoordinates, indices);
}

void VLGrid3D::reuse()
{
    if (reuseGrid > 0) {
        const size_t points = static_cast<size_t>(gridSize.width + 1) * static_cast<size_t>(gridSize.height + 1);
        // The next effect then starts from the shape the last one left. Each call uses up one
        // count of reuseGrid, and at 0 the originals stay as they are.
        std::memcpy(originalVertices, vertices, points * 3 * sizeof(GLfloat));
        --reuseGrid;
    }
}

// ---- VLTiledGrid3D ----

VLTiledGrid3D* VLTiledGrid3D::create(const VLSize& gridSize)
{
    auto* grid = new VLTiledGrid3D();
    return vlAutoreleasedIfInit(grid, grid->initWithSize(gridSize));
}

VLTiledGrid3D::~VLTiledGrid3D()
{
    vlFreeNull(texCoordinates);
    vlFreeNull(vertices);
    vlFreeNull(originalVertices);
    vlFreeNull(indices);
}

void VLTiledGrid3D::calculateVertexPoints()
{
    const unsigned int w = static_cast<unsigned int>(gridSize.width);
    const unsigned int h = static_cast<unsigned int>(gridSize.height);
    const size_t tiles = static_cast<size_t>(w) * h;
    vlFreeNull(texCoordinates);
    vlFreeNull(vertices);
    vlFreeNull(originalVertices);
    vlFreeNull(indices);
    // A tile takes 4 corners x 3 floats = 12 for positions, 4 x 2 = 8 for texture coordinates and
    // 6 indices.
    vertices = vlAllocateArray<GLfloat>(tiles * 12);
    originalVertices = vlAllocateArray<GLfloat>(tiles * 12);
    texCoordinates = vlAllocateArray<GLfloat>(tiles * 8);
    indices = vlAllocateArray<GLushort>(tiles * 6);

    GLfloat* v = vertices;
    GLfloat* t = texCoordinates;
    // With x in the outer loop tiles are laid down column by column, the order that recordOffset()
    // expects. With h = 3, tile (1, 2) is number 5 and starts at float 60.
    for (unsigned int x = 0; x < w; ++x) {
        for (unsigned int y = 0; y < h; ++y) {
            const float x1 = x * step.x;
            const float x2 = x1 + step.x;
            const float y1 = y * step.y;
            const float y2 = y1 + step.y;
            // This order must match the layout of vlQuad3, since tile() and setTile() copy a whole
            // quad as raw bytes.
            const VLPoint corners[4] = {VLPoint(x1, y1), VLPoint(x2, y1), VLPoint(x1, y2), VLPoint(x2, y2)};
            for (const VLPoint& corner : corners) {
                *v++ = corner.x;
                *v++ = corner.y;
                *v++ = 0;
                const vlTex2F uv = texCoordAt(corner.x, corner.y);
                *t++ = uv.u;
                *t++ = uv.v;
            }
        }
    }
    for (size_t i = 0; i < tiles; ++i) {
        const unsigned int first = static_cast<unsigned int>(i * 4);
        // The two triangles share the diagonal from bottom right to top left: tile 2 owns vertices
        // 8 to 11 and is drawn as 8-9-10 and 9-10-11.
        const GLushort tile[6] = {static_cast<GLushort>(first),     static_cast<GLushort>(first + 1),
                                  static_cast<GLushort>(first + 2), static_cast<GLushort>(first + 1),
                                  static_cast<GLushort>(first + 2), static_cast<GLushort>(first + 3)};
        std::memcpy(&indices[i * 6], tile, sizeof(tile));
    }
    std::memcpy(originalVertices, vertices, tiles * 12 * sizeof(GLfloat));
}

vlQuad3 VLTiledGrid3D::tile(const VLPoint& pos)
{
    const long at = recordOffset(pos, gridSize.width, gridSize.height, 12);
    VL_RETURN_IF(at < 0, vlQuad3(), "no tile (%g, %g)", pos.x, pos.y);
    vlQuad3 quad;
    std::memcpy(&quad, &vertices[at], sizeof(quad));
    return quad;
}

vlQuad3 VLTiledGrid3D::originalTile(const VLPoint& pos)
{
    const long at = recordOffset(pos, gridSize.width, gridSize.height, 12);
    VL_RETURN_IF(at < 0, vlQuad3(), "no tile (%g, %g)", pos.x, pos.y);
    vlQuad3 quad;
    std::memcpy(&quad, &originalVertices[at], sizeof(quad));
    return quad;
}

void VLTiledGrid3D::setTile(const VLPoint& pos, const vlQuad3& coords)
{
    const long at = recordOffset(pos, gridSize.width, gridSize.height, 12);
    VL_RETURN_IF(at < 0, , "no tile (%g, %g)", pos.x, pos.y);
    // Replaces all four corners at once. Neighbouring tiles have their own vertices and do not
    // move.
    std::memcpy(&vertices[at], &coords, sizeof(coords));
}

void VLTiledGrid3D::blit()
{
    drawMesh(vertices, texCoordinates, indices);
}

void VLTiledGrid3D::reuse()
{
    if (reuseGrid > 0) {
        const size_t tiles = static_cast<size_t>(gridSize.width) * static_cast<size_t>(gridSize.height);
        // Makes the moved tiles the new originals, so that a following effect continues from them,
        // and uses up one count.
        std::memcpy(originalVertices, vertices, tiles * 12 * sizeof(GLfloat));
        --reuseGrid;
    }
}

}  // namespace vela
