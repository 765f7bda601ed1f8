#pragma once

#include "platform/VLGL.h"

// The GL state cache: free functions through which all drawing code changes
// the current program, the blend function, the texture of each unit, the
// bound vertex array object and the three vertex attribute arrays. Each one
// remembers what it last set and skips the GL call when asked for the same
// value again; vlGLInvalidateStateCache forgets everything (after code that
// touched GL directly, or when the director is purged). Main thread only.
//
//     vlGLUseProgram(program->getProgram());
//     vlGLBindTexture2D(texture->getName());
//     vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);

namespace vela {

// GL draw calls since the statistics display last reset it (every frame).
extern unsigned int g_uNumberOfDraws;

// Fixed vertex attribute indices of every engine program.
enum { kVLVertexAttrib_Position = 0, kVLVertexAttrib_Color = 1, kVLVertexAttrib_TexCoords = 2, kVLVertexAttrib_MAX };

// Bits of vlGLEnableVertexAttribs, one per attribute index.
enum {
    kVLVertexAttribFlag_None = 0,
    kVLVertexAttribFlag_Position = 1 << 0,
    kVLVertexAttribFlag_Color = 1 << 1,
    kVLVertexAttribFlag_TexCoords = 1 << 2,
    kVLVertexAttribFlag_PosColorTex =
        kVLVertexAttribFlag_Position | kVLVertexAttribFlag_Color | kVLVertexAttribFlag_TexCoords,
};

// The server-state flags nodes carry; blending is switched by vlGLBlendFunc.
enum vlGLServerState {
    VL_GL_ALL = 0,
};

// Texture units whose bindings are remembered.
constexpr unsigned kVLMaxActiveTexture = 16;

// Frees the matrix stacks and forgets every remembered value, so that the
// next call of each function reaches GL.
void vlGLInvalidateStateCache();

void vlGLUseProgram(GLuint program);
// The program last set (all bits set when unknown).
GLuint vlGLCurrentProgram();
// Forgets the program when it is the current one, then deletes it.
void vlGLDeleteProgram(GLuint program);

// (GL_ONE, GL_ZERO) disables blending; any other pair enables it.
void vlGLBlendFunc(GLenum sfactor, GLenum dfactor);
// The blend function last set; false when none is known.
bool vlGLCurrentBlendFunc(GLenum* sfactor, GLenum* dfactor);

// Has no effect; kept for the callers that pass their server state.
void vlGLEnable(vlGLServerState flags);
// Has no effect; the programs read the matrix stacks at every draw.
void vlSetProjectionMatrixDirty();

// Unbinds any vertex array object, then enables exactly the arrays whose
// bits are set (kVLVertexAttribFlag_*) and disables the others.
void vlGLEnableVertexAttribs(unsigned int flags);

void vlGLBindTexture2D(GLuint texture);
// unit is below kVLMaxActiveTexture; leaves that unit active when it binds.
void vlGLBindTexture2DN(GLuint unit, GLuint texture);
// Forgets the texture on every unit that holds it, then deletes it.
void vlGLDeleteTexture(GLuint texture);

void vlGLBindVAO(GLuint vao);

}  // namespace vela
