/*
 * Turns particle state into vertex quads and draws them from one of two homes: the system's own
 * arrays with their GL buffers, or a run of the batch node's atlas. Texture coordinates go through
 * systemQuads, which picks the home. For a self-drawing system the arrays must be allocated and
 * indexed before setupVBOandVAO copies them to GL; after that updateQuadWithParticle changes the
 * array, postStep uploads it and draw reads the buffers. A change of size or batch node rebuilds
 * what the new home needs.
 */
#include "particle_nodes/VLParticleSystemQuad.h"

#include "particle_nodes/VLParticleBatchNode.h"
#include "platform/VLCommon.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "support/VLUtils.h"
#include "textures/VLContentScale.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vela {

namespace {

constexpr size_t kIndicesPerQuad = 6;
constexpr GLsizei kVertexStride = sizeof(vlV3F_C4B_T2F);

// The low byte of the value truncated to an integer; colours are not
// clamped while they fade, so they may leave 0..255 (or be no number).
uint8_t lowByte(float value)
{
    // Converting NaN or a float beyond the integer's range is undefined, so such values are caught
    // before the cast.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483648.0f) {
        return 0;
    }
    // Wraps rather than saturates: 300.7 becomes 300 and then 44, and -1 becomes 255.
    return static_cast<uint8_t>(static_cast<int64_t>(value));
}

// Alpha itself is not scaled. With red 1 and alpha 0.5, premultiplying stores red 127 and alpha
// 127; without it red stays 255.
vlColor4B quadColor(const vlColor4F& c, bool premultiply)
{
    const float alpha = premultiply ? c.a : 1.0f;
    return {lowByte(c.r * alpha * 255), lowByte(c.g * alpha * 255), lowByte(c.b * alpha * 255), lowByte(c.a * 255)};
}

void setCorner(vlV3F_C4B_T2F& corner, float x, float y)
{
    corner.vertices = {x, y, 0};
}

}  // namespace

VLParticleSystemQuad::~VLParticleSystemQuad()
{
    if (!batchNode) {
        freeMemory();
        deleteBuffers();
    }
}

VLParticleSystemQuad* VLParticleSystemQuad::create(const char* plistFile)
{
    auto* system = new VLParticleSystemQuad();
    return autoreleasedIfInit(system, system->initWithFile(plistFile));
}

VLParticleSystemQuad* VLParticleSystemQuad::create()
{
    auto* system = new VLParticleSystemQuad();
    return autoreleasedIfInit(system, system->init());
}

bool VLParticleSystemQuad::initWithTotalParticles(unsigned int n)
{
    VL_RETURN_FALSE_IF(n > kVLParticleMaxTotal, "%u particles exceed the limit of %u", n, kVLParticleMaxTotal);
    // A batched system draws from its run of the batch node's atlas: the run
    // takes the new size, and the system holds no quads of its own.
    const unsigned int oldTotal = totalParticles;
    // Reserving atlas room comes first, so a refusal leaves the system as it was. The test n >
    // oldTotal also keeps the unsigned difference from wrapping.
    VL_RETURN_FALSE_IF(batchNode && n > oldTotal && !batchNode->reserveQuads(n - oldTotal),
                       "the batch node cannot hold %u more quads", n - oldTotal);
    if (!VLParticleSystem::initWithTotalParticles(n)) {
        return false;
    }
    if (batchNode) {
        batchNode->resizeChildRun(this, oldTotal);
        initTexCoordsWithRect(texCoordsRect);
    } else {
        if (!allocMemory()) {
            return false;
        }
        // The indices must be filled before the buffers are made, since setupVBOandVAO copies them
        // to GL just once.
        initIndices();
        setupVBOandVAO();
    }
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    return true;
}

// ---- memory and buffers ----

bool VLParticleSystemQuad::allocMemory()
{
    // A repeated init arrives here with arrays in place; they are freed first so that they do not
    // leak.
    freeMemory();
    // Room for every allocated particle, so that the total may grow back
    // within the allocation; one slot at least, so that an empty system
    // still has arrays to point at.
    const size_t slots = allocatedParticles > 0 ? allocatedParticles : 1;
    quads = static_cast<vlV3F_C4B_T2F_Quad*>(std::calloc(slots, sizeof(vlV3F_C4B_T2F_Quad)));
    indices = static_cast<GLushort*>(std::calloc(slots * kIndicesPerQuad, sizeof(GLushort)));
    if (!quads || !indices) {
        freeMemory();
        VLLog("allocMemory: no memory for %u particles", allocatedParticles);
        return false;
    }
    return true;
}

void VLParticleSystemQuad::freeMemory()
{
    std::free(quads);
    std::free(indices);
    quads = nullptr;
    indices = nullptr;
}

// A quad is two triangles sharing an edge: slot 1 gets 4, 5, 6 and 7, 6, 5. The last index for n
// quads is 4n - 1, so 16 bits suffice up to 16384 quads.
void VLParticleSystemQuad::initIndices()
{
    for (unsigned int i = 0; i < allocatedParticles; ++i) {
        const auto first = static_cast<GLushort>(i * 4);
        GLushort* quad = &indices[i * kIndicesPerQuad];
        quad[0] = first;
        quad[1] = static_cast<GLushort>(first + 1);
        quad[2] = static_cast<GLushort>(first + 2);
        quad[3] = static_cast<GLushort>(first + 3);
        quad[4] = static_cast<GLushort>(first + 2);
        quad[5] = static_cast<GLushort>(first + 1);
    }
}

void VLParticleSystemQuad::deleteBuffers()
{
    if (buffersVBO[0] != 0 || buffersVBO[1] != 0) {
        VL_CHECK_GL(glDeleteBuffers(2, buffersVBO));
        buffersVBO[0] = buffersVBO[1] = 0;
    }
    if (vao != 0) {
        vlGLBindVAO(0);
        glDeleteVertexArraysOES(1, &vao);
        vao = 0;
    }
}

// Sizes the buffers by the allocation, not by totalParticles, so that a total growing back within
// it needs no new ones. The vertex array object records the attribute layout and the index buffer,
// so draw binds only vao for its geometry.
void VLParticleSystemQuad::setupVBOandVAO()
{
    deleteBuffers();
    glGenVertexArraysOES(1, &vao);
    vlGLBindVAO(vao);
    VL_CHECK_GL(glGenBuffers(2, buffersVBO));

    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, buffersVBO[0]));
    VL_CHECK_GL(glBufferData(GL_ARRAY_BUFFER, allocatedParticles * sizeof(vlV3F_C4B_T2F_Quad), quads, GL_DYNAMIC_DRAW));
    // Particles are flat: the z of each vertex is not passed.
    VL_CHECK_GL(glEnableVertexAttribArray(kVLVertexAttrib_Position));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                                      reinterpret_cast<const GLvoid*>(offsetof(vlV3F_C4B_T2F, vertices))));
    VL_CHECK_GL(glEnableVertexAttribArray(kVLVertexAttrib_Color));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                                      reinterpret_cast<const GLvoid*>(offsetof(vlV3F_C4B_T2F, colors))));
    VL_CHECK_GL(glEnableVertexAttribArray(kVLVertexAttrib_TexCoords));
    VL_CHECK_GL(glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                                      reinterpret_cast<const GLvoid*>(offsetof(vlV3F_C4B_T2F, texCoords))));

    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO[1]));
    VL_CHECK_GL(glBufferData(GL_ELEMENT_ARRAY_BUFFER, allocatedParticles * kIndicesPerQuad * sizeof(GLushort), indices,
                             GL_STATIC_DRAW));
    // The vertex array object is unbound first: unbinding the index buffer while it is bound would
    // remove that buffer from it and leave draw without indices.
    vlGLBindVAO(0);
    VL_CHECK_GL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
}

vlV3F_C4B_T2F_Quad* VLParticleSystemQuad::systemQuads()
{
    return batchNode ? batchNode->getTextureAtlas()->getQuads() + atlasIndex : quads;
}

// ---- texture ----

void VLParticleSystemQuad::initTexCoordsWithRect(const VLRect& rect)
{
    texCoordsRect = rect;
    const float scale = vlContentScaleFactor();
    const VLRect pixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                        rect.size.height * scale);
    float wide = rect.size.width;
    float high = rect.size.height;
    // Texture sizes are in pixels, hence the scaled rectangle. At scale 2, x 16 and width 32 on a
    // texture 256 pixels wide give left 32/256 = 0.125 and right 0.125 + 64/256 = 0.375.
    if (texture) {
        wide = static_cast<float>(texture->getPixelsWide());
        high = static_cast<float>(texture->getPixelsHigh());
    }
    const float left = pixels.origin.x / wide;
    const float right = left + pixels.size.width / wide;
    // Image rows run top-down: the rectangle's bottom is the larger v.
    const float top = pixels.origin.y / high;
    const float bottom = top + pixels.size.height / high;
    vlV3F_C4B_T2F_Quad* run = systemQuads();
    for (unsigned int i = 0; i < totalParticles; ++i) {
        run[i].bl.texCoords = {left, bottom};
        run[i].br.texCoords = {right, bottom};
        run[i].tl.texCoords = {left, top};
        run[i].tr.texCoords = {right, top};
    }
}

void VLParticleSystemQuad::setTextureWithRect(VLTexture2D* value, const VLRect& rect)
{
    if (!texture || !value || value->getName() != texture->getName()) {
        // Must name the base class: a plain setTexture would dispatch to this class's override and
        // recurse back here.
        VLParticleSystem::setTexture(value);
    }
    initTexCoordsWithRect(rect);
}

void VLParticleSystemQuad::setTexture(VLTexture2D* value)
{
    const VLSize size = value ? value->getContentSize() : VLSize(0, 0);
    setTextureWithRect(value, VLRect(0, 0, size.width, size.height));
}

void VLParticleSystemQuad::setDisplayFrame(VLSpriteFrame* frame)
{
    VL_RETURN_IF(!frame, , "no frame");
    VLTexture2D* frameTexture = frame->getTexture();
    if (!texture || !frameTexture || frameTexture->getName() != texture->getName()) {
        setTexture(frameTexture);
    }
}

// ---- per frame ----

void VLParticleSystemQuad::updateQuadWithParticle(sVLParticle* p, const VLPoint& newPosition)
{
    // In the atlas a quad is found by the particle's atlasIndex within the run, in the system's
    // own array by particleIdx. draw takes particleIdx as its quad count, so the array must be
    // filled from slot 0 without gaps.
    vlV3F_C4B_T2F_Quad& quad = batchNode ? systemQuads()[p->atlasIndex] : quads[particleIdx];
    const vlColor4B color = quadColor(p->color, opacityModifyRGB);
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;

    const float h = p->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    if (p->rotation == 0) {
        setCorner(quad.bl, x - h, y - h);
        setCorner(quad.br, x + h, y - h);
        setCorner(quad.tl, x - h, y + h);
        setCorner(quad.tr, x + h, y + h);
        return;
    }
    // Clockwise on screen by `rotation` degrees.
    const float r = -p->rotation * kDegreesToRadians;
    const float cr = std::cos(r);
    const float sr = std::sin(r);
    // Rotates the offset from the centre, then moves it there. For rotation 90, cr is 0 and sr is
    // -1, so the top-left offset (-h, h) becomes (h, h), the top-right place.
    auto place = [&](vlV3F_C4B_T2F& corner, float cx, float cy) {
        setCorner(corner, cx * cr - cy * sr + x, cx * sr + cy * cr + y);
    };
    place(quad.bl, -h, -h);
    place(quad.br, h, -h);
    place(quad.tr, h, h);
    place(quad.tl, -h, h);
}

// Sends all totalParticles quads, live or not. They fit as long as totalParticles stays within
// allocatedParticles, the size the buffer was made with.
void VLParticleSystemQuad::postStep()
{
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, buffersVBO[0]));
    VL_CHECK_GL(glBufferSubData(GL_ARRAY_BUFFER, 0, totalParticles * sizeof(vlV3F_C4B_T2F_Quad), quads));
    VL_CHECK_GL(glBindBuffer(GL_ARRAY_BUFFER, 0));
}

void VLParticleSystemQuad::draw()
{
    // Comes before the early return, so the shared batch is flushed even when this system draws
    // nothing itself.
    vlGLFlushQuadBatch();
    if (!texture || batchNode) {
        return;
    }
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
    vlGLBindTexture2D(texture->getName());
    vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    vlGLBindVAO(vao);
    // The null pointer means offset 0 in the index buffer recorded by vao. A particleIdx of 10
    // draws 60 indices, the first ten quads.
    VL_CHECK_GL(
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particleIdx * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr));
    ++g_uNumberOfDraws;
}

// ---- size and batching ----

bool VLParticleSystemQuad::growArrays(unsigned int tp)
{
    // realloc leaves the old block valid when it fails, so a member is replaced only on success.
    // After a partial failure some arrays are larger than allocatedParticles says. Added memory
    // stays uninitialised until the caller fills it.
    auto* grownParticles = static_cast<sVLParticle*>(std::realloc(particles, tp * sizeof(sVLParticle)));
    if (grownParticles) {
        particles = grownParticles;
    }
    if (batchNode) {
        return grownParticles != nullptr;
    }
    auto* grownQuads = static_cast<vlV3F_C4B_T2F_Quad*>(std::realloc(quads, tp * sizeof(vlV3F_C4B_T2F_Quad)));
    if (grownQuads) {
        quads = grownQuads;
    }
    auto* grownIndices = static_cast<GLushort*>(std::realloc(indices, tp * kIndicesPerQuad * sizeof(GLushort)));
    if (grownIndices) {
        indices = grownIndices;
    }
    return grownParticles && grownQuads && grownIndices;
}

void VLParticleSystemQuad::setTotalParticles(unsigned int tp)
{
    VL_RETURN_IF(tp > kVLParticleMaxTotal, , "%u particles exceed the limit of %u", tp, kVLParticleMaxTotal);
    // The batch node's atlas must take the larger run before anything changes.
    VL_RETURN_IF(batchNode && tp > totalParticles && !batchNode->reserveQuads(tp - totalParticles), ,
                 "the batch node cannot hold %u more quads", tp - totalParticles);
    const unsigned int oldTotal = totalParticles;
    if (tp > allocatedParticles) {
        VL_RETURN_IF(!growArrays(tp), , "no memory for %u particles", tp);
        // Wipes the live particles too, not only the added slots; resetSystem at the end starts
        // over.
        std::fill(particles, particles + tp, sVLParticle{});
        allocatedParticles = tp;
        totalParticles = tp;
        if (!batchNode) {
            std::memset(quads, 0, tp * sizeof(vlV3F_C4B_T2F_Quad));
            initIndices();
            // glBufferSubData in postStep cannot enlarge a buffer, so new ones are made for the
            // new allocation.
            setupVBOandVAO();
        }
    } else {
        // The allocation is kept: going from 100 to 40 and back to 80 reuses the same arrays.
        totalParticles = tp;
    }
    if (batchNode) {
        // The live particles' quads may lie past a shrunk run: they go now,
        // on a blank run, instead of being hidden in a neighbour's at the
        // next update.
        batchNode->resizeChildRun(this, oldTotal);
        particleCount = 0;
        for (unsigned int i = 0; i < tp; ++i) {
            particles[i].atlasIndex = i;
        }
    }
    // Zeroed or added quads show the texture as the others do.
    initTexCoordsWithRect(texCoordsRect);
    resetSystem();
}

void VLParticleSystemQuad::setBatchNode(VLParticleBatchNode* node)
{
    // Besides saving work, this catches null given to a system without a batch node, so old is not
    // null in the branch that reads its texture.
    if (node == batchNode) {
        return;
    }
    VLParticleBatchNode* old = batchNode;
    VLParticleSystem::setBatchNode(node);
    if (!node) {
        if (!allocMemory()) {
            // Without quads of its own the system can hold no particles.
            VLLog("setBatchNode: the system is left without particles");
            // Zero counts keep the loops over quads off the null arrays.
            allocatedParticles = totalParticles = particleCount = 0;
            stopSystem();
            return;
        }
        initIndices();
        // Done before setupVBOandVAO, so the fresh zeroed quads have their texture coordinates
        // when first uploaded.
        setTexture(old->getTexture());
        setupVBOandVAO();
    } else if (!old) {
        // atlasIndex must already mark the start of the system's run, with room there for
        // totalParticles quads. The copy has to precede freeMemory, which releases its source.
        std::memcpy(node->getTextureAtlas()->getQuads() + atlasIndex, quads,
                    totalParticles * sizeof(vlV3F_C4B_T2F_Quad));
        freeMemory();
        deleteBuffers();
    }
}

}  // namespace vela
