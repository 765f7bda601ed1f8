#pragma once

#include "cocoa/VLGeometry.h"

namespace vela {

class VLEGLViewProtocol;

// The director as the platform layer sees it. The frame pacer runs its
// frames, the GL view asks it to redraw or to take a new design resolution,
// and touches convert through it. The director installs itself when it
// starts and removes itself in its teardown, so the platform layer never
// includes the director; current() is null while no director lives.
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
    virtual VLEGLViewProtocol* getOpenGLView() const = 0;
    virtual VLPoint convertToGL(const VLPoint& uiPoint) = 0;
};

}  // namespace vela
