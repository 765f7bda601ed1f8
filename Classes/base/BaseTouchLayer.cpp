/*
 * Claims every touch it is offered, passes its phases to the listener, and works out whether a
 * finished tap lay wholly outside a given frame. The start of the touch is judged in vlTouchBegan
 * and kept in tapBeganInside until vlTouchEnded compares it with the end.
 */
#include "base/BaseTouchLayer.h"

#include "touch_dispatcher/VLTouch.h"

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
    // Priority and mode are in place before touches are switched on.
    setTouchPriority(touchPriority);
    setTouchMode(kVLTouchesOneByOne);
    setTouchEnabled(true);
    addTouchEventListener(nullptr, nullptr);
    return true;
}

void BaseTouchLayer::addTouchEventListener(VLObject* owner, WidgetTouchListener touched)
{
    listener = {owner, std::move(touched)};
}

void BaseTouchLayer::tell(ui::TouchEventType type)
{
    listener.send(this, this, type);
}

void BaseTouchLayer::closeOnTapOutside(const VLRect& frame, std::function<void()> onOutside)
{
    outsideFrame = frame;
    onOutsideTap = std::move(onOutside);
}

bool BaseTouchLayer::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    // Noted for each touch, even with no outside handler set, and before the listener runs.
    tapBeganInside = outsideFrame.containsPoint(touch->getLocation());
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
    VLOwned<BaseTouchLayer> keep = vlRetained(this);  // the listener or the handler may remove the panel
    VLLayer::vlTouchEnded(touch, event);
    tell(ui::TOUCH_EVENT_ENDED);
    // Both ends must be outside: a drag from the panel to the space beside it, or the other way
    // round, does not count. The listener has heard the end by now, so it runs before the outside
    // handler.
    const bool outside = !tapBeganInside && !outsideFrame.containsPoint(touch->getLocation());
    tapBeganInside = false;
    if (outside && onOutsideTap) {
        onOutsideTap();
    }
}

void BaseTouchLayer::vlTouchCancelled(VLTouch* touch, VLEvent* event)
{
    VLLayer::vlTouchCancelled(touch, event);
    // A cancelled touch never runs the outside handler; the next began overwrites tapBeganInside.
    tell(ui::TOUCH_EVENT_CANCELED);
}
