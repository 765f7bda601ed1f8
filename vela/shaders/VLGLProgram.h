#pragma once

#include "cocoa/VLObject.h"
#include "platform/VLGL.h"

// One GL program of the engine. Every source gets a fixed prefix (precision
// and the built-in matrix and time uniforms), attribute names are bound to
// the fixed indices of shaders/VLGLStateCache.h, and uniform values go
// through a per-program cache that skips values the program already holds.
//
//     VLGLProgram* p = new VLGLProgram();
//     p->initWithVertexShaderByteArray(vertSource, fragSource);
//     p->addAttribute(kVLAttributeNamePosition, kVLVertexAttrib_Position);
//     if (!p->link()) { ... }          // the info log is in the log
//     p->updateUniforms();
//     ...
//     p->use();
//     p->setUniformsForBuiltins();     // before each draw
//
// Main (GL) thread only.

namespace vela {

struct VLUniformCacheEntry;

// Indices into the built-in uniform locations.
enum {
    kVLUniformPMatrix,
    kVLUniformMVMatrix,
    kVLUniformMVPMatrix,
    kVLUniformTime,
    kVLUniformSinTime,
    kVLUniformCosTime,
    kVLUniformRandom01,
    kVLUniformSampler,
    kVLUniform_MAX,
};

extern const char* const kVLUniformPMatrix_s;       // "VL_PMatrix"
extern const char* const kVLUniformMVMatrix_s;      // "VL_MVMatrix"
extern const char* const kVLUniformMVPMatrix_s;     // "VL_MVPMatrix"
extern const char* const kVLUniformTime_s;          // "VL_Time"
extern const char* const kVLUniformSinTime_s;       // "VL_SinTime"
extern const char* const kVLUniformCosTime_s;       // "VL_CosTime"
extern const char* const kVLUniformRandom01_s;      // "VL_Random01"
extern const char* const kVLUniformSampler_s;       // "VL_Texture0"
extern const char* const kVLUniformAlphaTestValue;  // "VL_alpha_value"

extern const char* const kVLAttributeNameColor;     // "a_color"
extern const char* const kVLAttributeNamePosition;  // "a_position"
extern const char* const kVLAttributeNameTexCoord;  // "a_texCoord"

class VLGLProgram : public VLObject {
public:
    VLGLProgram();
    // Deletes the GL program and frees the uniform cache.
    ~VLGLProgram() override;

    // Creates the program and compiles and attaches each non-null source.
    // A built-in source that does not compile is a bug of the engine: the
    // source and GL's log are written to the log and the process stops.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    // Before link.
    void addAttribute(const char* attributeName, GLuint index);
    // Links and deletes the shader objects; false, with GL's log written to
    // the log, when the program does not link.
    bool link();
    // After link: looks up the built-in uniforms, makes the program current
    // and points "VL_Texture0" at texture unit 0.
    void updateUniforms();

    // The setters act on the current program (use() first) and reach GL
    // only when the value differs from the one last set on the location;
    // a location of -1 is never sent.
    void setUniformLocationWith1i(GLint location, GLint value);
    void setUniformLocationWith1f(GLint location, GLfloat value);
    void setUniformLocationWith4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w);
    void setUniformLocationWith4fv(GLint location, const GLfloat* values, unsigned int count);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count);
    // Sets the matrices from the matrix stacks, and the time and random
    // uniforms when the program declares them.
    void setUniformsForBuiltins();
    // The time the time uniforms show, in seconds: the director sets it to
    // its frame count times its frame interval.
    static void setFrameTime(float seconds);

    void use();
    GLuint getProgram() const { return program; }
    GLint getUniformLocation(int builtin) const { return uniforms[builtin]; }
    bool isUsingTime() const { return usesTime; }
    GLuint getVertShader() const { return vertShader; }
    GLuint getFragShader() const { return fragShader; }

    // Caches the value's bytes under the location; true when they differ
    // from the cached ones (or nothing was cached) and must be sent. A later
    // value of another size replaces the cached one.
    bool updateUniformLocation(GLint location, const void* data, unsigned int bytes);

private:
    bool compileShader(GLuint* shader, GLenum type, const char* source);

    GLuint program = 0;
    GLuint vertShader = 0;
    GLuint fragShader = 0;
    GLint uniforms[kVLUniform_MAX] = {};
    VLUniformCacheEntry* uniformCache = nullptr;
    bool usesTime = false;
    static float frameTime;
};

}  // namespace vela
