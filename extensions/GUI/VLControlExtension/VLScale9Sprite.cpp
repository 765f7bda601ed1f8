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
constexpr unsigned int kPartCapacity = 9;

// Cap insets inside a region of `size`: a centre that starts or reaches past
// the region would cut parts of negative size.
VLRect clampedToRegion(const VLRect& insets, const VLSize& size)
{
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
    vlReleaseNull(_scale9Image);
}

template <typename Fn>
void VLScale9Sprite::forEachPart(Fn fn)
{
    for (VLSprite** part :
         {&_topLeft, &_top, &_topRight, &_left, &_centre, &_right, &_bottomLeft, &_bottom, &_bottomRight}) {
        fn(*part);
    }
}

void VLScale9Sprite::releaseParts()
{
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
    return initWithBatchNode(nullptr, VLRectZero, VLRectZero);
}

bool VLScale9Sprite::initWithBatchNode(VLSpriteBatchNode* batchnode, VLRect rect, bool rotated, VLRect capInsets)
{
    if (!VLNodeRGBA::init()) {
        return false;
    }
    if (batchnode) {
        updateWithBatchNode(batchnode, rect, rotated, capInsets);
        setAnchorPoint(VLPoint(0.5f, 0.5f));
    }
    _positionsAreDirty = true;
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
        return s->initWithBatchNode(_scale9Image, _spriteRect, _spriteFrameRotated, capInsets);
    });
}

// ---- cutting ----

VLSprite* VLScale9Sprite::makePart(const VLRect& rect, int zOrder, int tag)
{
    VLRect textureRect = rect;
    if (_spriteFrameRotated) {
        // The region lies turned by a quarter turn in the atlas: (x, y)
        // maps to (rect.x + rect.height - y, rect.y + x); the part keeps its
        // unrotated size and starts at the lower-left corner of the result.
        textureRect.origin =
            VLPoint(_spriteRect.origin.x + _spriteRect.size.height - (rect.origin.y + rect.size.height),
                    _spriteRect.origin.y + rect.origin.x);
    } else {
        textureRect.origin = VLPoint(_spriteRect.origin.x + rect.origin.x, _spriteRect.origin.y + rect.origin.y);
    }
    auto* part = new VLSprite();
    part->initWithTexture(_scale9Image->getTexture(), textureRect, _spriteFrameRotated);
    _scale9Image->addChild(part, zOrder, tag);
    return part;
}

bool VLScale9Sprite::updateWithBatchNode(VLSpriteBatchNode* batchnode, VLRect rect, bool rotated, VLRect capInsets)
{
    VL_RETURN_FALSE_IF(!batchnode, "no batch node");
    _spriteFrameRotated = rotated;
    const uint8_t opacity = getOpacity();
    const vlColor3B color = getColor();

    removeAllChildrenWithCleanup(true);
    releaseParts();
    if (_scale9Image != batchnode) {
        vlSetRetained(_scale9Image, batchnode);
    }
    _scale9Image->removeAllChildrenWithCleanup(true);
    _capInsets = capInsets;

    if (rect.equals(VLRectZero)) {
        const VLSize textureSize = _scale9Image->getTextureAtlas()->getTexture()->getContentSize();
        rect = VLRect(0, 0, textureSize.width, textureSize.height);
    }
    _spriteRect = rect;
    _originalSize = rect.size;
    _preferredSize = _originalSize;
    const float w = rect.size.width;
    const float h = rect.size.height;
    _capInsetsInternal =
        capInsets.equals(VLRectZero) ? VLRect(w / 3, h / 3, w / 3, h / 3) : clampedToRegion(capInsets, rect.size);

    const float left = _capInsetsInternal.origin.x;
    const float top = _capInsetsInternal.origin.y;
    const float centreWidth = _capInsetsInternal.size.width;
    const float centreHeight = _capInsetsInternal.size.height;
    const float rightWidth = w - (left + centreWidth);
    const float bottomHeight = h - (top + centreHeight);
    const float midY = top;
    const float lowY = top + centreHeight;
    const float midX = left;
    const float rightX = left + centreWidth;

    // Region coordinates: y grows downwards, so the first row is the top.
    _centre = makePart(VLRect(midX, midY, centreWidth, centreHeight), 0, 0);
    _top = makePart(VLRect(midX, 0, centreWidth, top), 1, 1);
    _bottom = makePart(VLRect(midX, lowY, centreWidth, bottomHeight), 1, 4);
    _left = makePart(VLRect(0, midY, left, centreHeight), 1, 2);
    _right = makePart(VLRect(rightX, midY, rightWidth, centreHeight), 1, 3);
    _topLeft = makePart(VLRect(0, 0, left, top), 2, 6);
    _topRight = makePart(VLRect(rightX, 0, rightWidth, top), 2, 5);
    _bottomLeft = makePart(VLRect(0, lowY, left, bottomHeight), 2, 8);
    _bottomRight = makePart(VLRect(rightX, lowY, rightWidth, bottomHeight), 2, 7);

    setContentSize(rect.size);
    addChild(_scale9Image);

    if (_spritesGenerated) {
        setOpacity(opacity);
        setColor(color);
    }
    _spritesGenerated = true;
    return true;
}

void VLScale9Sprite::setSpriteFrame(VLSpriteFrame* spriteFrame)
{
    VL_RETURN_IF(!spriteFrame, , "no sprite frame");
    VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPartCapacity);
    updateWithBatchNode(batch, spriteFrame->getRect(), spriteFrame->isRotated(), VLRectZero);
    _insetLeft = _insetTop = _insetRight = _insetBottom = 0;
}

// ---- layout ----

void VLScale9Sprite::setContentSize(const VLSize& size)
{
    VLNodeRGBA::setContentSize(size);
    _positionsAreDirty = true;
}

void VLScale9Sprite::visit()
{
    if (_positionsAreDirty) {
        updatePositions();
        _positionsAreDirty = false;
    }
    VLNodeRGBA::visit();
}

void VLScale9Sprite::updatePositions()
{
    if (!(_topLeft && _topRight && _bottomRight && _bottomLeft && _centre)) {
        return;
    }
    const VLSize size = getContentSize();
    const VLSize corner = _topLeft->getContentSize();
    const float sizableWidth = size.width - corner.width - _topRight->getContentSize().width;
    const float sizableHeight = size.height - corner.height - _bottomRight->getContentSize().height;
    const VLSize centre = _centre->getContentSize();
    const float horizontalScale = centreScale(sizableWidth, centre.width);
    const float verticalScale = centreScale(sizableHeight, centre.height);
    _centre->setScaleX(horizontalScale);
    _centre->setScaleY(verticalScale);

    const float rescaledWidth = centre.width * horizontalScale;
    const float rescaledHeight = centre.height * verticalScale;
    const float leftWidth = _bottomLeft->getContentSize().width;
    const float bottomHeight = _bottomLeft->getContentSize().height;
    forEachPart([](VLSprite* part) { part->setAnchorPoint(VLPointZero); });

    const float rightX = leftWidth + rescaledWidth;
    const float topY = bottomHeight + rescaledHeight;
    _bottomLeft->setPosition(VLPoint(0, 0));
    _bottomRight->setPosition(VLPoint(rightX, 0));
    _topLeft->setPosition(VLPoint(0, topY));
    _topRight->setPosition(VLPoint(rightX, topY));
    _left->setPosition(VLPoint(0, bottomHeight));
    _left->setScaleY(verticalScale);
    _right->setPosition(VLPoint(rightX, bottomHeight));
    _right->setScaleY(verticalScale);
    _bottom->setPosition(VLPoint(leftWidth, 0));
    _bottom->setScaleX(horizontalScale);
    _top->setPosition(VLPoint(leftWidth, topY));
    _top->setScaleX(horizontalScale);
    _centre->setPosition(VLPoint(leftWidth, bottomHeight));
}

// ---- properties ----

VLSize VLScale9Sprite::getOriginalSize() const
{
    return _originalSize;
}

VLSize VLScale9Sprite::getPreferredSize()
{
    return _preferredSize;
}

void VLScale9Sprite::setPreferredSize(VLSize size)
{
    setContentSize(size);
    _preferredSize = size;
}

VLRect VLScale9Sprite::getCapInsets()
{
    return _capInsets;
}

void VLScale9Sprite::setCapInsets(VLRect capInsets)
{
    if (!_scale9Image) {
        return;
    }
    const VLSize size = getContentSize();
    updateWithBatchNode(_scale9Image, _spriteRect, _spriteFrameRotated, capInsets);
    setContentSize(size);
}

void VLScale9Sprite::updateCapInset()
{
    if (_insetLeft == 0 && _insetTop == 0 && _insetRight == 0 && _insetBottom == 0) {
        setCapInsets(VLRectZero);
        return;
    }
    const float sw = _spriteRect.size.width;
    const float sh = _spriteRect.size.height;
    if (_spriteFrameRotated) {
        setCapInsets(VLRect(_insetBottom, _insetLeft, sw - _insetRight - _insetLeft, sh - _insetTop - _insetBottom));
    } else {
        setCapInsets(VLRect(_insetLeft, _insetTop, sw - _insetLeft - _insetRight, sh - _insetTop - _insetBottom));
    }
}

float VLScale9Sprite::getInsetLeft()
{
    return _insetLeft;
}

void VLScale9Sprite::setInsetLeft(float value)
{
    _insetLeft = value;
    updateCapInset();
}

float VLScale9Sprite::getInsetTop()
{
    return _insetTop;
}

void VLScale9Sprite::setInsetTop(float value)
{
    _insetTop = value;
    updateCapInset();
}

float VLScale9Sprite::getInsetRight()
{
    return _insetRight;
}

void VLScale9Sprite::setInsetRight(float value)
{
    _insetRight = value;
    updateCapInset();
}

float VLScale9Sprite::getInsetBottom()
{
    return _insetBottom;
}

void VLScale9Sprite::setInsetBottom(float value)
{
    _insetBottom = value;
    updateCapInset();
}

// ---- colour ----

namespace {
template <typename Fn>
void forEachPartOf(VLNode* batch, Fn fn)
{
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
    return _opacity;
}

void VLScale9Sprite::setOpacity(uint8_t opacity)
{
    if (!_scale9Image) {
        return;
    }
    _opacity = opacity;
    forEachPartOf(_scale9Image, [opacity](VLRGBAProtocol* part) { part->setOpacity(opacity); });
}

void VLScale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    VLNodeRGBA::updateDisplayedOpacity(parentOpacity);
    setOpacity(parentOpacity);
}

const vlColor3B& VLScale9Sprite::getColor()
{
    return _color;
}

void VLScale9Sprite::setColor(const vlColor3B& color)
{
    if (!_scale9Image) {
        return;
    }
    _color = color;
    forEachPartOf(_scale9Image, [color](VLRGBAProtocol* part) { part->setColor(color); });
}

void VLScale9Sprite::updateDisplayedColor(const vlColor3B& parentColor)
{
    VLNodeRGBA::updateDisplayedColor(parentColor);
    setColor(parentColor);
}

void VLScale9Sprite::setOpacityModifyRGB(bool value)
{
    if (!_scale9Image) {
        return;
    }
    _opacityModifyRGB = value;
    forEachPartOf(_scale9Image, [value](VLRGBAProtocol* part) { part->setOpacityModifyRGB(value); });
}

bool VLScale9Sprite::isOpacityModifyRGB()
{
    return _opacityModifyRGB;
}

}  // namespace vela::extension
