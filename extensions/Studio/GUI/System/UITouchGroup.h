#pragma once

#include "layers_scenes_transitions_nodes/VLLayer.h"

namespace vela {
class VLArray;
}

namespace vela::ui {

class Widget;

// The layer that hosts a widget tree and feeds it the engine's targeted
// touches: a touch goes to the deepest widget of the topmost branch whose
// hit test passes; its moves, end or cancel go to the widgets that claimed
// it. Only a touch that hits a widget is claimed, so a touch on nothing
// passes to the delegates below. Main thread only.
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
    Widget* getRootWidget() { return _rootWidget; }
    Widget* getWidgetByTag(int tag);
    Widget* getWidgetByName(const char* name);

    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;
    void vlTouchCancelled(VLTouch* touch, VLEvent* event) override;

    bool checkEventWidget(VLTouch* touch, VLEvent* event);
    bool checkTouchEvent(Widget* widget, VLTouch* touch, VLEvent* event);

protected:
    Widget* _rootWidget = nullptr;
    VLArray* _selectedWidgets = nullptr;
};

}  // namespace vela::ui
