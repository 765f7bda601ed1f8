#pragma once

#include "base_nodes/VLNode.h"
#include "base_nodes/VLTextureProtocol.h"
#include "cocoa/VLTypes.h"

namespace vela {

class VLParticleSystem;
class VLTextureAtlas;

// Quads a particle batch node holds before its atlas first grows.
constexpr unsigned int kVLParticleDefaultBatchCapacity = 500;

// Draws any number of particle systems that share one texture with one
// atlas draw. Its children are particle systems only, kept sorted by
// z-order; each child owns one contiguous run of atlas quads, as long as its
// total particle count, starting at its atlasIndex (the sum of the totals of
// the children before it). The children are never visited: they write their
// particles' quads straight into the atlas during their update, in the batch
// node's space, and a dead particle's quad is hidden by zeroing its corners.
//
//     VLParticleBatchNode* batch = VLParticleBatchNode::createWithTexture(spot, 1000);
//     batch->addChild(VLParticleSystemQuad::create("fx/sparks.plist"));
//     layer->addChild(batch);
//
// Main (GL) thread only.
class VLParticleBatchNode : public VLNode, public VLTextureProtocol {
public:
    VLParticleBatchNode() = default;
    ~VLParticleBatchNode() override;

    // Autoreleased; null for a null texture or an image that cannot be loaded.
    static VLParticleBatchNode* createWithTexture(VLTexture2D* texture,
                                                  unsigned int capacity = kVLParticleDefaultBatchCapacity);
    static VLParticleBatchNode* create(const char* imageFile, unsigned int capacity = kVLParticleDefaultBatchCapacity);
    bool initWithTexture(VLTexture2D* texture, unsigned int capacity);

    // Children must be particle systems drawing with the atlas's texture;
    // others, and systems the atlas cannot hold, are refused with a log line.
    using VLNode::addChild;
    void addChild(VLNode* child, int zOrder, int tag) override;
    using VLNode::removeChild;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeChildAtIndex(unsigned int index, bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(VLNode* child, int zOrder) override;
    void visit() override;
    void draw() override;

    // Hides atlas quad `index` by zeroing the x and y of its corners.
    void disableParticle(unsigned int index);
    // Gives every child, in order, the atlas index after the runs before it.
    void updateAllAtlasIndexes();
    // Grows the atlas so that `amount` more quads fit; false above the
    // atlas's 16-bit limit or without memory.
    bool reserveQuads(unsigned int amount);
    // After child's total changed from oldTotal: its run takes the new
    // length (blank), the runs after it move, and every atlas index follows.
    // The capacity must have been reserved.
    void resizeChildRun(VLParticleSystem* child, unsigned int oldTotal);

    // VLTextureProtocol: the atlas's texture. A texture without premultiplied
    // alpha switches the default blending to straight alpha.
    VLTexture2D* getTexture() override;
    void setTexture(VLTexture2D* texture) override;
    void setBlendFunc(vlBlendFunc value) override { blendFunc = value; }
    vlBlendFunc getBlendFunc() override { return blendFunc; }

    VLTextureAtlas* getTextureAtlas() { return textureAtlas; }
    // Stored without retain.
    void setTextureAtlas(VLTextureAtlas* atlas) { textureAtlas = atlas; }

private:
    // The first position whose child has a z-order above z (or the count).
    unsigned int searchNewPositionInChildrenForZ(int z);
    // Inserts the child into the children array by z; returns its position.
    unsigned int addChildHelper(VLParticleSystem* child, int z, int tag);
    // Gives the child its run of quads at atlasIndex.
    void insertChild(VLParticleSystem* child, unsigned int atlasIndex);
    // The child's position and the one it takes with z-order z.
    void getCurrentIndex(unsigned int* oldIndex, unsigned int* newIndex, VLNode* child, int z);

    VLTextureAtlas* textureAtlas = nullptr;
    vlBlendFunc blendFunc = {1, 0x303};
};

}  // namespace vela
