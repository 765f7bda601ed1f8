/*
 * Gives each listened-to widget one relay component, which receives its touch events and passes
 * them to the stored function through ViewCallback. Listening again reuses the relay found by
 * name.
 */
#include "base/TouchRelay.h"

#include "platform/VLCommon.h"

using namespace vela;

void TouchRelay::listen(ui::Widget* widget, VLObject* owner, WidgetTouchListener touched)
{
    VL_RETURN_IF(!widget, , "no widget to listen to");
    if (!touched) {
        // The widget stops pointing at the relay before the relay is removed.
        widget->addTouchEventListener(nullptr, nullptr);
        widget->removeComponent(kName);
        return;
    }
    auto* relay = dynamic_cast<TouchRelay*>(widget->getComponent(kName));
    if (!relay) {
        relay = vlCreate<TouchRelay>();
        relay->setName(kName);
        widget->addComponent(relay);
    }
    relay->listener = {owner, std::move(touched)};
    widget->addTouchEventListener(relay, toucheventselector(TouchRelay::onTouch));
}

void TouchRelay::onTap(ui::Widget* widget, VLObject* owner, std::function<void()> action)
{
    listen(widget, owner, [action = std::move(action)](VLObject*, ui::TouchEventType type) {
        if (type == ui::TOUCH_EVENT_ENDED && action) {
            action();
        }
    });
}

void TouchRelay::onTouch(VLObject* sender, ui::TouchEventType type)
{
    // The sender goes in twice: once to be held during the call, once as the function's argument.
    listener.send(sender, sender, type);
}
