#pragma once

#include "particle_nodes/VLParticleSystem.h"
#include "platform/VLGL.h"

namespace vela {

class VLSpriteFrame;

// Draws each live particle as a textured, coloured, optionally rotated
// square. A self-drawing system keeps one quad per particle slot in its own
// vertex buffer: the update writes the quad of every live particle in place,
// postStep uploads them all once, and draw issues one indexed draw call.
// Inside a VLParticleBatchNode the quads live in the batch node's atlas
// instead, and the batch node draws all its systems at once.
//
//     VLParticleSystemQuad* smoke = VLParticleSystemQuad::create("fx/smoke.plist");
//     smoke->setPosition(240, 40);
//     layer->addChild(smoke);
//
// Main (GL) thread only.
class VLParticleSystemQuad : public VLParticleSystem {
public:
    VLParticleSystemQuad() = default;
    ~VLParticleSystemQuad() override;

    // Autoreleased, or null when the file cannot be loaded.
    static VLParticleSystemQuad* create(const char* plistFile);
    // 150 particles, configured in code.
    static VLParticleSystemQuad* create();

    // Also refuses more than kVLParticleMaxTotal particles.
    bool initWithTotalParticles(unsigned int n) override;

    // The texture rectangle (points) every quad of the system shows; kept
    // for later growth.
    void initTexCoordsWithRect(const VLRect& rect);
    void setTextureWithRect(VLTexture2D* texture, const VLRect& rect);
    // The whole texture.
    void setTexture(VLTexture2D* texture) override;
    // Takes the frame's texture; its rectangle is not applied.
    void setDisplayFrame(VLSpriteFrame* frame);

    void updateQuadWithParticle(sVLParticle* particle, const VLPoint& newPosition) override;
    void postStep() override;
    void draw() override;

    // Grows (reallocating) or shrinks the system and restarts it; the texture
    // rectangle is applied to the grown quads. Inside a batch node the
    // system's run of atlas quads grows or shrinks with it, moving the runs
    // of the systems after it. Keeps the old size when memory, the 16-bit
    // indices or the batch node's atlas cannot hold tp.
    void setTotalParticles(unsigned int tp) override;
    // Null makes the system draw itself again with the old batch node's
    // texture; entering a batch node moves its quads into the atlas.
    void setBatchNode(VLParticleBatchNode* node) override;

    // The system's own quads (null inside a batch node).
    vlV3F_C4B_T2F_Quad* getQuads() { return quads; }

protected:
    // The quads and indices of every allocated particle; initIndices and
    // setupVBOandVAO cover them all too.
    bool allocMemory();
    void freeMemory();
    void initIndices();
    void setupVBOandVAO();
    void deleteBuffers();
    // Reallocates the three arrays to tp; false (each grown array kept) on failure.
    bool growArrays(unsigned int tp);
    // The quads of slots 0 .. totalParticles - 1, in the atlas or our own.
    vlV3F_C4B_T2F_Quad* systemQuads();

    vlV3F_C4B_T2F_Quad* quads = nullptr;
    GLushort* indices = nullptr;
    GLuint vao = 0;
    GLuint buffersVBO[2] = {0, 0};
    // The rectangle of the last initTexCoordsWithRect, in points.
    VLRect texCoordsRect;
};

}  // namespace vela
