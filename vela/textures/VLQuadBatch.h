#pragma once

#include "cocoa/VLTypes.h"
#include "math/VLMatrixStack.h"
#include "platform/VLGL.h"

#include <vector>

// The frame's batch of quads that several draws in a row share: quads of
// one texture, program and blend function, moved into eye space by the
// model-view matrix of the draw that handed them over, wait here and go to
// GL in one call when a draw of another texture, program or blend comes,
// when anything else is about to draw or change GL state, and when the
// outermost visit ends. So consecutive figures of one atlas cost one draw
// call however many nodes they are.
//
//     VLQuadBatch::shared()->add(atlas, program);  // the atlas's quads wait
//     vlGLFlushQuadBatch();                         // before any other GL use
//
// Every draw call and every change of GL state outside the state cache
// (framebuffers, viewport, scissor, stencil, depth, clears, read-backs,
// texture uploads) calls vlGLFlushQuadBatch first, so what waits is drawn
// in the state it was handed over in. A program that reads the time, a
// random value or the model-view matrix apart is drawn at once, as is
// anything under a projective model-view. Main (GL) thread only.

namespace vela {

class VLGLProgram;
class VLTexture2D;
class VLTextureAtlas;

class VLQuadBatch {
public:
    static VLQuadBatch* shared();

    VLQuadBatch(const VLQuadBatch&) = delete;
    VLQuadBatch& operator=(const VLQuadBatch&) = delete;

    // Hands over the atlas's quads, to be drawn with `program` (the one in
    // use) and the current blend function in the current model-view; the
    // atlas is left empty. Quads that cannot wait are drawn at once.
    void add(VLTextureAtlas* atlas, VLGLProgram* program);
    // The same for `count` quads of `texture` that stay the caller's; false
    // (nothing taken) when they cannot wait and the caller draws them itself.
    bool add(VLTexture2D* texture, VLGLProgram* program, const vlV3F_C4B_T2F_Quad* from, unsigned int count);
    // Hands the quads over as add does, or draws them at once, in the
    // current state, when they cannot wait.
    void draw(VLTexture2D* texture, VLGLProgram* program, const vlV3F_C4B_T2F_Quad* from, unsigned int count);
    // Draws what waits, in one call.
    void flush();
    // Whether `program` reads no uniform but the projection and the
    // model-view-projection, which the batch sets itself for the quads it
    // takes and, through add(atlas, ...), for those it draws at once: who
    // hands such a program's quads over need not set its matrices.
    static bool readsOnlyMatrices(VLGLProgram* program);
    bool isEmpty() const { return quads.empty(); }
    // Deletes the buffers the batch made in the current GL context, before
    // that context ends (the director's end).
    void releaseBuffers();

private:
    VLQuadBatch() = default;

    // The state a run of quads is drawn in.
    struct Run {
        VLTexture2D* texture = nullptr;  // retained while quads wait
        VLGLProgram* program = nullptr;  // retained while quads wait
        GLenum source = 0;
        GLenum destination = 0;
        kmMat4 projection;
    };

    static bool canWait(VLGLProgram* program, const kmMat4& modelView);
    bool continues(const Run& next) const;
    void start(const Run& next);
    void append(const vlV3F_C4B_T2F_Quad* from, unsigned int count, const kmMat4& modelView);
    void drawRun();
    // One draw call of the quads (at most kMaxQuads) with the program in use.
    void submit(VLTexture2D* texture, const vlV3F_C4B_T2F_Quad* from, size_t count);
    static void setMatrices(VLGLProgram* program, const kmMat4& projection, const kmMat4& modelViewProjection);
    // Binds the batch's vertex buffer and its index buffer of the current
    // context (made on its first use there: the most quads a draw takes, the
    // same pattern as an atlas's).
    void bindBuffers();
    void end();

    // A context's buffers: their names mean nothing in another context
    // (the tests draw in several that share no objects).
    struct ContextBuffers {
        const void* context;
        GLuint names[2];  // vertices, indices
    };
    const ContextBuffers& buffersOfCurrentContext();

    Run run;
    std::vector<vlV3F_C4B_T2F_Quad> quads;
    std::vector<ContextBuffers> buffers;
};

// Draws the waiting quads, if any; cheap when none wait.
void vlGLFlushQuadBatch();

}  // namespace vela
