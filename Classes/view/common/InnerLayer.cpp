/*
 * Builds a dimmed modal layer that can be centred on tall screens and closes on an outside tap.
 * The content rectangle set by the owner is moved with the layer, then read by both touch
 * handlers.
 */
#include "view/common/InnerLayer.h"

#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "touch_dispatcher/VLTouch.h"

using namespace vela;

bool InnerLayer::init()
{
    if (!ui::TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    dim = VLLayerColor::create(vlc4(0, 0, 0, 136), visible.width, visible.height);
    addChild(dim, -1);
    return true;
}

void InnerLayer::onEnter()
{
    ui::TouchGroup::onEnter();
    setTouchEnabled(true);
}

void InnerLayer::onExit()
{
    ui::TouchGroup::onExit();
    setTouchEnabled(false);
}

float InnerLayer::centringOffset(float visibleHeight)
{
    return visibleHeight >= kDesignHeight ? (visibleHeight - kDesignHeight) / 2 : 0;
}

void InnerLayer::setLayerPositionInCenter()
{
    const float offset = centringOffset(VLDirector::sharedDirector()->getVisibleSize().height);
    setPosition(VLPoint(0, offset));
    dim->setPosition(VLPoint(0, -offset));
    // The rectangle is in world coordinates, so it follows the layer: at height 800 the offset is
    // 40. This adds to the old origin, so centre once per rectangle set.
    innerRect.origin.y += offset;
}

bool InnerLayer::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    if (ui::TouchGroup::vlTouchBegan(touch, event)) {
        beganOutside = !innerRect.containsPoint(touch->getLocation());
    }
    return true;
}

void InnerLayer::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    // A widget's handler may remove this layer during the base call; the members are still read
    // afterwards.
    VLKeepAlive alive(this);
    ui::TouchGroup::vlTouchEnded(touch, event);
    if (beganOutside && !innerRect.containsPoint(touch->getLocation()) && getParent()) {
        removeFromParent();
    }
}
