#pragma once

#include "base_nodes/VLNode.h"
#include "base_nodes/VLTextureProtocol.h"
#include "cocoa/VLTypes.h"

namespace vela {

class VLArray;
class VLSprite;
class VLTextureAtlas;

// Quads a batch node holds before its atlas first grows.
constexpr unsigned int kVLDefaultSpriteBatchCapacity = 29;

// Draws any number of sprites that share one texture with one draw call.
//
// Every descendant (all VLSprites) keeps its quad in the node's texture
// atlas, in depth-first drawing order: a sprite's children with negative
// z-order, the sprite, then its other children. `descendants` holds the
// sprites in the same order, so element i is the sprite whose atlas index
// is i. Adding and reordering mark the batch for sorting; the next visit
// re-sorts (moving quads by swaps only), lets each dirty sprite recompute
// its quad, and draws the atlas. The children are never visited one by one.
// Untinted sprites under the default program draw without the vertex
// colour, and over an opaque texture without blending: the same pixels for
// less of the rasteriser's work.
//
// The atlas grows by a third at a time and never shrinks; a sprite whose
// quads it cannot hold is refused with a log line.
//
//     VLSpriteBatchNode* batch = VLSpriteBatchNode::create("ui/icons.png");
//     batch->addChild(VLSprite::createWithSpriteFrameName("gold.png"));
//     layer->addChild(batch);
class VLSpriteBatchNode : public VLNode, public VLTextureProtocol {
public:
    VLSpriteBatchNode();
    ~VLSpriteBatchNode() override;

    // Autoreleased; null for a null texture or an image that cannot be
    // loaded. A capacity of 0 means the default.
    static VLSpriteBatchNode* createWithTexture(VLTexture2D* texture,
                                                unsigned int capacity = kVLDefaultSpriteBatchCapacity);
    static VLSpriteBatchNode* create(const char* file, unsigned int capacity = kVLDefaultSpriteBatchCapacity);

    virtual bool initWithTexture(VLTexture2D* texture, unsigned int capacity);
    virtual bool initWithFile(const char* file, unsigned int capacity);
    // An empty texture of its own.
    bool init() override;

    VLTextureAtlas* getTextureAtlas() { return textureAtlas; }
    void setTextureAtlas(VLTextureAtlas* atlas);
    // The sprites in atlas order.
    VLArray* getDescendants() { return descendants; }

    // VLTextureProtocol. A texture without premultiplied alpha switches
    // blending to straight alpha; a null texture is refused.
    VLTexture2D* getTexture() override;
    void setTexture(VLTexture2D* texture) override;
    void setBlendFunc(vlBlendFunc value) override { blendFunc = value; }
    vlBlendFunc getBlendFunc() override { return blendFunc; }

    // Children must be VLSprites with only sprites below them (others are
    // refused). The shorter overloads end in the three-argument one.
    using VLNode::addChild;
    void addChild(VLNode* child, int zOrder, int tag) override;
    void reorderChild(VLNode* child, int zOrder) override;
    using VLNode::removeChild;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeChildAtIndex(unsigned int index, bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void sortAllChildren() override;
    void visit() override;
    void draw() override;

    // Called by sprites. appendChild gives the sprite and its subtree slots
    // at the end of the atlas; false (nothing changed) when they do not fit.
    bool appendChild(VLSprite* sprite);
    // The sprite and its subtree leave the atlas and become standalone.
    void removeSpriteFromAtlas(VLSprite* sprite);
    void reorderBatch(bool reorder) { reorderChildDirty = reorder; }

    // Index bookkeeping.
    unsigned int rebuildIndexInOrder(VLNode* parent, unsigned int index);
    unsigned int highestAtlasIndexInChild(VLSprite* sprite);
    unsigned int lowestAtlasIndexInChild(VLSprite* sprite);
    // The atlas index a child of the sprite's parent with z-order z gets.
    unsigned int atlasIndexForChild(VLSprite* sprite, int z);
    // The sprite and its subtree at the given atlas index.
    void insertChild(VLSprite* sprite, unsigned int index);
    // Grows the capacity by a third; false when the atlas did not grow.
    bool increaseAtlasCapacity();

    // For tile layers, whose tiles are placed by index rather than by tree
    // order: a quad at index for a sprite outside the node tree, and a
    // child without a quad whose z-order doubles as its atlas index.
    // False (logged, nothing changed) when the atlas cannot take the quad.
    bool insertQuadFromSprite(VLSprite* sprite, unsigned int index);
    VLSpriteBatchNode* addSpriteWithoutQuad(VLSprite* sprite, unsigned int z, int tag);

protected:
    // Gives the subtree of sprite consecutive atlas slots from *index on,
    // in drawing order.
    void updateAtlasIndex(VLSprite* sprite, unsigned int* index);
    // Puts sprite at slot *index (swapping with whoever is there) and
    // advances *index.
    void placeInAtlas(VLSprite* sprite, unsigned int* index);
    void swap(unsigned int oldIndex, unsigned int newIndex);
    // Grows the atlas until `count` more quads fit; false when it cannot.
    bool reserveQuads(unsigned int count);
    void appendSubtree(VLSprite* sprite);
    void updateBlendFunc();
    // Untinted quads under the default program: drawn by the program
    // without the vertex colour, which samples the same texels and leaves
    // out a multiply by one and the colour's interpolation.
    bool drawsPlain();
    // The blend function draws a texel over the framebuffer by its alpha.
    bool blendsOver() const;

    VLTextureAtlas* textureAtlas = nullptr;
    vlBlendFunc blendFunc = {1, 0x303};
    VLArray* descendants = nullptr;
};

}  // namespace vela
