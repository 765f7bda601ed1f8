#include "utils/ImageTextUtils.h"

#include "base_nodes/VLNode.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

void ImageTextUtils::loadImageTextConfig()
{
    vela::VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ImageText.plist", "ImageText.png");
}

void ImageTextUtils::addImageText(vela::VLNode* node, const char* frameName, float dx, float dy)
{
    VL_RETURN_IF(node == nullptr || frameName == nullptr, , "no node or frame name");
    vela::VLSpriteFrame* frame = vela::VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    VL_RETURN_IF(frame == nullptr, , "no image text %s", frameName);
    vela::VLSprite* sprite = vela::VLSprite::createWithSpriteFrame(frame);
    const vela::VLSize& size = node->getContentSize();
    sprite->setPosition(vela::VLPoint(size.width / 2 + dx, size.height / 2 + dy));
    node->addChild(sprite);
}
