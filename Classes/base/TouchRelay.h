#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewCallback.h"
#include "support/component/VLComponent.h"

#include <functional>

// A widget's touch listener in the game: a function, taking the widget and
// the phase, and the object it runs for (its owner, not retained).
using WidgetTouchListener = std::function<void(vela::VLObject* sender, vela::ui::TouchEventType type)>;

// What a widget's touch events call in the game's views and bases: the
// function a view gives, in place of the widget's own target and member.
// The relay is a component of the widget (named kName), so it ends with the
// widget; listening again replaces the function. The widget holds itself
// and the relay for each event, and the relay holds the owner while the
// function runs. Main thread only.
//
//     TouchRelay::listen(item, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) { ... });
//     TouchRelay::onTap(button, this, [this] { close(); });
class TouchRelay : public vela::VLComponent {
public:
    static constexpr const char* kName = "TouchRelay";

    // The widget's events go to the listener; an empty one takes the widget's listener off.
    static void listen(vela::ui::Widget* widget, vela::VLObject* owner, WidgetTouchListener listener);
    // The action runs when a touch that began on the widget ends on it.
    static void onTap(vela::ui::Widget* widget, vela::VLObject* owner, std::function<void()> action);

private:
    void onTouch(vela::VLObject* sender, vela::ui::TouchEventType type);

    ViewCallback<void(vela::VLObject*, vela::ui::TouchEventType)> listener;
};
