#pragma once

#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLGeometry.h"

namespace vela {
class VLSprite;
class VLSpriteBatchNode;
class VLSpriteFrame;
}  // namespace vela

namespace vela::extension {

// One image cut by cap insets into a 3 x 3 grid of sprites in one batch
// node, so that it stretches to any size: the corners keep their size, the
// edges stretch along their side and the centre both ways. Zero cap insets
// stand for the middle third, a zero region for the whole texture. The
// parts are laid out again at the first draw after a size or image change.
// An empty sprite (create()) draws nothing and ignores colour, opacity and
// cap insets until an image arrives.
class VLScale9Sprite : public VLNodeRGBA {
public:
    VLScale9Sprite() = default;
    ~VLScale9Sprite() override;

    static VLScale9Sprite* create();
    static VLScale9Sprite* create(const char* file, VLRect rect, VLRect capInsets);
    static VLScale9Sprite* create(const char* file, VLRect rect);
    static VLScale9Sprite* create(VLRect capInsets, const char* file);
    static VLScale9Sprite* create(const char* file);
    static VLScale9Sprite* createWithSpriteFrame(VLSpriteFrame* spriteFrame, VLRect capInsets);
    static VLScale9Sprite* createWithSpriteFrame(VLSpriteFrame* spriteFrame);
    static VLScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName, VLRect capInsets);
    static VLScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);

    // Properties, each a getter and setter pair: OriginalSize (the image
    // region's size, read only), PreferredSize (the size last asked for,
    // reset to the image size by each cut), CapInsets (as last given, zero
    // for the middle third) and InsetLeft, InsetTop, InsetRight, InsetBottom
    // (side insets that recompute the cap insets and keep the size).
    virtual VLSize getOriginalSize() const;
    virtual VLSize getPreferredSize();
    virtual void setPreferredSize(VLSize size);
    virtual VLRect getCapInsets();
    virtual void setCapInsets(VLRect capInsets);
    virtual float getInsetLeft();
    virtual void setInsetLeft(float value);
    virtual float getInsetTop();
    virtual void setInsetTop(float value);
    virtual float getInsetRight();
    virtual void setInsetRight(float value);
    virtual float getInsetBottom();
    virtual void setInsetBottom(float value);

    virtual bool initWithBatchNode(VLSpriteBatchNode* batchnode, VLRect rect, bool rotated, VLRect capInsets);
    virtual bool initWithBatchNode(VLSpriteBatchNode* batchnode, VLRect rect, VLRect capInsets);
    virtual bool initWithFile(const char* file, VLRect rect, VLRect capInsets);
    virtual bool initWithFile(const char* file, VLRect rect);
    virtual bool initWithFile(VLRect capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(VLSpriteFrame* spriteFrame, VLRect capInsets);
    virtual bool initWithSpriteFrame(VLSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, VLRect capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    // Cuts the image again into nine new parts; always true.
    virtual bool updateWithBatchNode(VLSpriteBatchNode* batchnode, VLRect rect, bool rotated, VLRect capInsets);
    // Cuts the frame's image with zero insets; the size becomes the frame's.
    virtual void setSpriteFrame(VLSpriteFrame* spriteFrame);

    // A new sprite of the same image cut with other insets, or null.
    VLScale9Sprite* resizableSpriteWithCapInsets(VLRect capInsets);

    bool init() override;
    void setContentSize(const VLSize& size) override;
    void visit() override;

    uint8_t getOpacity() override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    const vlColor3B& getColor() override;
    void setColor(const vlColor3B& color) override;
    void updateDisplayedColor(const vlColor3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

    // The nine parts, null until the image is cut (for inspection).
    VLSprite* getTopLeft() const { return topLeft; }
    VLSprite* getTop() const { return top; }
    VLSprite* getTopRight() const { return topRight; }
    VLSprite* getLeft() const { return left; }
    VLSprite* getCentre() const { return centre; }
    VLSprite* getRight() const { return right; }
    VLSprite* getBottomLeft() const { return bottomLeft; }
    VLSprite* getBottom() const { return bottom; }
    VLSprite* getBottomRight() const { return bottomRight; }

protected:
    void updatePositions();
    void updateCapInset();

private:
    template <typename Fn>
    void forEachPart(Fn fn);
    void releaseParts();
    VLSprite* makePart(const VLRect& rect, int zOrder, int tag);

    VLSize originalSize;
    VLSize preferredSize;
    VLRect capInsets;
    float insetLeft = 0;
    float insetTop = 0;
    float insetRight = 0;
    float insetBottom = 0;
    bool spritesGenerated = false;
    VLRect spriteRect;
    bool spriteFrameRotated = false;
    VLRect capInsetsInternal;
    bool positionsAreDirty = false;
    VLSpriteBatchNode* scale9Image = nullptr;
    VLSprite* topLeft = nullptr;
    VLSprite* top = nullptr;
    VLSprite* topRight = nullptr;
    VLSprite* left = nullptr;
    VLSprite* centre = nullptr;
    VLSprite* right = nullptr;
    VLSprite* bottomLeft = nullptr;
    VLSprite* bottom = nullptr;
    VLSprite* bottomRight = nullptr;
    bool opacityModifyRGB = false;
    uint8_t opacity = 255;
    vlColor3B color = vlWHITE;
};

}  // namespace vela::extension
