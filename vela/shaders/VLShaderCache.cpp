/*
 * Compiles the built-in GL programs on demand and keeps each one in a dictionary under its key.
 * programForKey answers from that dictionary; on a miss it finds the key in kBuiltins and hands
 * the entry to build, which has loadDefaultShader look the same table up again by kind, compile
 * and link. The one shared instance sits behind a static pointer that purgeSharedShaderCache
 * clears. init must run before programForKey, because it creates the dictionary.
 */
#include "shaders/VLShaderCache.h"

#include "cocoa/VLDictionary.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaders.h"

#include <cstring>

namespace vela {

const char* const kVLShader_PositionTextureColor = "ShaderPositionTextureColor";
const char* const kVLShader_PositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
const char* const kVLShader_PositionColor = "ShaderPositionColor";
const char* const kVLShader_PositionTexture = "ShaderPositionTexture";
const char* const kVLShader_PositionTexture_uColor = "ShaderPositionTexture_uColor";
const char* const kVLShader_PositionTextureA8Color = "ShaderPositionTextureA8Color";
const char* const kVLShader_Position_uColor = "ShaderPosition_uColor";
// The constant and its text are spelled differently. Lookups compare the text, so that is what a
// caller writing the key out by hand has to match.
const char* const kVLShader_PositionLengthTexureColor = "ShaderPositionLengthTextureColor";
const char* const kVLShader_ControlSwitch = "Shader_ControlSwitch";
const char* const kVLShader_PositionTextureGray = "ShaderPositionTextureGray";

namespace {

VLShaderCache* s_sharedShaderCache = nullptr;

struct AttributeBinding {
    const char* name;
    GLuint index;
};

// One built-in program: its sources and attribute bindings, bound in order.
struct BuiltinProgram {
    const char* key;
    int kind;
    // The address of the source pointer, not the pointer itself. It is read only in
    // loadDefaultShader, so this table does not depend on the pointers in VLShaders.cpp being
    // initialised first.
    const char* const* vertexSource;
    const char* const* fragmentSource;
    // Slots left as {} have a null name, which loadDefaultShader skips. kVLShader_Position_uColor,
    // for one, fills one slot and leaves two empty. A program with a fourth attribute needs a
    // larger array.
    AttributeBinding bindings[3];
};

// The names must equal the attribute names in the GLSL sources, case included. The length-texture
// program declares a_texcoord in lower case, so its table entry spells out its own binding instead
// of using kTexCoord.
const AttributeBinding kPosition = {"a_position", kVLVertexAttrib_Position};
const AttributeBinding kColor = {"a_color", kVLVertexAttrib_Color};
const AttributeBinding kTexCoord = {"a_texCoord", kVLVertexAttrib_TexCoords};

// In the order the cache builds and registers them; the grey program is last
// although its kind is 2.
const BuiltinProgram kBuiltins[] = {
    {kVLShader_PositionTextureColor,
     kVLShaderType_PositionTextureColor,
     &vlPositionTextureColor_vert,
     &vlPositionTextureColor_frag,
     {kPosition, kColor, kTexCoord}},
    {kVLShader_PositionTextureColorAlphaTest,
     kVLShaderType_PositionTextureColorAlphaTest,
     &vlPositionTextureColor_vert,
     &vlPositionTextureColorAlphaTest_frag,
     {kPosition, kColor, kTexCoord}},
    {kVLShader_PositionColor,
     kVLShaderType_PositionColor,
     &vlPositionColor_vert,
     &vlPositionColor_frag,
     {kPosition, kColor, {}}},
    {kVLShader_PositionTexture,
     kVLShaderType_PositionTexture,
     &vlPositionTexture_vert,
     &vlPositionTexture_frag,
     {kPosition, kTexCoord, {}}},
    {kVLShader_PositionTexture_uColor,
     kVLShaderType_PositionTexture_uColor,
     &vlPositionTexture_uColor_vert,
     &vlPositionTexture_uColor_frag,
     {kPosition, kTexCoord, {}}},
    {kVLShader_PositionTextureA8Color,
     kVLShaderType_PositionTextureA8Color,
     &vlPositionTextureA8Color_vert,
     &vlPositionTextureA8Color_frag,
     {kPosition, kColor, kTexCoord}},
    {kVLShader_Position_uColor,
     kVLShaderType_Position_uColor,
     &vlPosition_uColor_vert,
     &vlPosition_uColor_frag,
     {kPosition, {}, {}}},
    {kVLShader_PositionLengthTexureColor,
     kVLShaderType_PositionLengthTexureColor,
     &vlPositionColorLengthTexture_vert,
     &vlPositionColorLengthTexture_frag,
     {kPosition, {"a_texcoord", kVLVertexAttrib_TexCoords}, kColor}},
    {kVLShader_ControlSwitch,
     kVLShaderType_ControlSwitch,
     &vlPositionTextureColor_vert,
     &vlExSwitchMask_frag,
     {kPosition, kColor, kTexCoord}},
    {kVLShader_PositionTextureGray,
     kVLShaderType_PositionTextureGray,
     &vlPositionTextureColor_vert,
     &vlPositionTextureGray_frag,
     {kPosition, kColor, kTexCoord}},
};

// Searches by the kind field because a kind is not an index into the table: kind 3 is found at
// index 2, and kind 2 at index 9. Returns null for a kind with no entry, such as
// kVLShaderType_MAX.
const BuiltinProgram* builtinOfKind(int kind)
{
    for (const BuiltinProgram& builtin : kBuiltins) {
        if (builtin.kind == kind) {
            return &builtin;
        }
    }
    return nullptr;
}

// Builds and keeps one built-in program.
VLGLProgram* build(VLShaderCache* cache, VLDictionary* programs, const BuiltinProgram& builtin)
{
    // A program may be asked for in the middle of a draw: the one in use stays in use.
    const GLuint previous = vlGLCurrentProgram();
    auto* program = new VLGLProgram();
    cache->loadDefaultShader(program, builtin.kind);
    // The dictionary's reference keeps the program alive after the release below, so the returned
    // pointer is borrowed and a caller that stores it must retain it.
    programs->setObject(program, builtin.key);
    program->release();
    // For the all-ones value nothing is bound again; any other value, 0 included, is put back.
    if (previous != static_cast<GLuint>(-1)) {
        vlGLUseProgram(previous);
    }
    return program;
}

}  // namespace

VLShaderCache* VLShaderCache::sharedShaderCache()
{
    if (s_sharedShaderCache == nullptr) {
        s_sharedShaderCache = new VLShaderCache();
        // The constructor leaves programs null, so init has to follow before the instance is
        // handed out.
        s_sharedShaderCache->init();
    }
    return s_sharedShaderCache;
}

void VLShaderCache::purgeSharedShaderCache()
{
    vlReleaseNull(s_sharedShaderCache);
}

VLShaderCache::VLShaderCache() = default;

VLShaderCache::~VLShaderCache()
{
    vlReleaseNull(programs);
}

bool VLShaderCache::init()
{
    programs = new VLDictionary();
    return true;
}

void VLShaderCache::loadDefaultShader(VLGLProgram* program, int kind)
{
    const BuiltinProgram* builtin = builtinOfKind(kind);
    if (builtin == nullptr) {
        return;
    }
    // The order matters to GL: attribute locations take effect only at the next link, so they are
    // bound after the shaders are set up and before link. Uniform locations exist only in a linked
    // program, so updateUniforms comes last.
    program->initWithVertexShaderByteArray(*builtin->vertexSource, *builtin->fragmentSource);
    for (const AttributeBinding& binding : builtin->bindings) {
        if (binding.name != nullptr) {
            program->addAttribute(binding.name, binding.index);
        }
    }
    program->link();
    program->updateUniforms();
}

VLGLProgram* VLShaderCache::programForKey(const char* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    if (auto* program = static_cast<VLGLProgram*>(programs->objectForKey(key))) {
        return program;
    }
    for (const BuiltinProgram& builtin : kBuiltins) {
        // Compares the whole text rather than the pointer, so an equal string from elsewhere works
        // too, and "ShaderPositionTexture" does not match the longer
        // "ShaderPositionTexture_uColor". Nothing is stored for an unknown key, so asking again
        // repeats the scan.
        if (std::strcmp(builtin.key, key) == 0) {
            return build(this, programs, builtin);
        }
    }
    return nullptr;
}

}  // namespace vela
