/*
 * Places word images from the shared sprite-frame cache on nodes and widgets. Both overloads get
 * their sprite from one helper and differ in how they measure the parent and attach the result.
 * The atlas has to be loaded first, because the helper looks frames up by name and does not load
 * them.
 */
#include "utils/ImageTextUtils.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base_nodes/VLNode.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

void ImageTextUtils::loadImageTextConfig()
{
    vela::VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ImageText.plist", "ImageText.png");
}

namespace {

// A sprite of the named frame at the centre of a box of the given size moved
// by (dx, dy); null when the atlas lacks the frame.
vela::VLSprite* imageTextSprite(const char* frameName, const vela::VLSize& size, float dx, float dy)
{
    VL_RETURN_IF(frameName == nullptr, nullptr, "no frame name");
    vela::VLSpriteFrame* frame = vela::VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    VL_RETURN_IF(frame == nullptr, nullptr, "no image text %s", frameName);
    vela::VLSprite* sprite = vela::VLSprite::createWithSpriteFrame(frame);
    // Offsets are from the centre, not the corner: a 100 by 40 box with dx 5 and dy -3 puts the
    // sprite at (55, 17).
    sprite->setPosition(vela::VLPoint(size.width / 2 + dx, size.height / 2 + dy));
    return sprite;
}

}  // namespace

void ImageTextUtils::addImageText(vela::VLNode* node, const char* frameName, float dx, float dy)
{
    VL_RETURN_IF(node == nullptr, , "no node");
    // A null sprite means the helper has already logged the reason, so nothing is added.
    if (vela::VLSprite* sprite = imageTextSprite(frameName, node->getContentSize(), dx, dy)) {
        node->addChild(sprite);
    }
}

void ImageTextUtils::addImageText(vela::ui::Widget* widget, const char* frameName, float dx, float dy)
{
    VL_RETURN_IF(widget == nullptr, , "no widget");
    if (vela::VLSprite* sprite = imageTextSprite(frameName, widget->getSize(), dx, dy)) {
        widget->addNode(sprite);
    }
}
