#pragma once

#include <memory>
#include <string>

// The renderer under the surface view: it owns the GLES 2 context and the
// default framebuffer the frames are drawn into (colour, depth and stencil,
// optionally multisampled), presents frames and reports the platform's
// pointer and keyboard events. Its two back-ends are a headless EGL pbuffer
// and a desktop window; create() picks one and callers only see this
// interface. getWidth() and getHeight() are the backing size in pixels.

namespace vela {

struct VLGLViewOptions {
    enum Backend {
        // A window when DISPLAY is set and one can be opened, else headless.
        kBackendAuto,
        // An EGL pbuffer on Mesa's surfaceless platform: tests, CI, screenshots.
        kBackendHeadless,
        // A desktop window (GLFW with an EGL GLES 2 context).
        kBackendWindow,
    };
    enum PixelFormat {
        kPixelFormatRGB565,
        kPixelFormatRGBA8,
    };

    Backend backend = kBackendAuto;
    // Surface size in pixels.
    int width = 1136;
    int height = 640;
    PixelFormat pixelFormat = kPixelFormatRGB565;
    int depthBits = 24;
    // Clipping needs all 8 stencil bits.
    int stencilBits = 8;
    // Samples per pixel of the default framebuffer; 0 for no multisampling.
    int samples = 0;
    std::string title = "Vela";
};

// What a back-end reports, positions in surface pixels with the origin top
// left. Implemented by the surface view.
class VLSurfaceEvents {
public:
    virtual ~VLSurfaceEvents() = default;
    virtual void onPointerDown(float x, float y) = 0;
    virtual void onPointerMove(float x, float y) = 0;
    virtual void onPointerUp(float x, float y) = 0;
    // The pointer is gone (focus lost while pressed, window closing).
    virtual void onPointerCancel() = 0;
    // UTF-8 text typed by the user; "\n" for the Enter key.
    virtual void onText(const std::string& utf8) = 0;
    virtual void onDeleteBackward() = 0;
};

class VLES2Renderer {
public:
    // The back-end of the options, with its context current; null (and a
    // log line) when none can be created.
    static std::unique_ptr<VLES2Renderer> create(const VLGLViewOptions& options, VLSurfaceEvents* events);

    virtual ~VLES2Renderer() = default;

    virtual bool makeCurrent() = 0;
    virtual void swapBuffers() = 0;
    // Delivers pending platform events; false once the window asked to close.
    virtual bool pollEvents() = 0;
    virtual bool isWindowed() const = 0;

    int getWidth() const { return width; }
    int getHeight() const { return height; }

protected:
    VLES2Renderer(int width, int height) : width(width), height(height) {}

    int width;
    int height;
};

}  // namespace vela
