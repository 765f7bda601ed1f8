/*
 * Opens EGL on Mesa's surfaceless platform and builds an off-screen GLES 2 context that needs no
 * window system. create() goes through display, config, pbuffer and context, each needing the one
 * before, and then makes the context current on the calling thread. Each handle is stored in the
 * view as it is made, so when a step fails and create() returns null, the destructor releases the
 * surface and context made so far.
 */
#include "platform/linux/VLGLViewHeadless.h"

#include "platform/VLCommon.h"
#include "platform/VLGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace vela {

namespace {

EGLDisplay surfacelessDisplay()
{
    // This is an extension function, so it is fetched at run time; null means that EGL does not
    // offer it.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// eglChooseConfig sorts deeper colour first and treats sizes as minimums,
// so the exact format is picked by hand.
EGLConfig chooseConfig(EGLDisplay display, const VLGLViewOptions& options)
{
    const bool rgba = options.pixelFormat == VLGLViewOptions::kPixelFormatRGBA8;
    const EGLint red = rgba ? 8 : 5, green = rgba ? 8 : 6, blue = rgba ? 8 : 5, alpha = rgba ? 8 : 0;
    // The sizes are only minimums here, and alpha is not in the list at all: the loop below
    // compares it.
    const EGLint wanted[] = {EGL_SURFACE_TYPE,
                             EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE,
                             red,
                             EGL_GREEN_SIZE,
                             green,
                             EGL_BLUE_SIZE,
                             blue,
                             EGL_DEPTH_SIZE,
                             options.depthBits,
                             EGL_STENCIL_SIZE,
                             options.stencilBits,
                             EGL_SAMPLES,
                             options.samples,
                             EGL_NONE};
    // At most 128 matches are examined.
    EGLConfig configs[128];
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, configs, 128, &count)) {
        return nullptr;
    }
    for (EGLint i = 0; i < count; ++i) {
        EGLint r = 0, g = 0, b = 0, a = 0, depth = 0, stencil = 0, samples = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
        eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
        eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
        eglGetConfigAttrib(display, configs[i], EGL_DEPTH_SIZE, &depth);
        eglGetConfigAttrib(display, configs[i], EGL_STENCIL_SIZE, &stencil);
        eglGetConfigAttrib(display, configs[i], EGL_SAMPLES, &samples);
        // A request for 5, 6, 5 without alpha can list an 8, 8, 8, 8 config first; it fails at r
        // == red (8 against 5) and the search goes on. A deeper depth buffer or more samples than
        // asked for are turned down in the same way.
        if (r == red && g == green && b == blue && a == alpha && depth == options.depthBits &&
            stencil == options.stencilBits && samples == options.samples) {
            return configs[i];
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<VLGLViewHeadless> VLGLViewHeadless::create(const VLGLViewOptions& options)
{
    std::unique_ptr<VLGLViewHeadless> view(new VLGLViewHeadless(options.width, options.height));
    EGLDisplay display = surfacelessDisplay();
    VL_RETURN_NULL_IF(display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr),
                      "no EGL surfaceless display (0x%04X)", eglGetError());
    // Stored only once initialised, because the destructor takes a null display to mean that there
    // is nothing to release.
    view->display = display;
    EGLConfig config = chooseConfig(display, options);
    // eglCreateContext makes a context for the API bound on this thread, so OpenGL ES is bound
    // before it.
    VL_RETURN_NULL_IF(config == nullptr || !eglBindAPI(EGL_OPENGL_ES_API),
                      "no EGL config with the requested colour, depth %d, stencil %d and %d samples", options.depthBits,
                      options.stencilBits, options.samples);
    const EGLint surfaceAttributes[] = {EGL_WIDTH, options.width, EGL_HEIGHT, options.height, EGL_NONE};
    view->surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    VL_RETURN_NULL_IF(view->surface == EGL_NO_SURFACE, "cannot create a %dx%d pbuffer (0x%04X)", options.width,
                      options.height, eglGetError());
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    view->context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    VL_RETURN_NULL_IF(view->context == EGL_NO_CONTEXT, "cannot create a GLES 2 context (0x%04X)", eglGetError());
    // The view is handed over already current, so the caller can issue GL calls at once on this
    // thread.
    VL_RETURN_NULL_IF(!view->makeCurrent(), "cannot make the context current (0x%04X)", eglGetError());
    return view;
}

VLGLViewHeadless::~VLGLViewHeadless()
{
    if (display == nullptr) {
        return;
    }
    // EGL puts off destroying a context while it is current, so this one is let go first. If
    // another context is current on the thread, it is left alone.
    if (eglGetCurrentContext() == context) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (context != nullptr) {
        eglDestroyContext(display, context);
    }
    if (surface != nullptr) {
        eglDestroySurface(display, surface);
    }
}

bool VLGLViewHeadless::makeCurrent()
{
    // The one pbuffer serves for both drawing and reading. The binding holds for the calling
    // thread only.
    return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
}

void VLGLViewHeadless::swapBuffers()
{
    // A pbuffer has one buffer: the frame is already where readers find it.
    // The flush hands its commands over, so that a software rasteriser does
    // not pile up frame after frame of them.
    glFlush();
}

}  // namespace vela
