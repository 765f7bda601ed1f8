#pragma once

#include "cocoa/VLGeometry.h"

namespace vela {

class VLEGLViewProtocol;

enum vlDirectorProjection {
    kVLDirectorProjection2D = 0,
    kVLDirectorProjection3D = 1,
    kVLDirectorProjectionCustom = 2,
    kVLDirectorProjectionDefault = kVLDirectorProjection3D,
};

// The director as the platform layer sees it. The director caller runs its
// frames, the GL view asks it to redraw or to take a new design resolution,
// touches convert through it, and nodes that draw off screen (render
// textures, grids) take the window size, viewport and projection from it.
// The director installs itself when it starts and removes itself in its
// teardown, so the layers below it never include the director; current() is
// null while no director lives.
class VLViewHost {
public:
    static VLViewHost* current();
    static void setCurrent(VLViewHost* host);

    virtual ~VLViewHost() = default;

    virtual void mainLoop() = 0;
    // Tears the engine down at the next mainLoop.
    virtual void end() = 0;
    virtual void drawScene() = 0;
    virtual void setGLDefaultValues() = 0;
    // The view's design resolution changed: whatever is sized to it is
    // remade, then the GL defaults (projection, viewport) are applied.
    virtual void designResolutionChanged() { setGLDefaultValues(); }
    virtual VLEGLViewProtocol* getOpenGLView() const = 0;
    virtual VLPoint convertToGL(const VLPoint& uiPoint) = 0;
    virtual const VLSize& getWinSize() const = 0;
    virtual VLSize getWinSizeInPixels() const = 0;
    // The viewport over the whole window.
    virtual void setViewport() = 0;
    virtual vlDirectorProjection getProjection() const = 0;
    // Loads the projection and leaves the model-view stack current.
    virtual void setProjection(vlDirectorProjection kind) = 0;
};

}  // namespace vela
