#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// Plain records shared by everything that draws: colours, vertices, texture
// coordinates, the interleaved vertex records and quads uploaded to the GPU
// as vertex arrays, and the blend-function pair. Their byte layouts are part
// of the vertex format and are checked below.

namespace vela {

struct vlColor3B {
    uint8_t r, g, b;
};

struct vlColor4B {
    uint8_t r, g, b, a;
};

struct vlColor4F {
    float r, g, b, a;  // nominally 0 to 1
};

struct vlVertex2F {
    float x, y;
};

struct vlVertex3F {
    float x, y, z;
};

struct vlTex2F {
    float u, v;
};

struct vlPointSprite {
    vlVertex2F pos;
    vlColor4B color;
    float size;
};

struct vlQuad2 {
    vlVertex2F tl, tr, bl, br;
};

struct vlQuad3 {
    vlVertex3F bl, br, tl, tr;
};

struct vlV2F_C4B_T2F {
    vlVertex2F vertices;
    vlColor4B colors;
    vlTex2F texCoords;
};

struct vlV2F_C4F_T2F {
    vlVertex2F vertices;
    vlColor4F colors;
    vlTex2F texCoords;
};

struct vlV3F_C4B_T2F {
    vlVertex3F vertices;
    vlColor4B colors;
    vlTex2F texCoords;
};

// The corner order differs between quads and is part of the format: the
// sprite and atlas quad is top-left, bottom-left, top-right, bottom-right;
// the others are bottom-left, bottom-right, top-left, top-right.
struct vlV2F_C4B_T2F_Quad {
    vlV2F_C4B_T2F bl, br, tl, tr;
};

struct vlV3F_C4B_T2F_Quad {
    vlV3F_C4B_T2F tl, bl, tr, br;
};

struct vlV2F_C4F_T2F_Quad {
    vlV2F_C4F_T2F bl, br, tl, tr;
};

struct vlT2F_Quad {
    vlTex2F bl, br, tl, tr;
};

// Source and destination factors for glBlendFunc (GLenum values).
struct vlBlendFunc {
    uint32_t src;
    uint32_t dst;
};

inline constexpr vlColor3B vlWHITE = {255, 255, 255};
inline constexpr vlColor3B vlGRAY = {166, 166, 166};
inline constexpr vlColor3B vlBLACK = {0, 0, 0};
inline constexpr vlColor3B vlRED = {255, 0, 0};
inline constexpr vlColor3B vlYELLOW = {255, 255, 0};

constexpr vlColor3B vlc3(uint8_t r, uint8_t g, uint8_t b)
{
    return {r, g, b};
}
constexpr vlColor4B vlc4(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return {r, g, b, a};
}
constexpr vlColor4F vlc4f(float r, float g, float b, float a)
{
    return {r, g, b, a};
}
constexpr vlVertex2F vertex2(float x, float y)
{
    return {x, y};
}
constexpr vlVertex3F vertex3(float x, float y, float z)
{
    return {x, y, z};
}
constexpr vlTex2F tex2(float u, float v)
{
    return {u, v};
}

// Each byte divided by 255 in single precision.
constexpr vlColor4F vlc4FFromvlc3B(vlColor3B c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

constexpr vlColor4F vlc4FFromvlc4B(vlColor4B c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Exact equality of all four components.
constexpr bool vlc4FEqual(vlColor4F a, vlColor4F b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Layouts handed to glVertexAttribPointer: little-endian IEEE floats and
// bytes, sizes and offsets without gaps.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && std::numeric_limits<float>::is_iec559);
static_assert(sizeof(vlColor3B) == 3 && sizeof(vlColor4B) == 4 && sizeof(vlColor4F) == 16);
static_assert(sizeof(vlVertex2F) == 8 && sizeof(vlVertex3F) == 12 && sizeof(vlTex2F) == 8);
static_assert(offsetof(vlVertex3F, z) == 8 && offsetof(vlTex2F, v) == 4);
static_assert(sizeof(vlPointSprite) == 16 && offsetof(vlPointSprite, color) == 8 &&
              offsetof(vlPointSprite, size) == 12);
static_assert(sizeof(vlQuad2) == 32 && offsetof(vlQuad2, tr) == 8 && offsetof(vlQuad2, bl) == 16 &&
              offsetof(vlQuad2, br) == 24);
static_assert(sizeof(vlQuad3) == 48 && offsetof(vlQuad3, br) == 12 && offsetof(vlQuad3, tl) == 24 &&
              offsetof(vlQuad3, tr) == 36);
static_assert(sizeof(vlV2F_C4B_T2F) == 20 && offsetof(vlV2F_C4B_T2F, colors) == 8 &&
              offsetof(vlV2F_C4B_T2F, texCoords) == 12);
static_assert(sizeof(vlV2F_C4F_T2F) == 32 && offsetof(vlV2F_C4F_T2F, colors) == 8 &&
              offsetof(vlV2F_C4F_T2F, texCoords) == 24);
static_assert(sizeof(vlV3F_C4B_T2F) == 24 && offsetof(vlV3F_C4B_T2F, colors) == 12 &&
              offsetof(vlV3F_C4B_T2F, texCoords) == 16);
static_assert(sizeof(vlV2F_C4B_T2F_Quad) == 80 && offsetof(vlV2F_C4B_T2F_Quad, br) == 20 &&
              offsetof(vlV2F_C4B_T2F_Quad, tl) == 40 && offsetof(vlV2F_C4B_T2F_Quad, tr) == 60);
static_assert(sizeof(vlV3F_C4B_T2F_Quad) == 96 && offsetof(vlV3F_C4B_T2F_Quad, bl) == 24 &&
              offsetof(vlV3F_C4B_T2F_Quad, tr) == 48 && offsetof(vlV3F_C4B_T2F_Quad, br) == 72);
static_assert(sizeof(vlV2F_C4F_T2F_Quad) == 128 && offsetof(vlV2F_C4F_T2F_Quad, br) == 32 &&
              offsetof(vlV2F_C4F_T2F_Quad, tl) == 64 && offsetof(vlV2F_C4F_T2F_Quad, tr) == 96);
static_assert(sizeof(vlT2F_Quad) == 32 && offsetof(vlT2F_Quad, br) == 8 && offsetof(vlT2F_Quad, tl) == 16 &&
              offsetof(vlT2F_Quad, tr) == 24);
static_assert(sizeof(vlBlendFunc) == 8 && offsetof(vlBlendFunc, dst) == 4);

}  // namespace vela
