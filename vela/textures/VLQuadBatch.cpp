/*
 * Collects quads from many draws into runs of equal state and sends them to GL together. Each
 * hand-over ends in one routine that refuses what cannot wait, moves the quads into eye space,
 * boxes them and finds or starts a run. A flush uploads the runs to one vertex buffer, draws them
 * oldest first, puts back the program, matrices and blend function it disturbed, then recycles the
 * runs. Retained textures and programs, together with a file-level flag that mirrors whether runs
 * exist, tie the two halves together. Callers must flush before changing anything a waiting quad
 * depends on.
 */
#include "textures/VLQuadBatch.h"

#include "math/VLGLMatrix.h"
#include "math/VLMatrix.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace vela {

namespace {

constexpr GLsizei kBatchVertexStride = sizeof(vlV3F_C4B_T2F);

// True exactly while runs wait: set when a run starts and cleared when the runs are recycled. It
// lets the free flush function return after one test, without touching the shared batch.
bool s_quadsWaiting = false;

// Multiplies a column-major matrix by (x, y, z, 1) and drops w without dividing by it. That is
// right for affine matrices alone, which canWait has checked beforehand.
vlVertex3F toEyeSpace(const kmMat4& m, const vlVertex3F& v)
{
    const float* a = m.mat;
    return {a[0] * v.x + a[4] * v.y + a[8] * v.z + a[12], a[1] * v.x + a[5] * v.y + a[9] * v.z + a[13],
            a[2] * v.x + a[6] * v.y + a[10] * v.z + a[14]};
}

void quadToEyeSpace(const kmMat4& m, vlV3F_C4B_T2F_Quad& quad)
{
    quad.tl.vertices = toEyeSpace(m, quad.tl.vertices);
    quad.bl.vertices = toEyeSpace(m, quad.bl.vertices);
    quad.tr.vertices = toEyeSpace(m, quad.tr.vertices);
    quad.br.vertices = toEyeSpace(m, quad.br.vertices);
}

}  // namespace

VLQuadBatch* VLQuadBatch::shared()
{
    static VLQuadBatch batch;
    return &batch;
}

// Elements 3, 7, 11 and 15 are the bottom row of the column-major matrix. With (0, 0, 0, 1) there,
// w stays 1 and vertices can be transformed ahead of time with no loss of perspective.
bool VLQuadBatch::canWait(VLGLProgram* program, const kmMat4& modelView)
{
    const float* m = modelView.mat;
    const bool affine = m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1;
    // Programs that read more than the matrices would see other values when
    // drawn later, or fewer times.
    return affine && readsOnlyMatrices(program);
}

// A location of -1 means the program has no such active uniform. A model-view uniform rules a
// program out because waiting quads are drawn with an identity model-view, so the program would
// read the wrong matrix.
bool VLQuadBatch::readsOnlyMatrices(VLGLProgram* program)
{
    return program != nullptr && !program->isUsingTime() && program->getUniformLocation(kVLUniformRandom01) == -1 &&
           program->getUniformLocation(kVLUniformMVMatrix) == -1;
}

// The projection is compared bit by bit, so equal values with different bits, such as 0 and -0,
// count as different. That costs an extra run but never joins quads that need different matrices.
bool VLQuadBatch::State::operator==(const State& other) const
{
    return texture == other.texture && program == other.program && source == other.source &&
           destination == other.destination &&
           std::memcmp(projection.mat, other.projection.mat, sizeof projection.mat) == 0;
}

void VLQuadBatch::add(VLTextureAtlas* atlas, VLGLProgram* program)
{
    const unsigned int count = atlas->getTotalQuads();
    if (count == 0) {
        return;
    }
    if (!add(atlas->getTexture(), program, atlas->getQuads(), count)) {
        // Quads that arrived earlier must reach GL first, or this atlas would be drawn beneath
        // them.
        vlGLFlushQuadBatch();
        // A caller may skip the matrices for a program that reads nothing else, since the batch
        // normally sets them. Drawing at once therefore has to set them here, provided that
        // program is the one in use.
        if (readsOnlyMatrices(program) && program->getProgram() == vlGLCurrentProgram()) {
            program->setUniformsForBuiltins();
        }
        atlas->drawQuads();
    }
    // The atlas is emptied on both paths, so its quads are not drawn again at the next hand-over.
    atlas->removeAllQuads();
}

bool VLQuadBatch::add(VLTexture2D* texture, VLGLProgram* program, const vlV3F_C4B_T2F_Quad* from, unsigned int count)
{
    vlBlendFunc blend{};
    // Without a known blend function the run's state cannot be recorded, so the quads are refused.
    if (!vlGLCurrentBlendFunc(&blend.src, &blend.dst)) {
        return false;
    }
    return add(texture, program, blend, from, count);
}

bool VLQuadBatch::add(VLTexture2D* texture, VLGLProgram* program, const vlBlendFunc& blend,
                      const vlV3F_C4B_T2F_Quad* from, unsigned int count)
{
    // A null texture in State marks colour quads, so a missing texture must not get that far.
    if (texture == nullptr) {
        return false;
    }
    State next;
    next.texture = texture;
    next.program = program;
    next.source = blend.src;
    next.destination = blend.dst;
    return take(next, from, count);
}

bool VLQuadBatch::addColoured(VLGLProgram* program, const vlBlendFunc& blend, const vlV3F_C4B_T2F_Quad* from,
                              unsigned int count)
{
    // The texture stays null, which later makes the draw leave out texture binding and
    // coordinates.
    State next;
    next.program = program;
    next.source = blend.src;
    next.destination = blend.dst;
    return take(next, from, count);
}

void VLQuadBatch::draw(VLTexture2D* texture, VLGLProgram* program, const vlV3F_C4B_T2F_Quad* from, unsigned int count)
{
    if (texture == nullptr || count == 0 || add(texture, program, from, count)) {
        return;
    }
    vlGLFlushQuadBatch();
    program->use();
    program->setUniformsForBuiltins();
    // A count above kMaxQuads is refused by take and lands here, split into pieces the index
    // buffer can serve. For instance, 2 * kMaxQuads + 5 quads take three draws, the last with 5.
    for (unsigned int first = 0; first < count; first += VLTextureAtlas::kMaxQuads) {
        submit(texture, from + first, std::min<size_t>(VLTextureAtlas::kMaxQuads, count - first));
    }
}

// The common end of each hand-over. All refusals come before any GL or batch state changes, so
// after false the caller can still draw the quads itself as if nothing had happened.
bool VLQuadBatch::take(const State& next, const vlV3F_C4B_T2F_Quad* from, unsigned int count)
{
    if (count == 0 || count > VLTextureAtlas::kMaxQuads) {
        return false;
    }
    kmMat4 modelView;
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    if (!canWait(next.program, modelView)) {
        return false;
    }
    State state = next;
    kmGLGetMatrix(kmGLProjectionMode, &state.projection);
    // The transform works on this copy and leaves the caller's quads alone; the member vector
    // keeps its storage from one hand-over to the next.
    incoming.assign(from, from + count);
    Box box{0, 0, 0, 0, count};
    // The first corner replaces the zero box instead of merging with it; otherwise quads far from
    // the origin would get bounds stretching back to (0, 0).
    bool first = true;
    for (vlV3F_C4B_T2F_Quad& quad : incoming) {
        quadToEyeSpace(modelView, quad);
        for (const vlV3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            const float x = corner->vertices.x;
            const float y = corner->vertices.y;
            if (first) {
                box = {x, y, x, y, count};
                first = false;
            } else {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
        }
    }
    // GL is left in the state a draw at once would leave it in, for the draws after that read it.
    next.program->use();
    vlGLBlendFunc(next.source, next.destination);
    // Quads without area (an empty label, a panel scaled to nothing) cover
    // no pixel: they neither start a run nor keep others from joining one.
    if (box.left == box.right || box.bottom == box.top) {
        return true;
    }
    Run* joined = runToJoin(state, box, count);
    if (joined == nullptr) {
        // Flushing before the new run starts keeps at most kMaxRuns waiting. The flush restores
        // the program and blend function set just above, so the state promised to the caller
        // survives it.
        if (runs.size() == kMaxRuns) {
            flush();
        }
        // The reference points into the runs vector and holds until that vector next grows or is
        // cleared; it is used straight away.
        joined = &startRun(state);
    }
    append(*joined, incoming, box);
    return true;
}

// Searches from the newest run back to the first one with the same state. With runs A then B
// waiting, new quads for A join it if they miss all of B's boxes; if they touch one, the answer is
// null and they start a third run, drawn above B.
VLQuadBatch::Run* VLQuadBatch::runToJoin(const State& next, const Box& box, unsigned int count)
{
    size_t checked = 0;
    for (size_t i = runs.size(); i-- > 0;) {
        Run& run = runs[i];
        if (run.state == next) {
            // A full run also ends the search: the quads start a new run on top, which keeps the
            // order and keeps each run within one indexed draw.
            return run.quads.size() + count <= VLTextureAtlas::kMaxQuads ? &run : nullptr;
        }
        // Joining a run before this one would draw the quads under this one's.
        if (!run.bounds.overlaps(box)) {
            continue;
        }
        // The count adds up over the runs whose bounds overlap, so the limit caps the work of the
        // whole search and not that of one run.
        checked += run.boxes.size();
        if (checked > kMostBoxesChecked) {
            return nullptr;
        }
        for (const Box& drawn : run.boxes) {
            // A box can span gaps between its quads, so a hit may be false. The mistake costs a
            // draw call, never the order. Boxes that merely share an edge do not overlap.
            if (drawn.overlaps(box)) {
                return nullptr;
            }
        }
    }
    return nullptr;
}

VLQuadBatch::Run& VLQuadBatch::startRun(const State& next)
{
    // Reusing a drawn run saves allocations, because its vectors were cleared but keep their
    // capacity.
    if (spare.empty()) {
        runs.emplace_back();
    } else {
        runs.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    Run& run = runs.back();
    run.state = next;
    if (run.state.texture != nullptr) {
        // The owner may release its texture or program before the flush, so the run holds a
        // reference to each until end gives it back.
        run.state.texture->retain();
    }
    run.state.program->retain();
    s_quadsWaiting = true;
    return run;
}

void VLQuadBatch::append(Run& run, std::vector<vlV3F_C4B_T2F_Quad>& eyeQuads, const Box& box)
{
    run.quads.insert(run.quads.end(), eyeQuads.begin(), eyeQuads.end());
    if (run.boxes.empty()) {
        // A recycled run still carries its old bounds, so the first box has to overwrite them.
        run.bounds = box;
    } else {
        run.bounds.merge(box);
    }
    // The size is tested before merging: single quads fill a box up to 16 and the 17th starts
    // another, while 40 quads merged into a box of 15 make one of 55. Larger boxes mean fewer
    // checks but more false hits.
    if (!run.boxes.empty() && run.boxes.back().quads < kQuadsPerBox) {
        run.boxes.back().merge(box);
    } else {
        run.boxes.push_back(box);
    }
}

void VLQuadBatch::flush()
{
    if (runs.empty()) {
        return;
    }
    drawRuns();
    // The references are given back after drawing, since drawRuns still needs the textures' names
    // and the programs.
    end();
}

void VLQuadBatch::drawRuns()
{
    // A flush may come in the middle of another draw's set-up: the program,
    // its matrices and the blend function are left as they were.
    const GLuint previousProgram = vlGLCurrentProgram();
    GLenum previousSource = 0;
    GLenum previousDestination = 0;
    const bool blendKnown = vlGLCurrentBlendFunc(&previousSource, &previousDestination);

    // Every run's quads in one store; the attributes of each run point at its own.
    vlGLEnableVertexAttribs(runs.front().state.texture != nullptr
                                ? kVLVertexAttribFlag_PosColorTex
                                : kVLVertexAttribFlag_Position | kVLVertexAttribFlag_Color);
    bindBuffers();
    constexpr size_t quadBytes = sizeof(vlV3F_C4B_T2F_Quad);
    // A lone run is contiguous already and is uploaded in one call; several are copied one after
    // another into a store sized for them all.
    if (runs.size() == 1) {
        VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(runs.front().quads.size() * quadBytes),
                                 runs.front().quads.data(), GL_STREAM_DRAW));
    } else {
        size_t total = 0;
        for (const Run& run : runs) {
            total += run.quads.size();
        }
        // A new store each flush: GL keeps the old one for the draws that read it.
        VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total * quadBytes), nullptr, GL_STREAM_DRAW));
        size_t offset = 0;
        for (const Run& run : runs) {
            VL_CHECK_GL(glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * quadBytes),
                                        static_cast<GLsizeiptr>(run.quads.size() * quadBytes), run.quads.data()));
            offset += run.quads.size();
        }
    }
    // Counts quads, in the same order as the upload, so each run finds its own vertices.
    size_t offset = 0;
    for (const Run& run : runs) {
        const State& state = run.state;
        // The quads are in eye space already: the model-view is the identity.
        state.program->use();
        // With an identity model-view, the model-view-projection equals the projection, so the
        // same matrix serves for both.
        setMatrices(state.program, state.projection, state.projection);
        vlGLBlendFunc(state.source, state.destination);
        const bool textured = state.texture != nullptr;
        if (textured) {
            vlGLBindTexture2D(state.texture->getName());
        }
        vlGLEnableVertexAttribs(textured ? kVLVertexAttribFlag_PosColorTex
                                         : kVLVertexAttribFlag_Position | kVLVertexAttribFlag_Color);
        drawFromBuffer(textured, offset * quadBytes, run.quads.size());
        offset += run.quads.size();
    }
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));

    kmMat4 projection;
    kmMat4 modelView;
    kmMat4 both;
    kmGLGetMatrix(kmGLProjectionMode, &projection);
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    kmMat4Multiply(&both, &projection, &modelView);
    // The batch has overwritten the matrices of each program it used. A draw that set its own
    // before this flush would otherwise use the batch's, so each distinct program gets the current
    // stack's values back once.
    for (size_t i = 0; i < runs.size(); ++i) {
        VLGLProgram* program = runs[i].state.program;
        const bool seen = std::any_of(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(i),
                                      [program](const Run& run) { return run.state.program == program; });
        if (!seen) {
            program->use();
            setMatrices(program, projection, both);
        }
    }
    if (previousProgram != vlGLCurrentProgram() && previousProgram != static_cast<GLuint>(-1)) {
        vlGLUseProgram(previousProgram);
    }
    if (blendKnown) {
        vlGLBlendFunc(previousSource, previousDestination);
    }
}

// Offset is in bytes from the start of the bound vertex buffer. Moving the attribute pointers lets
// each run reuse the index buffer from its beginning, so 16-bit indices have to cover one run and
// not the whole store.
void VLQuadBatch::drawFromBuffer(bool textured, size_t offset, size_t count)
{
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kBatchVertexStride,
                                      reinterpret_cast<const void*>(offset + offsetof(vlV3F_C4B_T2F, vertices))));
    if (textured) {
        VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kBatchVertexStride,
                                          reinterpret_cast<const void*>(offset + offsetof(vlV3F_C4B_T2F, texCoords))));
    }
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kBatchVertexStride,
                                      reinterpret_cast<const void*>(offset + offsetof(vlV3F_C4B_T2F, colors))));
    VL_CHECK_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr));
    ++g_uNumberOfDraws;
}

// The caller must already have the program in use with its uniforms set, as draw does.
void VLQuadBatch::submit(VLTexture2D* texture, const vlV3F_C4B_T2F_Quad* from, size_t count)
{
    vlGLBindTexture2D(texture->getName());
    // Also unbinds an atlas's vertex array, whose index buffer bindBuffers must not replace.
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
    bindBuffers();
    // A new store each draw: GL keeps the old one for the draws that read it.
    VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(vlV3F_C4B_T2F_Quad)), from,
                             GL_STREAM_DRAW));
    drawFromBuffer(true, 0, count);
    // The other draws read their vertices and indices from memory.
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
}

void VLQuadBatch::bindBuffers()
{
    const ContextBuffers& made = buffersOfCurrentContext();
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, made.names[0]));
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.names[1]));
}

// The returned reference points into a vector that grows or shrinks as contexts come and go, so
// use it at once and do not store it.
const VLQuadBatch::ContextBuffers& VLQuadBatch::buffersOfCurrentContext()
{
    const void* context = vlCurrentGLContext();
    for (const ContextBuffers& made : buffers) {
        if (made.context == context) {
            return made;
        }
    }
    ContextBuffers made{context, {0, 0}};
    std::vector<GLushort> indices;
    indices.reserve(VLTextureAtlas::kMaxQuads * 6);
    for (unsigned int i = 0; i < VLTextureAtlas::kMaxQuads; ++i) {
        // Four vertices a quad, six indices: quad 1 gives 4, 5, 6, 7, 6, 5. kMaxQuads must not
        // exceed 16384, or the vertex numbers would wrap in 16 bits.
        const auto first = static_cast<GLushort>(i * 4);
        for (GLushort corner : {0, 1, 2, 3, 2, 1}) {
            indices.push_back(static_cast<GLushort>(first + corner));
        }
    }
    VL_CHECK_GL(glGenBuffers(2, made.names));
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.names[1]));
    VL_CHECK_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                             indices.data(), GL_STATIC_DRAW));
    buffers.push_back(made);
    return buffers.back();
}

void VLQuadBatch::releaseBuffers()
{
    const void* context = vlCurrentGLContext();
    for (auto made = buffers.begin(); made != buffers.end(); ++made) {
        if (made->context == context) {
            VL_CHECK_GL(glDeleteBuffers(2, made->names));
            // Erasing invalidates the iterator, so the loop must end here; a context has at most
            // one entry.
            buffers.erase(made);
            return;
        }
    }
}

// Uniform writes go to the program in use, so callers make this program current first.
void VLQuadBatch::setMatrices(VLGLProgram* program, const kmMat4& projection, const kmMat4& modelViewProjection)
{
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kVLUniformPMatrix), projection.mat, 1);
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kVLUniformMVPMatrix), modelViewProjection.mat,
                                             1);
}

void VLQuadBatch::end()
{
    for (Run& run : runs) {
        if (run.state.texture != nullptr) {
            run.state.texture->release();
        }
        run.state.program->release();
        // Clears the pointers whose references were just given back, so a spare run holds none
        // that may dangle.
        run.state = State();
        run.quads.clear();
        run.boxes.clear();
        spare.push_back(std::move(run));
    }
    runs.clear();
    s_quadsWaiting = false;
}

void vlGLFlushQuadBatch()
{
    if (s_quadsWaiting) {
        VLQuadBatch::shared()->flush();
    }
}

}  // namespace vela
