#pragma once

#include "platform/VLES2Renderer.h"

namespace vela {

// The headless back-end: a GLES 2 context on an EGL pbuffer of Mesa's
// surfaceless platform, with the exact colour, depth and stencil sizes asked
// for. Presenting does nothing, so the last frame stays readable; there are
// no platform events.
class VLGLViewHeadless : public VLES2Renderer {
public:
    // Null when EGL cannot provide the surface or the context.
    static std::unique_ptr<VLGLViewHeadless> create(const VLGLViewOptions& options);
    ~VLGLViewHeadless() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    bool pollEvents() override { return true; }
    bool isWindowed() const override { return false; }

private:
    VLGLViewHeadless(int width, int height) : VLES2Renderer(width, height) {}

    void* display = nullptr;
    void* surface = nullptr;
    void* context = nullptr;
};

}  // namespace vela
