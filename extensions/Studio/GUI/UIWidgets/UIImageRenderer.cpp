/*
 * Gives the image and text widgets one way to make, load, scale and flip the child node they draw
 * with. Nothing is kept here between calls: a widget passes in its own renderer, and a
 * dynamic_cast at run time picks the nine-slice or the plain-sprite path. Loading does not fit the
 * renderer to the widget, so the widget does that afterwards.
 */
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

namespace vela::ui {

VLNode* createImageRenderer(bool scale9)
{
    if (scale9) {
        return extension::VLScale9Sprite::create();
    }
    return VLSprite::create();
}

void loadRendererImage(VLNode* renderer, const char* fileName, TextureResType type, const VLRect& capInsets)
{
    VLSpriteFrame* frame = nullptr;
    if (type == UI_TEX_TYPE_PLIST) {
        frame = VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(fileName);
        if (!frame) {
            VLLog("no sprite frame \"%s\"; the old image is kept", fileName);
            return;
        }
    } else if (type != UI_TEX_TYPE_LOCAL) {
        return;
    }
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(renderer)) {
        if (frame) {
            scale9->initWithSpriteFrame(frame);
        } else {
            scale9->initWithFile(fileName);
        }
        scale9->setCapInsets(capInsets);
    } else if (auto* sprite = dynamic_cast<VLSprite*>(renderer)) {
        if (frame) {
            sprite->initWithSpriteFrame(frame);
        } else {
            sprite->initWithFile(fileName);
        }
    }
}

void scaleRendererTo(VLNode* renderer, const VLSize& size, const VLSize& imageSize)
{
    if (imageSize.width <= 0 || imageSize.height <= 0) {
        renderer->setScale(1.0f);
        return;
    }
    // The axes are scaled apart, so proportions are not kept: a 50 by 20 image on a size of 100 by
    // 10 gets scales 2 and 0.5.
    renderer->setScaleX(size.width / imageSize.width);
    renderer->setScaleY(size.height / imageSize.height);
}

void fitRendererToWidget(VLNode* renderer, bool ignoreSize, VLSize& widgetSize)
{
    if (ignoreSize) {
        renderer->setScale(1.0f);
        // Writes through the reference into the caller's size: an 80 by 20 text makes the widget
        // 80 by 20. The other branch only reads it.
        widgetSize = renderer->getContentSize();
    } else {
        scaleRendererTo(renderer, widgetSize, renderer->getContentSize());
    }
}

void flipRendererX(VLNode* renderer, bool flipped)
{
    if (auto* sprite = dynamic_cast<VLSprite*>(renderer)) {
        sprite->setFlipX(flipped);
    } else {
        // Replaces the whole horizontal scale, so it suits a renderer sized by its preferred size,
        // as ImageView does with nine-slice, rather than by scale.
        renderer->setScaleX(flipped ? -1.0f : 1.0f);
    }
}

void flipRendererY(VLNode* renderer, bool flipped)
{
    if (auto* sprite = dynamic_cast<VLSprite*>(renderer)) {
        sprite->setFlipY(flipped);
    } else {
        renderer->setScaleY(flipped ? -1.0f : 1.0f);
    }
}

bool adaptSizeToScale9(Widget* widget, bool scale9, bool prevIgnoreSize)
{
    if (scale9) {
        // For an ImageView that ignores its size, the next call stores false in prevIgnoreSize;
        // the true returned here then overwrites it.
        const bool ignoreSize = widget->isIgnoreContentAdaptWithSize();
        widget->ignoreContentAdaptWithSize(false);
        return ignoreSize;
    }
    // ImageView refuses to ignore its size while its nine-slice flag is set, so the flag must be
    // cleared before this call.
    widget->ignoreContentAdaptWithSize(prevIgnoreSize);
    return prevIgnoreSize;
}

void setRendererCapInsets(VLNode* renderer, const VLRect& capInsets)
{
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(renderer)) {
        scale9->setCapInsets(capInsets);
    }
}

}  // namespace vela::ui
