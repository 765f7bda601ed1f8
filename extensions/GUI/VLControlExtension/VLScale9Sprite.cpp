/*
 * Draws an image at any size by cutting it into nine parts, keeping the corners unscaled and
 * stretching the edges and the centre. The create and init variants narrow down to
 * initWithBatchNode(), and updateWithBatchNode() does the cutting, also when the frame or the cap
 * insets change later. The parts are children of one batch node, which is itself the child of this
 * node. Size changes just set a dirty flag, and the next visit() places the parts. Without an
 * image the object is valid but empty, and its colour and cap-inset setters have no parts to act
 * on.
 */
#include "GUI/VLControlExtension/VLScale9Sprite.h"

#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteBatchNode.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

#include <algorithm>

namespace vela::extension {

namespace {
// One quad for each part of the cut.
constexpr unsigned int kPartCapacity = 9;

// Cap insets inside a region of `size`: a centre that starts or reaches past
// the region would cut parts of negative size.
VLRect clampedToRegion(const VLRect& insets, const VLSize& size)
{
    // The origin is cut first, so that the room left for the size is not negative, which
    // std::clamp needs for its bounds. In a 30 x 30 region, insets (20, 0, 20, 30) become (20, 0,
    // 10, 30).
    const float x = std::clamp(insets.origin.x, 0.0f, size.width);
    const float y = std::clamp(insets.origin.y, 0.0f, size.height);
    const VLRect clamped(x, y, std::clamp(insets.size.width, 0.0f, size.width - x),
                         std::clamp(insets.size.height, 0.0f, size.height - y));
    if (!clamped.equals(insets)) {
        VLLog("VLScale9Sprite: cap insets (%g, %g, %g, %g) reach past the %g x %g image; cut to (%g, %g, %g, %g)",
              insets.origin.x, insets.origin.y, insets.size.width, insets.size.height, size.width, size.height,
              clamped.origin.x, clamped.origin.y, clamped.size.width, clamped.size.height);
    }
    return clamped;
}

// The scale that stretches a centre of `centre` points over `span`; 1 for a
// centre without extent, which draws nothing whatever its scale.
float centreScale(float span, float centre)
{
    return centre > 0 ? span / centre : 1.0f;
}

// The common body of the factories: allocates a sprite, runs the given init on it and passes the
// outcome to vlAutoreleasedIfInit().
template <typename Init>
VLScale9Sprite* createBy(Init init)
{
    auto* sprite = new VLScale9Sprite();
    return vlAutoreleasedIfInit(sprite, init(sprite));
}
}  // namespace

VLScale9Sprite::~VLScale9Sprite()
{
    releaseParts();
    vlReleaseNull(scale9Image);
}

template <typename Fn>
void VLScale9Sprite::forEachPart(Fn fn)
{
    // Hands out the member pointers by reference, so that a callback can reset them. They are null
    // until the first cut, which a callback must allow for unless its caller has checked.
    for (VLSprite** part : {&topLeft, &top, &topRight, &left, &centre, &right, &bottomLeft, &bottom, &bottomRight}) {
        fn(*part);
    }
}

void VLScale9Sprite::releaseParts()
{
    // Setting the members to null is what lets updatePositions() recognise a sprite without parts.
    forEachPart([](VLSprite*& part) { vlReleaseNull(part); });
}

// ---- creation ----

VLScale9Sprite* VLScale9Sprite::create()
{
    return createBy([](VLScale9Sprite* s) { return s->init(); });
}

VLScale9Sprite* VLScale9Sprite::create(const char* file, VLRect rect, VLRect capInsets)
{
    return createBy([&](VLScale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

VLScale9Sprite* VLScale9Sprite::create(const char* file, VLRect rect)
{
    return createBy([&](VLScale9Sprite* s) { return s->initWithFile(file, rect); });
}

VLScale9Sprite* VLScale9Sprite::create(VLRect capInsets, const char* file)
{
    return createBy([&](VLScale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

VLScale9Sprite* VLScale9Sprite::create(const char* file)
{
    return createBy([&](VLScale9Sprite* s) { return s->initWithFile(file); });
}

VLScale9Sprite* VLScale9Sprite::createWithSpriteFrame(VLSpriteFrame* spriteFrame, VLRect capInsets)
{
    return createBy([&](VLScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame, capInsets); });
}

VLScale9Sprite* VLScale9Sprite::createWithSpriteFrame(VLSpriteFrame* spriteFrame)
{
    return createBy([&](VLScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

VLScale9Sprite* VLScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName, VLRect capInsets)
{
    return createBy([&](VLScale9Sprite* s) { return s->initWithSpriteFrameName(spriteFrameName, capInsets); });
}

VLScale9Sprite* VLScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName)
{
    VLScale9Sprite* sprite = createBy([&](VLScale9Sprite* s) { return s->initWithSpriteFrameName(spriteFrameName); });
    if (!sprite) {
        VLLog("Could not allocate VLScale9Sprite()");
    }
    return sprite;
}

bool VLScale9Sprite::init()
{
    // Succeeds without an image; setSpriteFrame() can supply one later.
    return initWithBatchNode(nullptr, VLRectZero, VLRectZero);
}

bool VLScale9Sprite::initWithBatchNode(VLSpriteBatchNode* batchnode, VLRect rect, bool rotated, VLRect capInsets)
{
    if (!VLNodeRGBA::init()) {
        return false;
    }
    // A null batch node is accepted here, although updateWithBatchNode() refuses one, because
    // init() uses it to make an empty sprite.
    if (batchnode) {
        updateWithBatchNode(batchnode, rect, rotated, capInsets);
        setAnchorPoint(VLPoint(0.5f, 0.5f));
    }
    positionsAreDirty = true;
    return true;
}

bool VLScale9Sprite::initWithBatchNode(VLSpriteBatchNode* batchnode, VLRect rect, VLRect capInsets)
{
    return initWithBatchNode(batchnode, rect, false, capInsets);
}

bool VLScale9Sprite::initWithFile(const char* file, VLRect rect, VLRect capInsets)
{
    VL_RETURN_FALSE_IF(!file, "no file");
    VLSpriteBatchNode* batch = VLSpriteBatchNode::create(file, kPartCapacity);
    VL_RETURN_FALSE_IF(!batch, "cannot load %s", file);
    return initWithBatchNode(batch, rect, capInsets);
}

bool VLScale9Sprite::initWithFile(const char* file, VLRect rect)
{
    // Zero cap insets stand for a cut into equal thirds, and a zero rect stands for the whole
    // texture; the shorter variants rely on both.
    return initWithFile(file, rect, VLRectZero);
}

bool VLScale9Sprite::initWithFile(VLRect capInsets, const char* file)
{
    return initWithFile(file, VLRectZero, capInsets);
}

bool VLScale9Sprite::initWithFile(const char* file)
{
    return initWithFile(file, VLRectZero);
}

bool VLScale9Sprite::initWithSpriteFrame(VLSpriteFrame* spriteFrame, VLRect capInsets)
{
    VL_RETURN_FALSE_IF(!spriteFrame, "no sprite frame");
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPartCapacity);
    VL_RETURN_FALSE_IF(!batch, "no batch node for the frame");
    // A frame may be stored turned in its atlas, so its rotation has to travel with its rect down
    // to makePart().
    return initWithBatchNode(batch, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool VLScale9Sprite::initWithSpriteFrame(VLSpriteFrame* spriteFrame)
{
    return initWithSpriteFrame(spriteFrame, VLRectZero);
}

bool VLScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, VLRect capInsets)
{
    VL_RETURN_FALSE_IF(!spriteFrameName, "no sprite frame name");
    VLSpriteFrame* frame = VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    if (!frame) {
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool VLScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName)
{
    return initWithSpriteFrameName(spriteFrameName, VLRectZero);
}

VLScale9Sprite* VLScale9Sprite::resizableSpriteWithCapInsets(VLRect capInsets)
{
    return createBy([&](VLScale9Sprite* s) {
        return s->initWithBatchNode(scale9Image, spriteRect, spriteFrameRotated, capInsets);
    });
}

// ---- cutting ----

VLSprite* VLScale9Sprite::makePart(const VLRect& rect, int zOrder, int tag)
{
    // The given rect is relative to the region. For a region at (100, 50) of 60 x 30, the part
    // (20, 10, 20, 10) starts at (120, 60) when upright; when turned it starts at (100 + 30 - 20,
    // 50 + 20) = (110, 70).
    VLRect textureRect = rect;
    if (spriteFrameRotated) {
        // The region lies turned by a quarter turn in the atlas: (x, y)
        // maps to (rect.x + rect.height - y, rect.y + x); the part keeps its
        // unrotated size and starts at the lower-left corner of the result.
        textureRect.origin = VLPoint(spriteRect.origin.x + spriteRect.size.height - (rect.origin.y + rect.size.height),
                                     spriteRect.origin.y + rect.origin.x);
    } else {
        textureRect.origin = VLPoint(spriteRect.origin.x + rect.origin.x, spriteRect.origin.y + rect.origin.y);
    }
    // The reference from new goes to the caller, which keeps it in a part member until
    // releaseParts(). The batch node holds its own.
    auto* part = new VLSprite();
    part->initWithTexture(scale9Image->getTexture(), textureRect, spriteFrameRotated);
    scale9Image->addChild(part, zOrder, tag);
    return part;
}

bool VLScale9Sprite::updateWithBatchNode(VLSpriteBatchNode* batchnode, VLRect rect, bool rotated, VLRect newCapInsets)
{
    VL_RETURN_FALSE_IF(!batchnode, "no batch node");
    spriteFrameRotated = rotated;
    // Read before the cut so that the look can be given to the new parts, which start with a
    // sprite's default colour and opacity.
    const uint8_t opacity = getOpacity();
    const vlColor3B color = getColor();

    // This also detaches the batch node from this node. The held reference keeps it alive, so the
    // same node can be passed in again and is added back at the end.
    removeAllChildrenWithCleanup(true);
    releaseParts();
    if (scale9Image != batchnode) {
        vlSetRetained(scale9Image, batchnode);
    }
    // The old parts have to leave the batch node, or they would be drawn together with the new
    // nine.
    scale9Image->removeAllChildrenWithCleanup(true);
    // Kept as given, which is what getCapInsets() returns; the cut works with the clamped or
    // default insets below.
    capInsets = newCapInsets;

    if (rect.equals(VLRectZero)) {
        const VLSize textureSize = scale9Image->getTextureAtlas()->getTexture()->getContentSize();
        rect = VLRect(0, 0, textureSize.width, textureSize.height);
    }
    spriteRect = rect;
    originalSize = rect.size;
    preferredSize = originalSize;
    const float w = rect.size.width;
    const float h = rect.size.height;
    // A 90 x 60 region without insets gets (30, 20, 30, 20): a centre of 30 x 20 with borders of
    // 30 and 20.
    capInsetsInternal =
        newCapInsets.equals(VLRectZero) ? VLRect(w / 3, h / 3, w / 3, h / 3) : clampedToRegion(newCapInsets, rect.size);

    const float leftInset = capInsetsInternal.origin.x;
    const float topInset = capInsetsInternal.origin.y;
    const float centreWidth = capInsetsInternal.size.width;
    const float centreHeight = capInsetsInternal.size.height;
    // What the left inset and the centre leave over: a width of 100 with insets starting at 20 and
    // 50 wide leaves 30. The clamping above keeps both remainders from going below zero.
    const float rightWidth = w - (leftInset + centreWidth);
    const float bottomHeight = h - (topInset + centreHeight);
    const float midY = topInset;
    const float lowY = topInset + centreHeight;
    const float midX = leftInset;
    const float rightX = leftInset + centreWidth;

    // Region coordinates: y grows downwards, so the first row is the top.
    centre = makePart(VLRect(midX, midY, centreWidth, centreHeight), 0, 0);
    // The z order rises from the centre (0) over the edges (1) to the corners (2), so the corners
    // lie on top where parts touch.
    top = makePart(VLRect(midX, 0, centreWidth, topInset), 1, 1);
    bottom = makePart(VLRect(midX, lowY, centreWidth, bottomHeight), 1, 4);
    left = makePart(VLRect(0, midY, leftInset, centreHeight), 1, 2);
    right = makePart(VLRect(rightX, midY, rightWidth, centreHeight), 1, 3);
    topLeft = makePart(VLRect(0, 0, leftInset, topInset), 2, 6);
    topRight = makePart(VLRect(rightX, 0, rightWidth, topInset), 2, 5);
    bottomLeft = makePart(VLRect(0, lowY, leftInset, bottomHeight), 2, 8);
    bottomRight = makePart(VLRect(rightX, lowY, rightWidth, bottomHeight), 2, 7);

    // The node takes the region's size with each cut, so a caller that wants to keep a stretched
    // size has to set it again afterwards.
    setContentSize(rect.size);
    addChild(scale9Image);

    // On the first cut there is no earlier look to carry over. Later cuts push the saved opacity
    // and colour into the new parts.
    if (spritesGenerated) {
        setOpacity(opacity);
        setColor(color);
    }
    spritesGenerated = true;
    return true;
}

void VLScale9Sprite::setSpriteFrame(VLSpriteFrame* spriteFrame)
{
    VL_RETURN_IF(!spriteFrame, , "no sprite frame");
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPartCapacity);
    updateWithBatchNode(batch, spriteFrame->getRect(), spriteFrame->isRotated(), VLRectZero);
    // Cleared directly because the cut above already used the default thirds; the inset setters
    // would cut the parts again each time. The sprite also takes on the new frame's size.
    insetLeft = insetTop = insetRight = insetBottom = 0;
}

// ---- layout ----

void VLScale9Sprite::setContentSize(const VLSize& size)
{
    VLNodeRGBA::setContentSize(size);
    // Placing waits for the next visit(), so several size changes in a row cost one layout.
    positionsAreDirty = true;
}

void VLScale9Sprite::visit()
{
    if (positionsAreDirty) {
        updatePositions();
        positionsAreDirty = false;
    }
    VLNodeRGBA::visit();
}

void VLScale9Sprite::updatePositions()
{
    // The nine parts are made and released together, so testing five of them is enough to protect
    // the lines below.
    if (!(topLeft && topRight && bottomRight && bottomLeft && centre)) {
        return;
    }
    const VLSize size = getContentSize();
    const VLSize corner = topLeft->getContentSize();
    // The fixed corners are taken off and the centre fills the rest. A 90 x 60 image cut in thirds
    // and shown at 200 x 100 leaves 140 x 60, so the 30 x 20 centre is scaled by about 4.67 and 3.
    const float sizableWidth = size.width - corner.width - topRight->getContentSize().width;
    const float sizableHeight = size.height - corner.height - bottomRight->getContentSize().height;
    const VLSize centreSize = centre->getContentSize();
    const float horizontalScale = centreScale(sizableWidth, centreSize.width);
    const float verticalScale = centreScale(sizableHeight, centreSize.height);
    centre->setScaleX(horizontalScale);
    centre->setScaleY(verticalScale);

    // A centre without extent gives 0 here, so the right column directly follows the left one, and
    // the top row the bottom one.
    const float rescaledWidth = centreSize.width * horizontalScale;
    const float rescaledHeight = centreSize.height * verticalScale;
    const float leftWidth = bottomLeft->getContentSize().width;
    const float bottomHeight = bottomLeft->getContentSize().height;
    // With the anchor at the lower-left corner, each position below is the place where a part
    // starts, whatever its scale.
    forEachPart([](VLSprite* part) { part->setAnchorPoint(VLPointZero); });

    // In the 200 x 100 example rightX is 30 + 140 = 170 and topY is 20 + 60 = 80. Node coordinates
    // grow upwards, unlike those of the cut, so the top row gets the larger y.
    const float rightX = leftWidth + rescaledWidth;
    const float topY = bottomHeight + rescaledHeight;
    bottomLeft->setPosition(VLPoint(0, 0));
    bottomRight->setPosition(VLPoint(rightX, 0));
    topLeft->setPosition(VLPoint(0, topY));
    topRight->setPosition(VLPoint(rightX, topY));
    left->setPosition(VLPoint(0, bottomHeight));
    // The side edges stretch in height alone and the top and bottom edges in width alone, so a
    // border keeps its thickness.
    left->setScaleY(verticalScale);
    right->setPosition(VLPoint(rightX, bottomHeight));
    right->setScaleY(verticalScale);
    bottom->setPosition(VLPoint(leftWidth, 0));
    bottom->setScaleX(horizontalScale);
    top->setPosition(VLPoint(leftWidth, topY));
    top->setScaleX(horizontalScale);
    centre->setPosition(VLPoint(leftWidth, bottomHeight));
}

// ---- properties ----

VLSize VLScale9Sprite::getOriginalSize() const
{
    return originalSize;
}

VLSize VLScale9Sprite::getPreferredSize()
{
    return preferredSize;
}

void VLScale9Sprite::setPreferredSize(VLSize size)
{
    setContentSize(size);
    // Setting the content size alone leaves the preferred size as it was.
    preferredSize = size;
}

VLRect VLScale9Sprite::getCapInsets()
{
    return capInsets;
}

void VLScale9Sprite::setCapInsets(VLRect capInsets)
{
    // Without an image there is nothing to cut, and the insets are not remembered.
    if (!scale9Image) {
        return;
    }
    // The cut resets the content size to the region's, so a stretched sprite would shrink back
    // without this copy.
    const VLSize size = getContentSize();
    updateWithBatchNode(scale9Image, spriteRect, spriteFrameRotated, capInsets);
    setContentSize(size);
}

void VLScale9Sprite::updateCapInset()
{
    // Four zero insets mean the default thirds, not a centre that covers the whole image.
    if (insetLeft == 0 && insetTop == 0 && insetRight == 0 && insetBottom == 0) {
        setCapInsets(VLRectZero);
        return;
    }
    const float sw = spriteRect.size.width;
    const float sh = spriteRect.size.height;
    if (spriteFrameRotated) {
        setCapInsets(VLRect(insetBottom, insetLeft, sw - insetRight - insetLeft, sh - insetTop - insetBottom));
    } else {
        // The centre is what the four borders leave: in a 100 x 50 region, left 10, top 5, right
        // 20 and bottom 5 give (10, 5, 70, 40).
        setCapInsets(VLRect(insetLeft, insetTop, sw - insetLeft - insetRight, sh - insetTop - insetBottom));
    }
}

float VLScale9Sprite::getInsetLeft()
{
    return insetLeft;
}

void VLScale9Sprite::setInsetLeft(float value)
{
    insetLeft = value;
    // Each inset setter cuts all nine parts anew from the four current values. After setting just
    // the left one to 10 in that region, the centre is (10, 0, 90, 50) and the right, top and
    // bottom borders are empty until their setters run.
    updateCapInset();
}

float VLScale9Sprite::getInsetTop()
{
    return insetTop;
}

void VLScale9Sprite::setInsetTop(float value)
{
    insetTop = value;
    updateCapInset();
}

float VLScale9Sprite::getInsetRight()
{
    return insetRight;
}

void VLScale9Sprite::setInsetRight(float value)
{
    insetRight = value;
    updateCapInset();
}

float VLScale9Sprite::getInsetBottom()
{
    return insetBottom;
}

void VLScale9Sprite::setInsetBottom(float value)
{
    insetBottom = value;
    updateCapInset();
}

// ---- colour ----

namespace {
template <typename Fn>
void forEachPartOf(VLNode* batch, Fn fn)
{
    // A batch node that has not had children may have no array. Children without colour support
    // are skipped.
    VLArray* parts = batch->getChildren();
    if (!parts) {
        return;
    }
    for (VLObject* child : *parts) {
        if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(child)) {
            fn(rgba);
        }
    }
}
}  // namespace

uint8_t VLScale9Sprite::getOpacity()
{
    return opacity;
}

void VLScale9Sprite::setOpacity(uint8_t newOpacity)
{
    // Without an image the new value is dropped, and the getter goes on returning the old one.
    if (!scale9Image) {
        return;
    }
    opacity = newOpacity;
    forEachPartOf(scale9Image, [newOpacity](VLRGBAProtocol* part) { part->setOpacity(newOpacity); });
}

void VLScale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    VLNodeRGBA::updateDisplayedOpacity(parentOpacity);
    // The value handed down is also stored as this sprite's own opacity, so getOpacity() returns
    // it from then on.
    setOpacity(parentOpacity);
}

const vlColor3B& VLScale9Sprite::getColor()
{
    return color;
}

void VLScale9Sprite::setColor(const vlColor3B& newColor)
{
    if (!scale9Image) {
        return;
    }
    color = newColor;
    // The batch node's children are reached directly, so the parts take the new colour without
    // being cut again.
    forEachPartOf(scale9Image, [newColor](VLRGBAProtocol* part) { part->setColor(newColor); });
}

void VLScale9Sprite::updateDisplayedColor(const vlColor3B& parentColor)
{
    VLNodeRGBA::updateDisplayedColor(parentColor);
    setColor(parentColor);
}

void VLScale9Sprite::setOpacityModifyRGB(bool value)
{
    if (!scale9Image) {
        return;
    }
    opacityModifyRGB = value;
    forEachPartOf(scale9Image, [value](VLRGBAProtocol* part) { part->setOpacityModifyRGB(value); });
}

bool VLScale9Sprite::isOpacityModifyRGB()
{
    return opacityModifyRGB;
}

}  // namespace vela::extension
