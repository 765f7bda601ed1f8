#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "cocoa/VLTypes.h"
#include "platform/VLGL.h"
#include "platform/VLViewHost.h"

namespace vela {

class VLGLProgram;
class VLGrabber;
class VLNode;
class VLTexture2D;

// A grid effect's capture and mesh. While a node's grid is active, the
// node's visit calls beforeDraw() (2-D projection in pixels, the capture
// texture bound as the framebuffer and cleared), draws the node and its
// children into the texture, then afterDraw() (screen framebuffer and the
// director's projection restored, camera applied), which draws the texture
// as a mesh through blit(). Grid actions move the mesh's vertices. The
// capture texture is the window's pixel size raised to powers of two.
// Main thread only.
class VLGridBase : public VLObject {
public:
    VLGridBase() = default;
    ~VLGridBase() override;

    // A capture texture of the window's size; false without a window or
    // when the pixels cannot be allocated.
    bool initWithSize(const VLSize& gridSize);
    // Grids need at least one tile each way, in whole tiles, and their
    // vertices must be reachable by 16-bit indices (4 x tiles at most 65 536).
    bool initWithSize(const VLSize& gridSize, VLTexture2D* texture, bool flipped);

    bool isActive() const { return active; }
    // Switching off (even when already off) re-applies the director's projection.
    void setActive(bool value);
    int getReuseGrid() const { return reuseGrid; }
    void setReuseGrid(int value) { reuseGrid = value; }
    const VLSize& getGridSize() const { return gridSize; }
    const VLPoint& getStep() const { return step; }
    bool isTextureFlipped() const { return textureFlipped; }
    VLTexture2D* getTexture() const { return texture; }

    // Viewport and projection in window pixels, identity model-view.
    void set2DProjection();
    void beforeDraw();
    void afterDraw(VLNode* target);

    // Draws the mesh; nothing in the base.
    virtual void blit() {}
    // While reuseGrid is above 0, makes the current vertices the originals.
    virtual void reuse() {}
    // Builds the mesh; nothing in the base.
    virtual void calculateVertexPoints() {}

protected:
    // Draws the mesh's indices with the texture program and counts the draw.
    void drawMesh(const GLfloat* vertices, const GLfloat* texCoordinates, const GLushort* indices);
    // The texture coordinate of a point of the capture, in pixels.
    vlTex2F texCoordAt(float x, float y);

    bool active = false;
    int reuseGrid = 0;
    VLSize gridSize;
    VLTexture2D* texture = nullptr;
    VLPoint step;
    VLGrabber* grabber = nullptr;
    bool textureFlipped = false;
    VLGLProgram* shaderProgram = nullptr;
    vlDirectorProjection directorProjection = kVLDirectorProjectionDefault;
};

// A continuous mesh of (W + 1) x (H + 1) shared points, stored column by
// column: point (x, y) is vertex x (H + 1) + y.
class VLGrid3D : public VLGridBase {
public:
    // Autoreleased, or null when the grid cannot be made.
    static VLGrid3D* create(const VLSize& gridSize);
    VLGrid3D() = default;
    ~VLGrid3D() override;

    vlVertex3F vertex(const VLPoint& pos);
    vlVertex3F originalVertex(const VLPoint& pos);
    void setVertex(const VLPoint& pos, const vlVertex3F& vertex);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

protected:
    GLfloat* texCoordinates = nullptr;
    GLfloat* vertices = nullptr;
    GLfloat* originalVertices = nullptr;
    GLushort* indices = nullptr;
};

// W x H independent tiles of four vertices each (bottom-left,
// bottom-right, top-left, top-right), which can move apart. Tile (x, y) is
// tile number H x + y.
class VLTiledGrid3D : public VLGridBase {
public:
    // Autoreleased, or null when the grid cannot be made.
    static VLTiledGrid3D* create(const VLSize& gridSize);
    VLTiledGrid3D() = default;
    ~VLTiledGrid3D() override;

    vlQuad3 tile(const VLPoint& pos);
    vlQuad3 originalTile(const VLPoint& pos);
    void setTile(const VLPoint& pos, const vlQuad3& coords);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

protected:
    GLfloat* texCoordinates = nullptr;
    GLfloat* vertices = nullptr;
    GLfloat* originalVertices = nullptr;
    GLushort* indices = nullptr;
};

}  // namespace vela
