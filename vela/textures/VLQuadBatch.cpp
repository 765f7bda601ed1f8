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

bool s_quadsWaiting = false;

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

bool VLQuadBatch::canWait(VLGLProgram* program, const kmMat4& modelView)
{
    const float* m = modelView.mat;
    const bool affine = m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1;
    // Programs that read more than the matrices would see other values when
    // drawn later, or fewer times.
    return affine && readsOnlyMatrices(program) && program->getProgram() == vlGLCurrentProgram();
}

bool VLQuadBatch::readsOnlyMatrices(VLGLProgram* program)
{
    return program != nullptr && !program->isUsingTime() && program->getUniformLocation(kVLUniformRandom01) == -1 &&
           program->getUniformLocation(kVLUniformMVMatrix) == -1;
}

void VLQuadBatch::add(VLTextureAtlas* atlas, VLGLProgram* program)
{
    const unsigned int count = atlas->getTotalQuads();
    if (count == 0) {
        return;
    }
    if (!add(atlas->getTexture(), program, atlas->getQuads(), count)) {
        vlGLFlushQuadBatch();
        if (readsOnlyMatrices(program) && program->getProgram() == vlGLCurrentProgram()) {
            program->setUniformsForBuiltins();
        }
        atlas->drawQuads();
    }
    atlas->removeAllQuads();
}

bool VLQuadBatch::add(VLTexture2D* texture, VLGLProgram* program, const vlV3F_C4B_T2F_Quad* from, unsigned int count)
{
    kmMat4 modelView;
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    Run next;
    if (texture == nullptr || count > VLTextureAtlas::kMaxQuads || !canWait(program, modelView) ||
        !vlGLCurrentBlendFunc(&next.source, &next.destination)) {
        return false;
    }
    next.texture = texture;
    next.program = program;
    kmGLGetMatrix(kmGLProjectionMode, &next.projection);
    if (!continues(next) || quads.size() + count > VLTextureAtlas::kMaxQuads) {
        flush();
        start(next);
    }
    append(from, count, modelView);
    return true;
}

void VLQuadBatch::draw(VLTexture2D* texture, VLGLProgram* program, const vlV3F_C4B_T2F_Quad* from, unsigned int count)
{
    if (texture == nullptr || count == 0 || add(texture, program, from, count)) {
        return;
    }
    vlGLFlushQuadBatch();
    program->use();
    program->setUniformsForBuiltins();
    for (unsigned int first = 0; first < count; first += VLTextureAtlas::kMaxQuads) {
        submit(texture, from + first, std::min<size_t>(VLTextureAtlas::kMaxQuads, count - first));
    }
}

bool VLQuadBatch::continues(const Run& next) const
{
    return !quads.empty() && next.texture == run.texture && next.program == run.program && next.source == run.source &&
           next.destination == run.destination &&
           std::memcmp(next.projection.mat, run.projection.mat, sizeof next.projection.mat) == 0;
}

void VLQuadBatch::start(const Run& next)
{
    run = next;
    run.texture->retain();
    run.program->retain();
}

void VLQuadBatch::append(const vlV3F_C4B_T2F_Quad* from, unsigned int count, const kmMat4& modelView)
{
    const size_t first = quads.size();
    quads.insert(quads.end(), from, from + count);
    for (size_t i = first; i < quads.size(); ++i) {
        quadToEyeSpace(modelView, quads[i]);
    }
    s_quadsWaiting = true;
}

void VLQuadBatch::flush()
{
    if (quads.empty()) {
        return;
    }
    drawRun();
    end();
}

void VLQuadBatch::drawRun()
{
    // A flush may come in the middle of another draw's set-up: the program,
    // its matrices and the blend function are left as they were.
    const GLuint previousProgram = vlGLCurrentProgram();
    GLenum previousSource = 0;
    GLenum previousDestination = 0;
    const bool blendKnown = vlGLCurrentBlendFunc(&previousSource, &previousDestination);
    // The quads are in eye space already: the model-view is the identity.
    run.program->use();
    setMatrices(run.program, run.projection, run.projection);
    vlGLBlendFunc(run.source, run.destination);
    submit(run.texture, quads.data(), quads.size());

    kmMat4 projection;
    kmMat4 modelView;
    kmMat4 both;
    kmGLGetMatrix(kmGLProjectionMode, &projection);
    kmGLGetMatrix(kmGLModelViewMode, &modelView);
    kmMat4Multiply(&both, &projection, &modelView);
    setMatrices(run.program, projection, both);
    if (previousProgram != run.program->getProgram() && previousProgram != static_cast<GLuint>(-1)) {
        vlGLUseProgram(previousProgram);
    }
    if (blendKnown) {
        vlGLBlendFunc(previousSource, previousDestination);
    }
}

void VLQuadBatch::submit(VLTexture2D* texture, const vlV3F_C4B_T2F_Quad* from, size_t count)
{
    vlGLBindTexture2D(texture->getName());
    // Also unbinds an atlas's vertex array, whose index buffer bindBuffers must not replace.
    vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
    bindBuffers();
    // A new store each draw: GL keeps the old one for the draws that read it.
    VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(vlV3F_C4B_T2F_Quad)), from,
                             GL_STREAM_DRAW));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kBatchVertexStride,
                                      reinterpret_cast<const void*>(offsetof(vlV3F_C4B_T2F, vertices))));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kBatchVertexStride,
                                      reinterpret_cast<const void*>(offsetof(vlV3F_C4B_T2F, texCoords))));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kBatchVertexStride,
                                      reinterpret_cast<const void*>(offsetof(vlV3F_C4B_T2F, colors))));
    VL_CHECK_GL(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr));
    // The other draws read their vertices and indices from memory.
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    ++g_uNumberOfDraws;
}

void VLQuadBatch::bindBuffers()
{
    const ContextBuffers& made = buffersOfCurrentContext();
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, made.names[0]));
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.names[1]));
}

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
            buffers.erase(made);
            return;
        }
    }
}

void VLQuadBatch::setMatrices(VLGLProgram* program, const kmMat4& projection, const kmMat4& modelViewProjection)
{
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kVLUniformPMatrix), projection.mat, 1);
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kVLUniformMVPMatrix), modelViewProjection.mat,
                                             1);
}

void VLQuadBatch::end()
{
    quads.clear();
    s_quadsWaiting = false;
    run.texture->release();
    run.program->release();
    run = Run();
}

void vlGLFlushQuadBatch()
{
    if (s_quadsWaiting) {
        VLQuadBatch::shared()->flush();
    }
}

}  // namespace vela
