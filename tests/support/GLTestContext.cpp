/*
 * Builds an EGL pbuffer context without a window, or takes up one built earlier, and reads pixels
 * back from it. Construction first searches a process-wide list for a free context of the same
 * size and resets its state, and makes a new one only when that search fails. Destruction marks
 * the list entry free and destroys nothing. All GL calls here act on whichever context is current,
 * so the object must be valid and its context current when they run.
 */
#include "GLTestContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2ext.h>

#include <cstddef>

namespace vela::test {

namespace {

EGLDisplay surfacelessDisplay()
{
    // An extension entry point has to be looked up at run time; a null result becomes
    // EGL_NO_DISPLAY, which make() turns into false.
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
    // EGL treats these sizes as minimums, so an 8/8/8/8 config also matches. Depth and stencil are
    // not checked again below and may be deeper than asked.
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
        // Alpha is not among the wanted attributes, so a config with alpha bits can get this far
        // and is turned down here.
        if (r == 5 && g == 6 && b == 5 && a == 0) {
            return configs[i];
        }
    }
    return nullptr;
}

// A context made for a test context, kept for the process's life.
struct KeptContext {
    int width;
    int height;
    EGLDisplay display;
    EGLSurface surface;
    EGLContext context;
    bool held;  // by a living test context
};

std::vector<KeptContext>& keptContexts()
{
    // Never destroyed: the driver's own exit handlers run after the statics' destructors.
    static auto* const kept = new std::vector<KeptContext>();
    return *kept;
}

}  // namespace

GLTestContext::GLTestContext(int width, int height) : _width(width), _height(height)
{
    // When both fail, _context stays null, which is what isValid() reports and what makes the
    // destructor do nothing.
    if (take() || make()) {
        glViewport(0, 0, width, height);
    }
}

GLTestContext::~GLTestContext()
{
    if (_context == nullptr) {
        return;
    }
    // Releasing the context keeps it alive, and lets a later test context make it current, even on
    // another thread.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    for (KeptContext& kept : keptContexts()) {
        if (kept.context == _context) {
            kept.held = false;
        }
    }
}

bool GLTestContext::take()
{
    for (KeptContext& kept : keptContexts()) {
        // eglMakeCurrent stands last so that it is tried only on a free entry of the right size;
        // if it fails, the search goes on.
        if (kept.held || kept.width != _width || kept.height != _height ||
            !eglMakeCurrent(kept.display, kept.surface, kept.surface, kept.context)) {
            continue;
        }
        kept.held = true;
        _display = kept.display;
        _surface = kept.surface;
        _context = kept.context;
        // Needs the context to be current already, since the reset is made of plain GL calls.
        resetState();
        return true;
    }
    return false;
}

bool GLTestContext::make()
{
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        return false;
    }
    _display = display;
    EGLConfig config = chooseRgb565Config(display);
    if (config == nullptr || !eglBindAPI(EGL_OPENGL_ES_API)) {
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, _width, EGL_HEIGHT, _height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        return false;
    }
    // Without this attribute EGL would create a version 1 context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context)) {
        // The members are set only after this point, so a failure leaves nothing for the
        // destructor to release.
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        eglDestroySurface(display, surface);
        return false;
    }
    _surface = surface;
    _context = context;
    keptContexts().push_back({_width, _height, display, surface, context, true});
    return true;
}

void GLTestContext::resetState() const
{
    for (GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL,
                              GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_COVERAGE, GL_SCISSOR_TEST, GL_STENCIL_TEST}) {
        glDisable(capability);
    }
    // Dithering is the one capability that a new GLES 2 context has switched on.
    glEnable(GL_DITHER);
    glBlendFunc(GL_ONE, GL_ZERO);
    glBlendEquation(GL_FUNC_ADD);
    glBlendColor(0, 0, 0, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDepthRangef(0, 1);
    glStencilMask(~0u);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPolygonOffset(0, 0);
    glLineWidth(1);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glViewport(0, 0, _width, _height);
    glScissor(0, 0, _width, _height);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Vertex array 0 comes before the element buffer and the attribute arrays, because those
    // belong to the bound vertex array; otherwise the calls below would change a leftover object
    // instead.
    if (auto bindVertexArray =
            reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(eglGetProcAddress("glBindVertexArrayOES"))) {
        bindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < attributes; ++i) {
        glDisableVertexAttribArray(i);
        glVertexAttrib4f(i, 0, 0, 0, 1);
    }
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    // Counting down leaves unit 0 active, as in a new context: with 8 units it runs from 7 to 0.
    for (GLint i = units - 1; i >= 0; --i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    // Each call returns and clears one error flag, so the loop drains all that are pending.
    while (glGetError() != GL_NO_ERROR) {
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
    // Rows are packed without padding to match the vector's size: at alignment 8, a row 3 pixels
    // wide would take 16 bytes instead of 12. The setting stays until resetState() puts back 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int GLTestContext::bits(GLenum which)
{
    // Stays 0 if GL rejects the query.
    GLint value = 0;
    glGetIntegerv(which, &value);
    return value;
}

}  // namespace vela::test
