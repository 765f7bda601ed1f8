#pragma once

#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <map>

namespace vela::ui {

class Widget;

// The layer that hosts a widget tree and feeds it the engine's targeted
// touches: a touch goes to the deepest widget of the topmost branch whose
// hit test passes; its moves, end or cancel go to the widget that claimed
// that touch (by touch id), so fingers on two widgets stay apart. Only a
// touch that hits a widget is claimed, so a touch on nothing passes to the
// delegates below. Main thread only.
class TouchGroup : public VLLayer {
public:
    TouchGroup() = default;
    ~TouchGroup() override;

    static TouchGroup* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    virtual void clear();
    Widget* getRootWidget() { return rootWidget; }
    Widget* getWidgetByTag(int tag);
    Widget* getWidgetByName(const char* name);

    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;
    void vlTouchCancelled(VLTouch* touch, VLEvent* event) override;

    bool checkEventWidget(VLTouch* touch, VLEvent* event);
    bool checkTouchEvent(Widget* widget, VLTouch* touch, VLEvent* event);

protected:
    // The claimed widget (retained) of the touch, taken out of the claims; null when it has none.
    Widget* takeClaim(VLTouch* touch);

    Widget* rootWidget = nullptr;
    // Touch id -> the widget it claimed (retained).
    std::map<int, Widget*> selectedWidgets;
};

}  // namespace vela::ui
