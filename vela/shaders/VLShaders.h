#pragma once

// Sources of the built-in programs, without the prefix that
// VLGLProgram::compileShader puts before every source. Each branch of
// "#ifdef GL_ES" declares the same names; only the precision words differ.

namespace vela {

extern const char* const vlPositionTextureColor_vert;
extern const char* const vlPositionTextureColor_frag;
extern const char* const vlPositionTextureColorAlphaTest_frag;
extern const char* const vlPositionColor_vert;
extern const char* const vlPositionColor_frag;
extern const char* const vlPositionTexture_vert;
extern const char* const vlPositionTexture_frag;
extern const char* const vlPositionTexture_uColor_vert;
extern const char* const vlPositionTexture_uColor_frag;
extern const char* const vlPositionTextureA8Color_vert;
extern const char* const vlPositionTextureA8Color_frag;
extern const char* const vlPosition_uColor_vert;
extern const char* const vlPosition_uColor_frag;
extern const char* const vlPositionColorLengthTexture_vert;
extern const char* const vlPositionColorLengthTexture_frag;
extern const char* const vlExSwitchMask_frag;
extern const char* const vlPositionTextureGray_frag;

}  // namespace vela
