#pragma once

#include "cocoa/VLObject.h"

// The process-wide cache of the built-in GL programs, handed out by key:
// each is compiled and linked the first time it is asked for, so a process
// builds only the programs it draws with.
//
//     VLGLProgram* p = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor);
//     node->setShaderProgram(p);   // nodes retain their program
//
// Main (GL) thread only; a GL context must be current when a program is
// first asked for.

namespace vela {

class VLDictionary;
class VLGLProgram;

extern const char* const kVLShader_PositionTextureColor;           // "ShaderPositionTextureColor"
extern const char* const kVLShader_PositionTextureColorAlphaTest;  // "ShaderPositionTextureColorAlphaTest"
extern const char* const kVLShader_PositionColor;                  // "ShaderPositionColor"
extern const char* const kVLShader_PositionTexture;                // "ShaderPositionTexture"
extern const char* const kVLShader_PositionTexture_uColor;         // "ShaderPositionTexture_uColor"
extern const char* const kVLShader_PositionTextureA8Color;         // "ShaderPositionTextureA8Color"
extern const char* const kVLShader_Position_uColor;                // "ShaderPosition_uColor"
extern const char* const kVLShader_PositionLengthTexureColor;      // "ShaderPositionLengthTextureColor"
extern const char* const kVLShader_ControlSwitch;                  // "Shader_ControlSwitch"
extern const char* const kVLShader_PositionTextureGray;            // "ShaderPositionTextureGray"

// The kinds loadDefaultShader builds.
enum {
    kVLShaderType_PositionTextureColor = 0,
    kVLShaderType_PositionTextureColorAlphaTest = 1,
    kVLShaderType_PositionTextureGray = 2,
    kVLShaderType_PositionColor = 3,
    kVLShaderType_PositionTexture = 4,
    kVLShaderType_PositionTexture_uColor = 5,
    kVLShaderType_PositionTextureA8Color = 6,
    kVLShaderType_Position_uColor = 7,
    kVLShaderType_PositionLengthTexureColor = 8,
    kVLShaderType_ControlSwitch = 9,
    kVLShaderType_MAX,
};

class VLShaderCache : public VLObject {
public:
    static VLShaderCache* sharedShaderCache();
    // Releases the cache; the next sharedShaderCache builds new programs.
    // Programs still retained by nodes live on.
    static void purgeSharedShaderCache();

    VLShaderCache();
    ~VLShaderCache() override;

    bool init();
    // Compiles, binds the attributes of, links and sets up one built-in
    // kind; other kinds leave the program untouched.
    void loadDefaultShader(VLGLProgram* program, int kind);
    // Null for a key that names no built-in program.
    VLGLProgram* programForKey(const char* key);

private:
    VLDictionary* programs = nullptr;
};

}  // namespace vela
