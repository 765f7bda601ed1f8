#pragma once

#include "platform/VLES2Renderer.h"

struct GLFWwindow;

namespace vela {

// The desktop back-end: a fixed-size GLFW window with an EGL GLES 2 context.
// The left mouse button is the one pointer; typed characters, Backspace and
// Enter become text events. Frames are presented without waiting for the
// display (the director caller keeps the time).
class VLGLViewWindow : public VLES2Renderer {
public:
    // Null when GLFW cannot reach a display or make the window or context.
    static std::unique_ptr<VLGLViewWindow> create(const VLGLViewOptions& options, VLSurfaceEvents* events);
    ~VLGLViewWindow() override;

    bool makeCurrent() override;
    void swapBuffers() override;
    bool pollEvents() override;
    bool isWindowed() const override { return true; }

private:
    VLGLViewWindow(int width, int height, VLSurfaceEvents* events) : VLES2Renderer(width, height), events(events) {}

    static void onMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void onCursorPos(GLFWwindow* window, double x, double y);
    static void onChar(GLFWwindow* window, unsigned int codepoint);
    static void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void onFocus(GLFWwindow* window, int focused);

    // The cursor in framebuffer pixels.
    void cursorPixels(float& x, float& y) const;

    GLFWwindow* window = nullptr;
    VLSurfaceEvents* events;
    bool pointerDown = false;
};

}  // namespace vela
