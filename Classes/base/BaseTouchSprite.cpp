/*
 * Turns the dispatcher's touches into listener events for one sprite. Entering the scene registers
 * the sprite and leaving it unregisters it. In between, vlTouchBegan decides whether the touch is
 * claimed, and each move refreshes movedOut, which decides how the end is reported.
 */
#include "base/BaseTouchSprite.h"

#include "VLDirector.h"
#include "platform/VLTime.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <cstdlib>

using namespace vela;

namespace {

int lastTouchTime = 0;
constexpr int kDoubleTouchMillis = 250;

}  // namespace

int millisecondNow()
{
    vl_timeval now{};
    // Only the low 32 bits are kept: 5,000,000 seconds make 5,000,000,000 ms, which comes out as
    // 705,032,704.
    VLTime::gettimeofdayVela(&now, nullptr);
    // Wraps around: unsigned arithmetic keeps that defined.
    return static_cast<int>(static_cast<uint32_t>(now.tv_sec) * 1000u + static_cast<uint32_t>(now.tv_usec / 1000));
}

bool isDoubleTouch()
{
    const int now = millisecondNow();
    // Taken in 64 bits, because two readings on either side of the wrap can differ by more than an
    // int holds.
    const int64_t since = static_cast<int64_t>(now) - lastTouchTime;
    if (std::llabs(since) >= kDoubleTouchMillis) {
        lastTouchTime = millisecondNow();
        return false;
    }
    // Forgets the pair: after touches at 1000 and 1200 ms, one at 1300 is measured from 0 and
    // counts as a first touch again.
    lastTouchTime = 0;
    return true;
}

BaseTouchSprite* BaseTouchSprite::createWithFile(const char* file, VLObject* owner, VLTouchListener listener,
                                                 int priority)
{
    return vlCreate<BaseTouchSprite>(file, owner, std::move(listener), priority);
}

bool BaseTouchSprite::init(const char* file, VLObject* owner, VLTouchListener touched, int priority)
{
    if (!initWithFile(file)) {
        return false;
    }
    addTouchEventListener(owner, std::move(touched));
    touchPriority = priority;
    return true;
}

void BaseTouchSprite::addTouchEventListener(VLObject* owner, VLTouchListener touched)
{
    listener = {owner, std::move(touched)};
}

void BaseTouchSprite::onEnter()
{
    VLSprite::onEnter();
    // The priority is read here, so it has to be set before the sprite enters the scene.
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority, true);
}

void BaseTouchSprite::onExit()
{
    VLDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    VLSprite::onExit();
}

bool BaseTouchSprite::hitTest(VLTouch* touch)
{
    VLNode* parent = getParent();
    if (!parent) {
        return false;
    }
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the sprite's own.
    return boundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

void BaseTouchSprite::tell(VLTouchEventType type)
{
    listener.send(this, this, type);
}

bool BaseTouchSprite::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    const bool hit = hitTest(touch);
    // A miss is not claimed, so it leaves the gesture state alone and does not count towards a
    // double touch.
    if (hit) {
        doubleTouch = isDoubleTouch();
        movedOut = false;
    }
    tell(VL_TOUCH_EVENT_BEGAN);
    return hit;
}

void BaseTouchSprite::vlTouchMoved(VLTouch* touch, VLEvent*)
{
    // Follows the latest move, so a finger that slides off and comes back still ends as ended.
    movedOut = !hitTest(touch);
    tell(VL_TOUCH_EVENT_MOVED);
}

void BaseTouchSprite::vlTouchEnded(VLTouch*, VLEvent*)
{
    // Goes by the last move; the end's own position is not tested.
    if (movedOut) {
        movedOut = false;
        tell(VL_TOUCH_EVENT_CANCELLED);
        return;
    }
    tell(VL_TOUCH_EVENT_ENDED);
}

void BaseTouchSprite::vlTouchCancelled(VLTouch*, VLEvent*)
{
    movedOut = false;
    tell(VL_TOUCH_EVENT_CANCELLED);
}
