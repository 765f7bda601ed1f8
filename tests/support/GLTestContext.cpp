#include "GLTestContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstddef>

namespace vela::test {

namespace {

EGLDisplay surfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// eglChooseConfig sorts deeper colour first, so pick the exact 565 config by hand.
EGLConfig chooseRgb565Config(EGLDisplay display)
{
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE,
                             5,
                             EGL_GREEN_SIZE,
                             6,
                             EGL_BLUE_SIZE,
                             5,
                             EGL_DEPTH_SIZE,
                             24,
                             EGL_STENCIL_SIZE,
                             8,
                             EGL_NONE};
    EGLConfig configs[64];
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, configs, 64, &count)) {
        return nullptr;
    }
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        if (r == 5 && g == 6 && b == 5 && a == 0) {
            return configs[i];
        }
    }
    return nullptr;
}

}  // namespace

GLTestContext::GLTestContext(int width, int height) : _width(width), _height(height)
{
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        return;
    }
    _display = display;
    EGLConfig config = chooseRgb565Config(display);
    if (config == nullptr || !eglBindAPI(EGL_OPENGL_ES_API)) {
        return;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        return;
    }
    _surface = surface;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context)) {
        return;
    }
    _context = context;
    glViewport(0, 0, width, height);
}

GLTestContext::~GLTestContext()
{
    if (_display == nullptr) {
        return;
    }
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context != nullptr) {
        eglDestroyContext(_display, _context);
    }
    if (_surface != nullptr) {
        eglDestroySurface(_display, _surface);
    }
}

GLTestContext::Pixel GLTestContext::readPixel(int x, int y) const
{
    Pixel p{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

std::vector<uint8_t> GLTestContext::readPixels() const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(_width) * _height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int GLTestContext::bits(GLenum which)
{
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

}  // namespace vela::test
