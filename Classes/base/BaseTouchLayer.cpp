#include "base/BaseTouchLayer.h"

using namespace vela;

namespace {

// The layer create() makes: no more than the base, under a name of its own.
class PlainTouchLayer : public BaseTouchLayer {
public:
    const char* viewName() const override { return "PlainTouchLayer"; }
};

}  // namespace

BaseTouchLayer* BaseTouchLayer::create(int touchPriority)
{
    return vlCreate<PlainTouchLayer>(touchPriority);
}

bool BaseTouchLayer::init(int touchPriority)
{
    if (!VLLayer::init()) {
        return false;
    }
    setTouchPriority(touchPriority);
    setTouchMode(kVLTouchesOneByOne);
    setTouchEnabled(true);
    addTouchEventListener(nullptr, nullptr);
    return true;
}

void BaseTouchLayer::addTouchEventListener(VLObject* target, ui::SEL_TouchEvent member)
{
    listenerTarget = target;
    listener = member;
}

void BaseTouchLayer::tell(ui::TouchEventType type)
{
    if (listenerTarget && listener) {
        (listenerTarget->*listener)(this, type);
    }
}

bool BaseTouchLayer::vlTouchBegan(VLTouch*, VLEvent*)
{
    tell(ui::TOUCH_EVENT_BEGAN);
    return true;
}

void BaseTouchLayer::vlTouchMoved(VLTouch* touch, VLEvent* event)
{
    VLLayer::vlTouchMoved(touch, event);
    tell(ui::TOUCH_EVENT_MOVED);
}

void BaseTouchLayer::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    VLLayer::vlTouchEnded(touch, event);
    tell(ui::TOUCH_EVENT_ENDED);
}

void BaseTouchLayer::vlTouchCancelled(VLTouch* touch, VLEvent* event)
{
    VLLayer::vlTouchCancelled(touch, event);
    tell(ui::TOUCH_EVENT_CANCELED);
}
