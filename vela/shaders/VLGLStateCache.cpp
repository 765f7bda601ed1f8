#include "shaders/VLGLStateCache.h"

#include "math/VLGLMatrix.h"

namespace vela {

unsigned int g_uNumberOfDraws = 0;

namespace {

// All bits set: no value known, so the next request always reaches GL.
constexpr GLuint kUnknownName = static_cast<GLuint>(-1);
constexpr GLenum kUnknownFactor = static_cast<GLenum>(-1);

GLuint s_uCurrentShaderProgram = kUnknownName;
GLuint s_uCurrentBoundTexture[kVLMaxActiveTexture] = {
    kUnknownName, kUnknownName, kUnknownName, kUnknownName, kUnknownName, kUnknownName, kUnknownName, kUnknownName,
    kUnknownName, kUnknownName, kUnknownName, kUnknownName, kUnknownName, kUnknownName, kUnknownName, kUnknownName,
};
GLenum s_eBlendingSource = kUnknownFactor;
GLenum s_eBlendingDest = kUnknownFactor;
bool s_bVertexAttribPosition = false;
bool s_bVertexAttribColor = false;
bool s_bVertexAttribTexCoords = false;
// The three switches by attribute index (position, colour, texture coordinates).
bool* const s_bVertexAttribEnabled[kVLVertexAttrib_MAX] = {&s_bVertexAttribPosition, &s_bVertexAttribColor,
                                                           &s_bVertexAttribTexCoords};
// False after invalidation: the next request sets every array, whatever the cache holds.
bool s_bVertexAttribsKnown = true;
GLuint s_uVAO = 0;

void SetBlending(GLenum sfactor, GLenum dfactor)
{
    if (sfactor == GL_ONE && dfactor == GL_ZERO) {
        VL_CHECK_GL(glDisable(GL_BLEND));
    } else {
        VL_CHECK_GL(glEnable(GL_BLEND));
        VL_CHECK_GL(glBlendFunc(sfactor, dfactor));
    }
}

}  // namespace

void vlGLInvalidateStateCache()
{
    kmGLFreeAll();
    s_uCurrentShaderProgram = kUnknownName;
    for (GLuint& texture : s_uCurrentBoundTexture) {
        texture = kUnknownName;
    }
    s_eBlendingSource = kUnknownFactor;
    s_eBlendingDest = kUnknownFactor;
    for (bool* enabled : s_bVertexAttribEnabled) {
        *enabled = false;
    }
    s_bVertexAttribsKnown = false;
    // A vertex array bound behind the cache's back would otherwise stay bound, and the next arrays set for
    // vertex array 0 would be written into it.
    s_uVAO = kUnknownName;
}

void vlGLUseProgram(GLuint program)
{
    if (program != s_uCurrentShaderProgram) {
        s_uCurrentShaderProgram = program;
        VL_CHECK_GL(glUseProgram(program));
    }
}

GLuint vlGLCurrentProgram()
{
    return s_uCurrentShaderProgram;
}

void vlGLDeleteProgram(GLuint program)
{
    if (program == s_uCurrentShaderProgram) {
        s_uCurrentShaderProgram = kUnknownName;
    }
    VL_CHECK_GL(glDeleteProgram(program));
}

void vlGLBlendFunc(GLenum sfactor, GLenum dfactor)
{
    if (sfactor != s_eBlendingSource || dfactor != s_eBlendingDest) {
        s_eBlendingSource = sfactor;
        s_eBlendingDest = dfactor;
        SetBlending(sfactor, dfactor);
    }
}

bool vlGLCurrentBlendFunc(GLenum* sfactor, GLenum* dfactor)
{
    *sfactor = s_eBlendingSource;
    *dfactor = s_eBlendingDest;
    return s_eBlendingSource != kUnknownFactor;
}

void vlGLEnable(vlGLServerState) {}

void vlSetProjectionMatrixDirty() {}

void vlGLEnableVertexAttribs(unsigned int flags)
{
    vlGLBindVAO(0);
    for (GLuint index = 0; index < kVLVertexAttrib_MAX; ++index) {
        bool wanted = (flags & (1u << index)) != 0;
        if (!s_bVertexAttribsKnown || wanted != *s_bVertexAttribEnabled[index]) {
            if (wanted) {
                VL_CHECK_GL(glEnableVertexAttribArray(index));
            } else {
                VL_CHECK_GL(glDisableVertexAttribArray(index));
            }
            *s_bVertexAttribEnabled[index] = wanted;
        }
    }
    s_bVertexAttribsKnown = true;
}

void vlGLBindTexture2D(GLuint texture)
{
    vlGLBindTexture2DN(0, texture);
}

void vlGLBindTexture2DN(GLuint unit, GLuint texture)
{
    if (s_uCurrentBoundTexture[unit] != texture) {
        s_uCurrentBoundTexture[unit] = texture;
        VL_CHECK_GL(glActiveTexture(GL_TEXTURE0 + unit));
        VL_CHECK_GL(glBindTexture(GL_TEXTURE_2D, texture));
    }
}

void vlGLDeleteTexture(GLuint texture)
{
    // A later texture may get the same name; no unit may still claim it.
    for (GLuint& bound : s_uCurrentBoundTexture) {
        if (bound == texture) {
            bound = kUnknownName;
        }
    }
    VL_CHECK_GL(glDeleteTextures(1, &texture));
}

void vlGLBindVAO(GLuint vao)
{
    if (s_uVAO != vao) {
        s_uVAO = vao;
        VL_CHECK_GL(glBindVertexArrayOES(vao));
    }
}

}  // namespace vela
