/*
 * Opens a GLFW window with a GLES 2 context and turns its input into calls on a VLSurfaceEvents.
 * GLFW calls plain functions, so the window's user pointer leads each window callback back to its
 * view. Input arrives while pollEvents() runs, on its thread, and reaches the receiver before it
 * returns. pointerDown ties the pointer events together: a move, up or cancel is reported only
 * after a down. The receiver is not owned and is used without a null check, so it must be set and
 * outlive the window.
 */
#include "platform/linux/VLGLViewWindow.h"

#include "platform/VLCommon.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

namespace vela {

namespace {

void logGlfwError(int code, const char* description)
{
    VLLog("GLFW error 0x%X: %s", code, description);
}

// U+20AC takes the three-byte branch: 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
// Values from 0x110000 up lie past the end of Unicode and give an empty string, which onChar
// drops.
std::string utf8(unsigned int codepoint)
{
    std::string out;
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        out += static_cast<char>(0xC0 | (codepoint >> 6));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codepoint >> 12));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x110000) {
        out += static_cast<char>(0xF0 | (codepoint >> 18));
        out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
    return out;
}

VLGLViewWindow* owner(GLFWwindow* window)
{
    return static_cast<VLGLViewWindow*>(glfwGetWindowUserPointer(window));
}

void setWindowHints(const VLGLViewOptions& options)
{
    const bool rgba = options.pixelFormat == VLGLViewOptions::kPixelFormatRGBA8;
    // Hints persist from one window to the next, so each set starts from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // GLFW takes the buffer sizes as wishes and picks the closest config, so the window may get
    // other sizes than these.
    glfwWindowHint(GLFW_RED_BITS, rgba ? 8 : 5);
    glfwWindowHint(GLFW_GREEN_BITS, rgba ? 8 : 6);
    glfwWindowHint(GLFW_BLUE_BITS, rgba ? 8 : 5);
    glfwWindowHint(GLFW_ALPHA_BITS, rgba ? 8 : 0);
    glfwWindowHint(GLFW_DEPTH_BITS, options.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, options.stencilBits);
    glfwWindowHint(GLFW_SAMPLES, options.samples);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
}

}  // namespace

std::unique_ptr<VLGLViewWindow> VLGLViewWindow::create(const VLGLViewOptions& options, VLSurfaceEvents* events)
{
    const char* display = std::getenv("DISPLAY");
    VL_RETURN_NULL_IF(display == nullptr || display[0] == '\0', "no DISPLAY for a window");
    // GLFW allows this before glfwInit, and setting it here gets a failed start logged with its
    // reason.
    glfwSetErrorCallback(logGlfwError);
    // GLFW stays up once started (a second glfwInit does nothing): ending it
    // would unload the X libraries it opened, with the state they keep.
    VL_RETURN_NULL_IF(glfwInit() != GLFW_TRUE, "GLFW cannot start on display %s", display);
    std::unique_ptr<VLGLViewWindow> view(new VLGLViewWindow(options.width, options.height, events));

    setWindowHints(options);
    view->window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    VL_RETURN_NULL_IF(view->window == nullptr, "cannot open a %dx%d window with a GLES 2 context", options.width,
                      options.height);
    // The callbacks find the view through this pointer, so it is set before they are. The view
    // stays at its heap address when the unique_ptr is moved.
    glfwSetWindowUserPointer(view->window, view.get());
    glfwSetMouseButtonCallback(view->window, onMouseButton);
    glfwSetCursorPosCallback(view->window, onCursorPos);
    glfwSetCharCallback(view->window, onChar);
    glfwSetKeyCallback(view->window, onKey);
    glfwSetWindowFocusCallback(view->window, onFocus);
    // On a scaled display the framebuffer can differ from the size asked for, so width and height
    // are replaced by the real pixel counts.
    glfwGetFramebufferSize(view->window, &view->width, &view->height);
    view->makeCurrent();
    // This acts on the current context, so it has to follow makeCurrent().
    glfwSwapInterval(0);
    return view;
}

VLGLViewWindow::~VLGLViewWindow()
{
    if (window != nullptr) {
        glfwDestroyWindow(window);
    }
}

bool VLGLViewWindow::makeCurrent()
{
    glfwMakeContextCurrent(window);
    // glfwMakeContextCurrent returns nothing, so success is read back.
    return glfwGetCurrentContext() == window;
}

void VLGLViewWindow::swapBuffers()
{
    glfwSwapBuffers(window);
}

bool VLGLViewWindow::pollEvents()
{
    glfwPollEvents();
    // False once the window has been asked to close; the window itself stays until the destructor.
    return glfwWindowShouldClose(window) == GLFW_FALSE;
}

void VLGLViewWindow::cursorPixels(float& x, float& y) const
{
    double cx = 0, cy = 0;
    int windowW = 0, windowH = 0;
    glfwGetCursorPos(window, &cx, &cy);
    glfwGetWindowSize(window, &windowW, &windowH);
    // GLFW gives the cursor in window units. In a window 400 wide with an 800 pixel framebuffer, a
    // cursor at 100 becomes 100 * 800 / 400 = 200. A window size of 0 would divide by zero, so the
    // position is then passed on unscaled.
    x = static_cast<float>(windowW > 0 ? cx * width / windowW : cx);
    y = static_cast<float>(windowH > 0 ? cy * height / windowH : cy);
}

void VLGLViewWindow::onMouseButton(GLFWwindow* window, int button, int action, int)
{
    VLGLViewWindow* view = owner(window);
    if (button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    float x = 0, y = 0;
    view->cursorPixels(x, y);
    // A release with no press on record, as after onFocus has cancelled it, is dropped.
    if (action == GLFW_PRESS) {
        view->pointerDown = true;
        view->events->onPointerDown(x, y);
    } else if (action == GLFW_RELEASE && view->pointerDown) {
        view->pointerDown = false;
        view->events->onPointerUp(x, y);
    }
}

void VLGLViewWindow::onCursorPos(GLFWwindow* window, double, double)
{
    VLGLViewWindow* view = owner(window);
    if (view->pointerDown) {
        float x = 0, y = 0;
        // A drag can leave the window, so the position may be negative or beyond the framebuffer.
        view->cursorPixels(x, y);
        view->events->onPointerMove(x, y);
    }
}

void VLGLViewWindow::onChar(GLFWwindow* window, unsigned int codepoint)
{
    std::string text = utf8(codepoint);
    if (!text.empty()) {
        owner(window)->events->onText(text);
    }
}

void VLGLViewWindow::onKey(GLFWwindow* window, int key, int, int action, int)
{
    // Backspace and Enter produce no character event, so they are picked up as keys. Repeats count
    // too, so holding Backspace keeps deleting.
    if (action != GLFW_PRESS && action != GLFW_REPEAT) {
        return;
    }
    if (key == GLFW_KEY_BACKSPACE) {
        owner(window)->events->onDeleteBackward();
    } else if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) {
        owner(window)->events->onText("\n");
    }
}

void VLGLViewWindow::onFocus(GLFWwindow* window, int focused)
{
    VLGLViewWindow* view = owner(window);
    // The release may go to another window once focus is lost, so the press ends here, as a cancel
    // and not as an up.
    if (!focused && view->pointerDown) {
        view->pointerDown = false;
        view->events->onPointerCancel();
    }
}

}  // namespace vela
