/*
 * Holds the GLSL text that the table in VLShaderCache.cpp pairs into programs, with several
 * exported pointers sharing one text. The vertex sources use VL_MVPMatrix without declaring it, so
 * they compile only behind the prefix. Within each pair the varyings must agree in name and type,
 * and the attributes must keep the names bound in that table. Most fragment sources that sample a
 * texture read VL_Texture0, but the switch mask and the grey one read u_texture, so code that sets
 * samplers must use the right name.
 */
#include "shaders/VLShaders.h"

namespace vela {

namespace {

// Paired with five fragment sources: plain, alpha test, A8, switch mask and grey. Renaming or
// retyping a varying here means changing all of them. On ES the colour can be lowp because it
// stays within 0 to 1, while texture coordinates need the finer steps of mediump.
const char kPositionTextureColorVert[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = VL_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char kPositionColorVert[] = R"(
attribute vec4 a_position;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = VL_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// ES fragment shaders have no default precision for float, so without the precision line the
// unqualified varying would not compile there. The text serves both colour-only programs, since
// their vertex sources each write v_fragmentColor.
const char kFragmentColorFrag[] = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// Passes no colour on, so a fragment source paired with it must not declare v_fragmentColor. One
// partner shows the texel as it is, the other tints it with a uniform.
const char kPositionTextureVert[] = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
void main()
{
    gl_Position = VL_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

}  // namespace

const char* const vlPositionTextureColor_vert = kPositionTextureColorVert;
// The same text as the line above under a second name: an edit to it reaches the A8 program as
// well.
const char* const vlPositionTextureA8Color_vert = kPositionTextureColorVert;

// Multiplies channel by channel, alpha included: a vertex red of 0.5 over a texel red of 0.8 gives
// 0.4. A white, opaque vertex colour leaves the texel unchanged.
const char* const vlPositionTextureColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D VL_Texture0;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(VL_Texture0, v_texCoord);
}
)";

// Texels at or below VL_alpha_value are discarded (stencils of clipping).
const char* const vlPositionTextureColorAlphaTest_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D VL_Texture0;
uniform float VL_alpha_value;
void main()
{
    vec4 texColor = texture2D(VL_Texture0, v_texCoord);
    if ( texColor.a <= VL_alpha_value )
        discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* const vlPositionColor_vert = kPositionColorVert;
const char* const vlPositionColor_frag = kFragmentColorFrag;
const char* const vlPosition_uColor_frag = kFragmentColorFrag;

const char* const vlPositionTexture_vert = kPositionTextureVert;
const char* const vlPositionTexture_uColor_vert = kPositionTextureVert;

const char* const vlPositionTexture_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec2 v_texCoord;
uniform sampler2D VL_Texture0;
void main()
{
    gl_FragColor =  texture2D(VL_Texture0, v_texCoord);
}
)";

// u_color is one tint for the whole draw call instead of one per vertex, so the drawing code has
// to set it. While it is zero, every output channel is zero.
const char* const vlPositionTexture_uColor_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
uniform vec4 u_color;
varying vec2 v_texCoord;
uniform sampler2D VL_Texture0;
void main()
{
    gl_FragColor =  texture2D(VL_Texture0, v_texCoord) * u_color;
}
)";

// Alpha-only textures (glyphs): the colour comes from the vertices.
const char* const vlPositionTextureA8Color_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D VL_Texture0;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb,
                        v_fragmentColor.a * texture2D(VL_Texture0, v_texCoord).a);
}
)";

// The colour is a uniform but travels through v_fragmentColor, which lets this source share the
// fragment text of vlPositionColor_frag. gl_PointSize matters only when points are drawn; lines
// and triangles ignore it.
const char* const vlPosition_uColor_vert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = VL_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// Draw-node geometry: the texture coordinate is the distance from the
// shape's centre line, so fragments beyond length 1 come out transparent.
const char* const vlPositionColorLengthTexture_vert = R"(
#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texcoord;
attribute mediump vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = VL_MVPMatrix * a_position;
}
)";

// step(0.0, x) is 1 for x at or above 0 and 0 below. The coordinate (0.6, 0.8) has length 1,
// giving step(0.0, 0.0) = 1, so the rim is kept; (1, 1) has length of about 1.41 and gives 0. The
// factor clears all four channels, which suits the colour already multiplied by alpha in the
// vertex source. Each ES varying carries its own precision, so no default is declared.
const char* const vlPositionColorLengthTexture_frag = R"(
#ifdef GL_ES
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    gl_FragColor = v_color*step(0.0, 1.0 - length(v_texcoord));
}
)";

// The switch control: the texture's colour through the mask's alpha.
const char* const vlExSwitchMask_frag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
void main()
{
    vec4 texColor   = texture2D(u_texture, v_texCoord);
    vec4 maskColor  = texture2D(u_mask, v_texCoord);
    vec4 finalColor = vec4(texColor.r, texColor.g, texColor.b, maskColor.a * texColor.a);
    gl_FragColor    = v_fragmentColor * finalColor;
}
)";

// Greyed-out nodes: luminance of the texture with its own alpha; the vertex
// colour (tint and opacity) is ignored on purpose.
const char* const vlPositionTextureGray_frag = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
void main(void)
{
    vec4 col = texture2D(u_texture, v_texCoord);
    float grey = dot(col.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, col.a);
}
)";

}  // namespace vela
