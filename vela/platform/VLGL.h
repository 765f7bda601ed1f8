#pragma once

// The engine's one include for OpenGL ES 2.0: the core and extension
// headers, the extension entry points the engine calls, and the checked-call
// macro. Engine code includes this instead of the GL headers.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace vela {

// Extension entry points, resolved through eglGetProcAddress on first use
// (the GL library need not export them). Each does nothing when the driver
// lacks it; callers test the extension through VLConfiguration first.
void glGenVertexArraysOES(GLsizei n, GLuint* arrays);
void glBindVertexArrayOES(GLuint array);
void glDeleteVertexArraysOES(GLsizei n, const GLuint* arrays);
// Null when the driver has no buffer mapping.
void* glMapBufferOES(GLenum target, GLenum access);
GLboolean glUnmapBufferOES(GLenum target);
void glDiscardFramebufferEXT(GLenum target, GLsizei count, const GLenum* attachments);

// The identity of the GL context current on this thread (null when none):
// a GL object's name means something only in the context that made it.
const void* vlCurrentGLContext();

// Logs every pending GL error as "OpenGL error 0x%04X in <call> at
// <file>:<line>"; false when there was one.
bool vlCheckGLError(const char* call, const char* file, int line);

}  // namespace vela

// Wraps one GL call; in debug builds the call is followed by an error check
// that names it with its file and line. Release builds run the call alone.
#ifdef NDEBUG
#define VL_CHECK_GL(call) call
#else
#define VL_CHECK_GL(call)                                  \
    do {                                                   \
        call;                                              \
        ::vela::vlCheckGLError(#call, __FILE__, __LINE__); \
    } while (0)
#endif
