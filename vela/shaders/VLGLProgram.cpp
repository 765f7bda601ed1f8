/*
 * Compiles shader sources behind a common prefix, links them, and feeds uniforms through a cache
 * that avoids repeated GL calls. The set-up order is fixed: initialise, bind attributes, link,
 * then updateUniforms, which fills the location table that setUniformsForBuiltins reads. Each
 * setter asks updateUniformLocation whether the bytes changed and calls GL only on true. The cache
 * belongs to one program, while the frame time is a single value shared by all programs.
 */
#include "shaders/VLGLProgram.h"

#include "math/VLGLMatrix.h"
#include "platform/VLAssert.h"
#include "platform/VLCommon.h"
#include "shaders/VLGLStateCache.h"
#include "support/VLEngineRandom.h"

#include <uthash.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vela {

const char* const kVLUniformPMatrix_s = "VL_PMatrix";
const char* const kVLUniformMVMatrix_s = "VL_MVMatrix";
const char* const kVLUniformMVPMatrix_s = "VL_MVPMatrix";
const char* const kVLUniformTime_s = "VL_Time";
const char* const kVLUniformSinTime_s = "VL_SinTime";
const char* const kVLUniformCosTime_s = "VL_CosTime";
const char* const kVLUniformRandom01_s = "VL_Random01";
const char* const kVLUniformSampler_s = "VL_Texture0";
const char* const kVLUniformAlphaTestValue = "VL_alpha_value";

const char* const kVLAttributeNameColor = "a_color";
const char* const kVLAttributeNamePosition = "a_position";
const char* const kVLAttributeNameTexCoord = "a_texCoord";

// The last value sent to one uniform location, with its size: a location
// set later with a larger value gets a larger buffer.
struct VLUniformCacheEntry {
    // The hash key. uthash's INT macros treat it as an int, so the type must stay int-sized.
    GLint location;
    unsigned int size;
    unsigned char* value;
    UT_hash_handle hh;
};

namespace {

// Names must match the constants above, since lookup is by exact spelling. VL_Texture0 and
// VL_alpha_value are absent, so a shader that uses them declares them itself.
const char kBuiltinUniformHeader[] =
    "uniform mat4 VL_PMatrix;\n"
    "uniform mat4 VL_MVMatrix;\n"
    "uniform mat4 VL_MVPMatrix;\n"
    "uniform vec4 VL_Time;\n"
    "uniform vec4 VL_SinTime;\n"
    "uniform vec4 VL_CosTime;\n"
    "uniform vec4 VL_Random01;\n"
    "//VL INCLUDES END\n\n";

// GL's info log of a shader or program (the getters differ by object kind).
std::string infoLog(GLuint object, void (*getIv)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null, so a length of 1 is an empty log. A length of 12 holds at
    // most 11 characters, and the resize below drops the terminator.
    if (length <= 1) {
        return std::string();
    }
    std::string log(static_cast<size_t>(length), '\0');
    getLog(object, length, nullptr, &log[0]);
    log.resize(std::strlen(log.c_str()));
    return log;
}

// Returns the joined text GL holds, prefix included, so that positions in the compile log can be
// matched against it.
std::string shaderSource(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    if (length <= 1) {
        return std::string();
    }
    std::string source(static_cast<size_t>(length), '\0');
    glGetShaderSource(shader, length, nullptr, &source[0]);
    source.resize(std::strlen(source.c_str()));
    return source;
}

}  // namespace

VLGLProgram::VLGLProgram() = default;

VLGLProgram::~VLGLProgram()
{
    // Deletion goes through the state cache so that it forgets this name. GL may reuse the name
    // for a later program, and vlGLUseProgram would then skip the switch.
    if (program != 0) {
        vlGLDeleteProgram(program);
    }
    VLUniformCacheEntry* entry;
    VLUniformCacheEntry* next;
    // HASH_ITER fetches next before the body runs, which makes freeing entry inside the loop
    // valid.
    HASH_ITER(hh, uniformCache, entry, next)
    {
        HASH_DEL(uniformCache, entry);
        delete[] entry->value;
        delete entry;
    }
}

bool VLGLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource)
{
    program = glCreateProgram();
    vertShader = 0;
    fragShader = 0;
    // A null source leaves its shader id at 0, and the attach and delete steps then skip that
    // stage.
    if (vertexSource != nullptr && !compileShader(&vertShader, GL_VERTEX_SHADER, vertexSource)) {
        return false;
    }
    if (fragmentSource != nullptr && !compileShader(&fragShader, GL_FRAGMENT_SHADER, fragmentSource)) {
        return false;
    }
    if (vertShader != 0) {
        VL_CHECK_GL(glAttachShader(program, vertShader));
    }
    if (fragShader != 0) {
        VL_CHECK_GL(glAttachShader(program, fragShader));
    }
    return true;
}

bool VLGLProgram::compileShader(GLuint* shader, GLenum type, const char* source)
{
    if (source == nullptr) {
        return false;
    }
    // GL joins the three strings in this order. The precision line has to come first because GLSL
    // ES gives fragment shaders no default float precision, and the header already declares float
    // vectors and matrices.
    const GLchar* sources[] = {
        type == GL_VERTEX_SHADER ? "precision highp float;\n" : "precision mediump float;\n",
        kBuiltinUniformHeader,
        source,
    };
    *shader = glCreateShader(type);
    VL_CHECK_GL(glShaderSource(*shader, 3, sources, nullptr));
    VL_CHECK_GL(glCompileShader(*shader));
    GLint status = 0;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        VLLog("VLGLProgram: failed to compile a %s shader:\n%s\n%s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
              shaderSource(*shader).c_str(), infoLog(*shader, glGetShaderiv, glGetShaderInfoLog).c_str());
        // Every source compiled here is built in: a failure is a bug.
        VLAssertFailed("a shader of the engine does not compile", __FILE__, __LINE__);
    }
    return true;
}

void VLGLProgram::addAttribute(const char* attributeName, GLuint index)
{
    // GL applies the binding at the next link; a program already linked keeps its indices.
    VL_CHECK_GL(glBindAttribLocation(program, index, attributeName));
}

bool VLGLProgram::link()
{
    VL_CHECK_GL(glLinkProgram(program));
    // Deleting an attached shader only flags it, and GL frees it once the program lets go of it.
    // This happens whether or not linking succeeded.
    if (vertShader != 0) {
        VL_CHECK_GL(glDeleteShader(vertShader));
    }
    if (fragShader != 0) {
        VL_CHECK_GL(glDeleteShader(fragShader));
    }
    vertShader = 0;
    fragShader = 0;
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    VL_RETURN_FALSE_IF(status != GL_TRUE, "program %u does not link: %s", program,
                       infoLog(program, glGetProgramiv, glGetProgramInfoLog).c_str());
    return true;
}

void VLGLProgram::updateUniforms()
{
    // The order must follow the kVLUniform enum, because one index serves both arrays. A uniform
    // the linked program does not use gets location -1, which the setters ignore.
    static const char* const names[kVLUniform_MAX] = {
        kVLUniformPMatrix_s, kVLUniformMVMatrix_s, kVLUniformMVPMatrix_s, kVLUniformTime_s,
        kVLUniformSinTime_s, kVLUniformCosTime_s,  kVLUniformRandom01_s,  kVLUniformSampler_s,
    };
    for (int i = 0; i < kVLUniform_MAX; ++i) {
        uniforms[i] = glGetUniformLocation(program, names[i]);
    }
    usesTime = uniforms[kVLUniformTime] != -1 || uniforms[kVLUniformSinTime] != -1 || uniforms[kVLUniformCosTime] != -1;
    // glUniform calls act on the current program, so this one must be current before the sampler
    // is set.
    use();
    setUniformLocationWith1i(uniforms[kVLUniformSampler], 0);
}

void VLGLProgram::use()
{
    vlGLUseProgram(program);
}

// The cache is updated before GL is called, so a caller that gets true must send the value;
// otherwise the next identical request would be skipped although GL never received it.
bool VLGLProgram::updateUniformLocation(GLint location, const void* data, unsigned int bytes)
{
    if (location < 0) {
        return false;
    }
    VLUniformCacheEntry* entry = nullptr;
    HASH_FIND_INT(uniformCache, &location, entry);
    if (entry == nullptr) {
        entry = new VLUniformCacheEntry();
        entry->location = location;
        entry->size = bytes;
        entry->value = new unsigned char[bytes];
        std::memcpy(entry->value, data, bytes);
        HASH_ADD_INT(uniformCache, location, entry);
        return true;
    }
    if (entry->size == bytes && std::memcmp(entry->value, data, bytes) == 0) {
        return false;
    }
    // If 4 bytes are cached and 16 arrive, the buffer is reallocated. If 4 arrive next, it is kept
    // and only size shrinks, so size never exceeds the allocation.
    if (bytes > entry->size) {
        delete[] entry->value;
        entry->value = new unsigned char[bytes];
    }
    entry->size = bytes;
    std::memcpy(entry->value, data, bytes);
    return true;
}

void VLGLProgram::setUniformLocationWith1i(GLint location, GLint value)
{
    if (updateUniformLocation(location, &value, sizeof(value))) {
        VL_CHECK_GL(glUniform1i(location, value));
    }
}

void VLGLProgram::setUniformLocationWith1f(GLint location, GLfloat value)
{
    if (updateUniformLocation(location, &value, sizeof(value))) {
        VL_CHECK_GL(glUniform1f(location, value));
    }
}

void VLGLProgram::setUniformLocationWith4f(GLint location, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    // Packed into one 16-byte block, the same form setUniformLocationWith4fv caches for a count of
    // 1.
    const GLfloat values[4] = {x, y, z, w};
    if (updateUniformLocation(location, values, sizeof(values))) {
        VL_CHECK_GL(glUniform4f(location, x, y, z, w));
    }
}

void VLGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* values, unsigned int count)
{
    if (updateUniformLocation(location, values, sizeof(GLfloat) * 4 * count)) {
        VL_CHECK_GL(glUniform4fv(location, static_cast<GLsizei>(count), values));
    }
}

void VLGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, unsigned int count)
{
    if (updateUniformLocation(location, matrices, sizeof(GLfloat) * 16 * count)) {
        VL_CHECK_GL(glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices));
    }
}

float VLGLProgram::frameTime = 0.0f;

void VLGLProgram::setFrameTime(float seconds)
{
    frameTime = seconds;
}

void VLGLProgram::setUniformsForBuiltins()
{
    kmMat4 projection;
    kmMat4 modelView;
    kmMat4 mvp;
    kmGLGetMatrix(kmGLProjectionMode, &projection);
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    // Projection times model-view, so a vertex is transformed by the model-view matrix first.
    kmMat4Multiply(&mvp, &projection, &modelView);
    setUniformLocationWithMatrix4fv(uniforms[kVLUniformPMatrix], projection.mat, 1);
    setUniformLocationWithMatrix4fv(uniforms[kVLUniformMVMatrix], modelView.mat, 1);
    setUniformLocationWithMatrix4fv(uniforms[kVLUniformMVPMatrix], mvp.mat, 1);

    if (usesTime) {
        const float time = frameTime;
        // At a frame time of 2 seconds this sends 0.2, 2, 4 and 8.
        setUniformLocationWith4f(uniforms[kVLUniformTime], time / 10.0f, time, time * 2, time * 4);
        setUniformLocationWith4f(uniforms[kVLUniformSinTime], time / 8.0f, time / 4.0f, time / 2.0f, std::sin(time));
        setUniformLocationWith4f(uniforms[kVLUniformCosTime], time / 8.0f, time / 4.0f, time / 2.0f, std::cos(time));
    }
    if (uniforms[kVLUniformRandom01] != -1) {
        // From the engine's own generator: drawing leaves the rand()
        // sequence of seeded particle runs alone.
        const float x = vlEngineRandom01();
        // Separate statements fix the order of the draws, which C++ leaves unspecified between
        // function arguments.
        const float y = vlEngineRandom01();
        const float z = vlEngineRandom01();
        const float w = vlEngineRandom01();
        setUniformLocationWith4f(uniforms[kVLUniformRandom01], x, y, z, w);
    }
}

}  // namespace vela
