#pragma once

#include "cocoa/VLTypes.h"
#include "math/VLMatrixStack.h"
#include "platform/VLGL.h"

#include <vector>

// The frame's batch of quads that several draws share: quads of a texture
// (or of none: colour quads), a program and a blend function, moved into
// eye space by the model-view of the draw that handed them over, wait here
// in runs, one run a state. A quad joins the latest run of its state when
// it overlaps no quad of the runs after that one, so the quads that
// overlap are still drawn in the order they came; otherwise it starts a
// run of its own, and when kMaxRuns wait, the runs are drawn first. So a
// row of a background and its icons, repeated down a list, costs two draw
// calls, not two a row. Quads without area draw nothing and are dropped.
// The runs go to GL, one call each, when anything else is about to draw
// or change GL state, and when the outermost visit ends.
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
    // atlas is left empty. Quads that cannot wait are drawn at once. Quads
    // that wait leave the program in use and the blend function theirs, as
    // a draw at once would.
    void add(VLTextureAtlas* atlas, VLGLProgram* program);
    // The same for `count` quads of `texture` that stay the caller's; false
    // (nothing taken) when they cannot wait and the caller draws them itself.
    bool add(VLTexture2D* texture, VLGLProgram* program, const vlV3F_C4B_T2F_Quad* from, unsigned int count);
    // The same with the blend function given: who draws through the batch
    // alone need not set GL's.
    bool add(VLTexture2D* texture, VLGLProgram* program, const vlBlendFunc& blend, const vlV3F_C4B_T2F_Quad* from,
             unsigned int count);
    // Hands the quads over as add does, or draws them at once, in the
    // current state, when they cannot wait.
    void draw(VLTexture2D* texture, VLGLProgram* program, const vlV3F_C4B_T2F_Quad* from, unsigned int count);
    // Untextured quads (positions and colours only, `program` one that reads
    // no texture); false when they cannot wait.
    bool addColoured(VLGLProgram* program, const vlBlendFunc& blend, const vlV3F_C4B_T2F_Quad* from,
                     unsigned int count);
    // Draws what waits, in one call.
    void flush();
    // Whether `program` reads no uniform but the projection and the
    // model-view-projection, which the batch sets itself for the quads it
    // takes and, through add(atlas, ...), for those it draws at once: who
    // hands such a program's quads over need not set its matrices.
    static bool readsOnlyMatrices(VLGLProgram* program);
    bool isEmpty() const { return runs.empty(); }
    // Deletes the buffers the batch made in the current GL context, before
    // that context ends (the director's end).
    void releaseBuffers();

private:
    // Enough for a screen's labels, each drawn from a texture of its own,
    // to wait beside its pictures; a quad's search for its run stays short.
    static constexpr size_t kMaxRuns = 32;
    // A run's quads are boxed this many at a time for the overlap check.
    static constexpr unsigned int kQuadsPerBox = 16;
    // A quad that would be checked against more boxes than this starts a run.
    static constexpr size_t kMostBoxesChecked = 256;

    VLQuadBatch() = default;

    // The state a run of quads is drawn in.
    struct State {
        VLTexture2D* texture = nullptr;  // none for colour quads
        VLGLProgram* program = nullptr;
        GLenum source = 0;
        GLenum destination = 0;
        kmMat4 projection;

        bool operator==(const State& other) const;
    };
    // Eye-space bounds of some consecutive quads of a run.
    struct Box {
        float left, bottom, right, top;
        unsigned int quads;

        void merge(const Box& other)
        {
            left = left < other.left ? left : other.left;
            bottom = bottom < other.bottom ? bottom : other.bottom;
            right = right > other.right ? right : other.right;
            top = top > other.top ? top : other.top;
            quads += other.quads;
        }
        bool overlaps(const Box& other) const
        {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
    };
    struct Run {
        State state;  // its texture and program retained while the run waits
        std::vector<vlV3F_C4B_T2F_Quad> quads;
        std::vector<Box> boxes;
        Box bounds;  // of all its quads
    };

    static bool canWait(VLGLProgram* program, const kmMat4& modelView);
    bool take(const State& next, const vlV3F_C4B_T2F_Quad* from, unsigned int count);
    // The run the quads in `box` join, or null when they start one.
    Run* runToJoin(const State& next, const Box& box, unsigned int count);
    Run& startRun(const State& next);
    static void append(Run& run, std::vector<vlV3F_C4B_T2F_Quad>& eyeQuads, const Box& box);
    void drawRuns();
    // One draw call of the quads (at most kMaxQuads) with the program in use.
    void submit(VLTexture2D* texture, const vlV3F_C4B_T2F_Quad* from, size_t count);
    // The attributes of the quads from `offset` bytes into the bound vertex buffer, and one draw call.
    static void drawFromBuffer(bool textured, size_t offset, size_t count);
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

    std::vector<Run> runs;
    // Runs drawn, kept for their storage.
    std::vector<Run> spare;
    // The quads being handed over, in eye space.
    std::vector<vlV3F_C4B_T2F_Quad> incoming;
    std::vector<ContextBuffers> buffers;
};

// Draws the waiting quads, if any; cheap when none wait.
void vlGLFlushQuadBatch();

}  // namespace vela
