#pragma once

#include "FrameFigures.h"
#include "cocoa/VLAffineTransform.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "math/VLGLMatrix.h"
#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "sprite_nodes/VLSprite.h"
#include "support/VLTransformToGL.h"
#include "textures/VLTexture2D.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vela::bench {

// The reference of the benchmarks that draw: a frame's quads drawn by plain
// GL, one vertex buffer drawn in runs of 16,384 quads (the most that 16-bit
// indices reach), with the program, texture and blending the engine used.
// Set against the engine's frame in the same run, it leaves the engine's
// own cost apart from the (software) rasteriser's.
//
// The quads are in one space, which the draw puts where setTransform says;
// only the quads marked changed since the draw before are sent to GL, as a
// program that draws them by hand would send them.
//
//     RawQuads tiles(layer->getShaderProgram(), atlas->getTexture(), layer->getBlendFunc());
//     tiles.replace(quadsOfTheFrame);           // between the timed frames
//     tiles.setTransform(layer->nodeToWorldTransform());
//     drawRawFrame({&tiles});                   // timed
class RawQuads {
public:
    static constexpr size_t kQuadsPerDraw = 16384;

    // Untextured when `texture` is null.
    RawQuads(VLGLProgram* program, VLTexture2D* texture, vlBlendFunc blend)
        : program(program), texture(texture), blend(blend)
    {
        std::vector<GLushort> indices;
        for (size_t i = 0; i < kQuadsPerDraw; ++i) {
            const auto base = static_cast<GLushort>(i * 4);
            for (int corner : {0, 1, 2, 3, 2, 1}) {
                indices.push_back(static_cast<GLushort>(base + corner));
            }
        }
        glGenBuffers(2, buffers);
        // An atlas leaves its vertex array bound, whose index buffer this must not replace.
        vlGLBindVAO(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~RawQuads() { glDeleteBuffers(2, buffers); }
    RawQuads(const RawQuads&) = delete;
    RawQuads& operator=(const RawQuads&) = delete;

    // The quads, to be written in place; mark what was written with changed().
    std::vector<vlV3F_C4B_T2F_Quad>& quads() { return held; }
    void changed(size_t first, size_t count) { runs.push_back({first, count}); }

    // Takes `next` as the quads, marking the runs that differ from those held.
    void replace(const std::vector<vlV3F_C4B_T2F_Quad>& next)
    {
        if (next.size() != held.size()) {
            held = next;
            runs.assign(1, {0, held.size()});
            return;
        }
        for (size_t i = 0; i < next.size();) {
            if (std::memcmp(&next[i], &held[i], sizeof(vlV3F_C4B_T2F_Quad)) == 0) {
                ++i;
                continue;
            }
            const size_t first = i;
            while (i < next.size() && std::memcmp(&next[i], &held[i], sizeof(vlV3F_C4B_T2F_Quad)) != 0) {
                held[i] = next[i];
                ++i;
            }
            changed(first, i - first);
        }
    }

    void setTransform(const VLAffineTransform& toWorld) { transform = toWorld; }

    // Sends what changed and draws every quad.
    void draw()
    {
        vlGLBindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        send();
        kmGLPushMatrix();
        kmMat4 matrix;
        CGAffineToGL(transform, matrix.mat);
        kmGLMultMatrix(&matrix);
        program->use();
        program->setUniformsForBuiltins();
        kmGLPopMatrix();
        if (texture != nullptr) {
            vlGLBindTexture2D(texture->getName());
        }
        vlGLBlendFunc(blend.src, blend.dst);
        vlGLEnableVertexAttribs(texture != nullptr ? kVLVertexAttribFlag_PosColorTex
                                                   : kVLVertexAttribFlag_Position | kVLVertexAttribFlag_Color);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        constexpr GLsizei stride = sizeof(vlV3F_C4B_T2F);
        for (size_t first = 0; first < held.size(); first += kQuadsPerDraw) {
            const size_t run = std::min(kQuadsPerDraw, held.size() - first);
            const size_t base = first * sizeof(vlV3F_C4B_T2F_Quad);
            glVertexAttribPointer(kVLVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(vlV3F_C4B_T2F, vertices)));
            glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(vlV3F_C4B_T2F, colors)));
            if (texture != nullptr) {
                glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(base + offsetof(vlV3F_C4B_T2F, texCoords)));
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run * 6), GL_UNSIGNED_SHORT, nullptr);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

private:
    struct Run {
        size_t first;
        size_t count;
    };

    // Quads that all changed, or a buffer of another size, go whole.
    void send()
    {
        constexpr size_t quadBytes = sizeof(vlV3F_C4B_T2F_Quad);
        const bool whole = held.size() != sent ||
                           std::any_of(runs.begin(), runs.end(), [&](const Run& r) { return r.count == held.size(); });
        if (whole) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(held.size() * quadBytes), held.data(),
                         GL_DYNAMIC_DRAW);
            sent = held.size();
        } else {
            for (const Run& run : runs) {
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(run.first * quadBytes),
                                static_cast<GLsizeiptr>(run.count * quadBytes), &held[run.first]);
            }
        }
        runs.clear();
    }

    VLGLProgram* program;
    VLTexture2D* texture;
    vlBlendFunc blend;
    VLAffineTransform transform = VLAffineTransformIdentity;
    std::vector<vlV3F_C4B_T2F_Quad> held;
    std::vector<Run> runs;
    size_t sent = static_cast<size_t>(-1);
    GLuint buffers[2] = {};
};

// One frame of the reference: clears, draws each set in turn, and waits for GL.
inline void drawRawFrame(std::initializer_list<RawQuads*> sets)
{
    glClear(GL_COLOR_BUFFER_BIT);
    for (RawQuads* set : sets) {
        set->draw();
    }
    glFinish();
}

// The view's colour buffer.
inline std::vector<unsigned char> picture()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<unsigned char> rgba(static_cast<size_t>(viewport[2]) * static_cast<size_t>(viewport[3]) * 4);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The pixels by which the pictures of one frame drawn each way differ.
// `between` hands the reference the engine's quads, as in the timed frames.
// Corners worked out on the CPU in place of the engine's matrices may sample
// a texel apart, so a pixel counts as another only when a channel is off by
// more than 16, and a picture only with more than one such pixel in 1,000
// (see picturesDiffer).
inline size_t differingPixels(const std::function<void()>& engine, const std::function<void()>& between,
                              const std::function<void()>& reference)
{
    engine();
    const std::vector<unsigned char> ours = picture();
    if (between) {
        between();
    }
    reference();
    const std::vector<unsigned char> raw = picture();
    size_t other = 0;
    for (size_t i = 0; i < ours.size(); i += 4) {
        for (size_t c = i; c < i + 4; ++c) {
            if (std::abs(ours[c] - raw[c]) > 16) {
                ++other;
                break;
            }
        }
    }
    return other;
}

inline bool picturesDiffer(size_t pixels)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return pixels > static_cast<size_t>(viewport[2]) * static_cast<size_t>(viewport[3]) / 1000;
}

// Draws one frame of each and fails the figure when their pictures differ:
// a reference that draws another picture makes the ratio meaningless, so
// no ratio of `name` is printed (Figures::failPicture), the message goes
// to stderr and a line "picture_differs <name> <pixels>" to the output,
// where `make bench`'s table shows the figure failing by it; false then.
inline bool checkSamePicture(const std::string& name, const std::function<void()>& engine,
                             const std::function<void()>& between, const std::function<void()>& reference)
{
    const size_t other = differingPixels(engine, between, reference);
    if (!picturesDiffer(other)) {
        return true;
    }
    std::fprintf(stderr, "%s: the reference draws another picture than the engine (%zu pixels): the figure fails\n",
                 name.c_str(), other);
    std::printf("picture_differs %s %zu\n", name.c_str(), other);
    Figures::failPicture(name);
    return false;
}

// One benchmark's comparison: the two pictures checked once, then each
// iteration an engine frame and its raw twin, reported under `name`.
inline void compareFrames(benchmark::State& state, Figures& figures, const std::string& name,
                          const std::function<void()>& engine, const std::function<void()>& between,
                          const std::function<void()>& reference)
{
    if (!checkSamePicture(name, engine, between, reference)) {
        state.SkipWithError("the reference draws another picture than the engine");
        return;
    }
    FramePair pair;
    for (auto _ : state) {
        pair.run(engine, between, reference);
    }
    pair.report(state, figures, name);
}

// The quad with its corners taken through `t`.
inline vlV3F_C4B_T2F_Quad transformedQuad(vlV3F_C4B_T2F_Quad quad, const VLAffineTransform& t)
{
    for (vlV3F_C4B_T2F* corner : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        const VLPoint p = VLPointApplyAffineTransform(VLPoint(corner->vertices.x, corner->vertices.y), t);
        corner->vertices.x = p.x;
        corner->vertices.y = p.y;
    }
    return quad;
}

// A colour channel of 0 to 1 as the byte it came from.
inline GLubyte toByte(float channel)
{
    return static_cast<GLubyte>(channel * 255 + 0.5f);
}

// The quad a colour layer draws, in the space `t` takes its own to.
inline vlV3F_C4B_T2F_Quad colourQuad(VLLayerColor* layer, const VLAffineTransform& t)
{
    vlV3F_C4B_T2F_Quad quad{};
    const vlVertex2F* vertices = layer->getSquareVertices();
    const vlColor4F* colours = layer->getSquareColors();
    // The layer's strip runs bottom left, bottom right, top left, top right.
    vlV3F_C4B_T2F* corners[] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        corners[i]->vertices = vertex3(vertices[i].x, vertices[i].y, 0);
        corners[i]->colors =
            vlc4(toByte(colours[i].r), toByte(colours[i].g), toByte(colours[i].b), toByte(colours[i].a));
    }
    return transformedQuad(quad, t);
}

// The quads that the visible colour layers and sprites (each drawn on its
// own, not in a batch node) of a tree draw, in one space.
struct TreeQuads {
    std::vector<vlV3F_C4B_T2F_Quad> colours;
    std::vector<vlV3F_C4B_T2F_Quad> sprites;
    // One of each, for the program, texture and blending of all.
    VLLayerColor* layer = nullptr;
    VLSprite* sprite = nullptr;
};

// Adds the quads of `node` and the tree under it, in the space of `space`.
inline void collectTreeQuads(VLNode* node, VLNode* space, TreeQuads& out)
{
    if (!node->isVisible()) {
        return;
    }
    const VLAffineTransform toSpace =
        VLAffineTransformConcat(node->nodeToWorldTransform(), space->worldToNodeTransform());
    if (auto* layer = dynamic_cast<VLLayerColor*>(node)) {
        out.colours.push_back(colourQuad(layer, toSpace));
        out.layer = layer;
    } else if (auto* sprite = dynamic_cast<VLSprite*>(node)) {
        out.sprites.push_back(transformedQuad(sprite->getQuad(), toSpace));
        out.sprite = sprite;
    }
    // The children it draws: widgets list only their child widgets in getChildren.
    if (VLArray* children = node->VLNode::getChildren()) {
        for (VLObject* child : *children) {
            collectTreeQuads(static_cast<VLNode*>(child), space, out);
        }
    }
}

}  // namespace vela::bench
