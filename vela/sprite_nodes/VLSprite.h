#pragma once

#include "base_nodes/VLNodeRGBA.h"
#include "base_nodes/VLTextureProtocol.h"
#include "cocoa/VLAffineTransform.h"
#include "cocoa/VLTypes.h"

#include <cstdint>

namespace vela {

class VLSpriteBatchNode;
class VLSpriteFrame;
class VLTextureAtlas;

// The texture-cache key of the 2 x 2 opaque white texture that sprites
// without a texture of their own show, and its 16 bytes of RGBA pixels.
extern const char* const kVLWhiteTextureKey;  // "vl_2x2_white_image"
extern const unsigned char vl_2x2_white_image[16];

// The atlas index of a sprite that has no slot.
constexpr uint32_t kVLSpriteIndexNotInitialized = 0xffffffffu;

// A node that shows a rectangle of a texture as one tinted quad, in one of
// two modes:
//  - standalone: it owns (retains) its texture and draws its quad itself;
//  - batched: it is a descendant of a VLSpriteBatchNode, keeps its quad,
//    transformed into the batch node's space, in a slot of the batch node's
//    atlas and never draws itself. Setters only mark it dirty; the batch
//    node's visit recomputes dirty quads just before its one draw call.
//
// The quad's texture coordinates follow the texture rectangle, its rotation
// (stored 90 degrees clockwise in the texture) and the flips; trimmed sheet
// frames keep their untrimmed size as content size and sit at their offset
// inside it.
//
//     VLSprite* hero = VLSprite::createWithSpriteFrameName("hero_idle.png");
//     hero->setPosition(vlp(100, 80));
//     hero->setFlipX(true);
//     layer->addChild(hero);
class VLSprite : public VLNodeRGBA, public VLTextureProtocol {
public:
    VLSprite();
    ~VLSprite() override;

    // Autoreleased, or null. create(): the white texture, a zero rectangle.
    static VLSprite* create();
    // Null when the image cannot be loaded.
    static VLSprite* create(const char* file);
    static VLSprite* create(const char* file, const VLRect& rect);
    // Null for a null texture.
    static VLSprite* createWithTexture(VLTexture2D* texture);
    static VLSprite* createWithTexture(VLTexture2D* texture, const VLRect& rect);
    // Null for a null frame, a frame without a texture or an unknown name.
    static VLSprite* createWithSpriteFrame(VLSpriteFrame* frame);
    static VLSprite* createWithSpriteFrameName(const char* name);

    bool init() override;
    // The designated initialiser; a null texture means the white texture.
    virtual bool initWithTexture(VLTexture2D* texture, const VLRect& rect, bool rotated);
    virtual bool initWithTexture(VLTexture2D* texture, const VLRect& rect);
    // The whole texture; false for a null texture.
    virtual bool initWithTexture(VLTexture2D* texture);
    // False for a null frame or one without a texture.
    virtual bool initWithSpriteFrame(VLSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* name);
    // False when the texture cache cannot load the image.
    virtual bool initWithFile(const char* file);
    virtual bool initWithFile(const char* file, const VLRect& rect);

    // VLTextureProtocol. A standalone sprite given null shows the white
    // texture; a batched sprite keeps drawing with its batch node's texture.
    void setBlendFunc(vlBlendFunc value) override { blendFunc = value; }
    vlBlendFunc getBlendFunc() override { return blendFunc; }
    VLTexture2D* getTexture() override { return texture; }
    void setTexture(VLTexture2D* value) override;

    // Rectangles in points. The short form uses the rectangle's size as the
    // untrimmed size and is not rotated.
    virtual void setTextureRect(const VLRect& rect);
    virtual void setTextureRect(const VLRect& rect, bool rotated, const VLSize& untrimmedSize);
    // Stores the rectangle only.
    virtual void setVertexRect(const VLRect& rect);
    // Texture coordinates of the quad for a rectangle in points.
    virtual void setTextureCoords(VLRect rect);
    const VLRect& getTextureRect() const { return textureRect; }
    bool isTextureRectRotated() const { return textureRectRotated; }
    const VLPoint& getOffsetPosition() const { return offsetPosition; }
    vlV3F_C4B_T2F_Quad getQuad() const { return quad; }

    // Mirror the texture coordinates.
    void setFlipX(bool flip);
    bool isFlipX() const { return flipX; }
    void setFlipY(bool flip);
    bool isFlipY() const { return flipY; }

    // Frames. A null frame, or an animation name or index that does not
    // exist, changes nothing.
    virtual void setDisplayFrame(VLSpriteFrame* frame);
    virtual bool isFrameDisplayed(VLSpriteFrame* frame);
    // A new autoreleased frame of what the sprite shows.
    virtual VLSpriteFrame* displayFrame();
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    // Batch mode, driven by VLSpriteBatchNode.
    virtual VLSpriteBatchNode* getBatchNode() { return batchNode; }
    // Null returns the sprite to standalone mode with local vertex positions.
    virtual void setBatchNode(VLSpriteBatchNode* node);
    void setTextureAtlas(VLTextureAtlas* atlas) { textureAtlas = atlas; }
    VLTextureAtlas* getTextureAtlas() { return textureAtlas; }
    void setAtlasIndex(uint32_t index) { atlasIndex = index; }
    uint32_t getAtlasIndex() const { return atlasIndex; }
    virtual bool isDirty() { return dirty; }
    virtual void setDirty(bool value) { dirty = value; }
    // The sprite and, always, its sprite children (whatever value is).
    virtual void setDirtyRecursively(bool value);
    // Marks this sprite and its ancestors up to the batch node for sorting.
    virtual void setReorderChildDirtyRecursively();
    virtual void updateBlendFunc();
    // Batched: recomputes a dirty quad into the atlas, then the children.
    void updateTransform() override;

    // Children of a batched sprite join the batch node's atlas.
    // The shorter overloads end in the three-argument one.
    using VLNode::addChild;
    void addChild(VLNode* child, int zOrder, int tag) override;
    void removeChild(VLNode* child, bool cleanup) override;
    using VLNode::removeChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(VLNode* child, int zOrder) override;
    void sortAllChildren() override;

    // Standalone: one triangle strip of the quad, or, when the sprite draws
    // in the frame's quad batch, its quad handed to that batch.
    void draw() override;
    // On by default: whether draw() hands the quad to the frame's quad
    // batch (VLQuadBatch), where sprites of one texture drawn one after the
    // other share a draw call; the quad then moves to eye space on the CPU.
    void setDrawsInQuadBatch(bool value) { drawsInQuadBatch = value; }
    bool isDrawingInQuadBatch() const { return drawsInQuadBatch; }

    // Colour: every change lands in the quad (and the atlas slot).
    void setColor(const vlColor3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const vlColor3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override { return opacityModifyRGB; }
    void updateColor();

protected:
    // A batched sprite and its subtree recompute their quads at the batch
    // node's next visit.
    void onTransformChanged() override;
    // Standalone quad positions from offsetPosition and the rectangle size.
    void setLocalVertexPositions();
    // The white texture from the texture cache, made on first use.
    static VLTexture2D* whiteTexture();

    VLTextureAtlas* textureAtlas = nullptr;
    uint32_t atlasIndex = kVLSpriteIndexNotInitialized;
    VLSpriteBatchNode* batchNode = nullptr;
    bool dirty = false;
    bool recursiveDirty = false;
    bool hasChildren = false;
    bool hiddenInBatch = false;
    VLAffineTransform batchTransform = VLAffineTransformIdentity;
    vlBlendFunc blendFunc = {1, 0x303};
    VLTexture2D* texture = nullptr;
    VLRect textureRect;
    bool textureRectRotated = false;
    VLPoint offsetPosition;
    VLPoint frameOffset;
    vlV3F_C4B_T2F_Quad quad = {};
    bool opacityModifyRGB = true;
    bool flipX = false;
    bool flipY = false;
    bool drawsInQuadBatch = true;
};

}  // namespace vela
