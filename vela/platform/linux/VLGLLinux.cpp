/*
 * Forwards OpenGL ES extension calls to the driver's functions, found by name through EGL, and
 * drains and logs pending GL errors. When a lookup gives null, the wrapper does nothing or returns
 * null or GL_FALSE, so it can be called without a test beforehand. The pointers are function-local
 * statics, so all threads and contexts share one lookup.
 */
#include "platform/VLGL.h"

#include "platform/VLCommon.h"

#include <EGL/egl.h>

namespace vela {

// Each entry point is resolved once, on its first call; null when the
// driver does not know it.
#define VL_GL_PROC(Type, name) static const auto proc = reinterpret_cast<Type>(eglGetProcAddress(#name))

const void* vlCurrentGLContext()
{
    // Null when the calling thread has no current context.
    return eglGetCurrentContext();
}

void glGenVertexArraysOES(GLsizei n, GLuint* arrays)
{
    VL_GL_PROC(PFNGLGENVERTEXARRAYSOESPROC, glGenVertexArraysOES);
    // Without the driver's function, arrays keeps whatever the caller put there.
    if (proc != nullptr) {
        proc(n, arrays);
    }
}

void glBindVertexArrayOES(GLuint array)
{
    VL_GL_PROC(PFNGLBINDVERTEXARRAYOESPROC, glBindVertexArrayOES);
    if (proc != nullptr) {
        proc(array);
    }
}

void glDeleteVertexArraysOES(GLsizei n, const GLuint* arrays)
{
    VL_GL_PROC(PFNGLDELETEVERTEXARRAYSOESPROC, glDeleteVertexArraysOES);
    if (proc != nullptr) {
        proc(n, arrays);
    }
}

void* glMapBufferOES(GLenum target, GLenum access)
{
    VL_GL_PROC(PFNGLMAPBUFFEROESPROC, glMapBufferOES);
    return proc != nullptr ? proc(target, access) : nullptr;
}

GLboolean glUnmapBufferOES(GLenum target)
{
    VL_GL_PROC(PFNGLUNMAPBUFFEROESPROC, glUnmapBufferOES);
    return proc != nullptr ? proc(target) : GL_FALSE;
}

void glDiscardFramebufferEXT(GLenum target, GLsizei count, const GLenum* attachments)
{
    VL_GL_PROC(PFNGLDISCARDFRAMEBUFFEREXTPROC, glDiscardFramebufferEXT);
    if (proc != nullptr) {
        proc(target, count, attachments);
    }
}

#undef VL_GL_PROC

bool vlCheckGLError(const char* call, const char* file, int line)
{
    bool clean = true;
    // Bounded: a lost context can report errors forever.
    for (int i = 0; i < 16; ++i) {
        // GL can hold several error flags and each call clears one: two pending errors give two
        // log lines, and the third call ends the loop.
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        VLLog("OpenGL error 0x%04X in %s at %s:%d", error, call, file, line);
        clean = false;
    }
    return clean;
}

}  // namespace vela
