#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseView.h"
#include "base/TouchRelay.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <functional>

// The modal base of the pop-up panels and blockers: a layer that claims and
// swallows every touch offered at its priority, wherever it lands, so that
// no handler asked later sees it, and hands each phase to one listener as a
// widget touch event (0 began, 1 moved, 2 ended, 3 cancelled; no hit test,
// so an end anywhere is an end). The listener's owner is not retained
// (the layer holds it and itself while the listener runs): a panel that
// listens to itself or to a child relies on the layer not outliving it. Derived panels name themselves (viewName) and
// call init with their priority from their own init; create() makes a plain layer. Main thread only.
//
//     BaseTouchLayer* layer = BaseTouchLayer::create(ViewDepths::kPopup.touchPriority);
//     layer->addTouchEventListener(panel, [panel](vela::VLObject*, vela::ui::TouchEventType type) { ... });
class BaseTouchLayer : public BaseView<vela::VLLayer> {
public:
    // A plain touch layer ("PlainTouchLayer").
    static BaseTouchLayer* create(int touchPriority);

    using VLLayer::init;
    virtual bool init(int touchPriority);

    // Replaces the listener; an empty one stops the forwarding.
    void addTouchEventListener(vela::VLObject* owner, WidgetTouchListener listener);

    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchMoved(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchCancelled(vela::VLTouch* touch, vela::VLEvent* event) override;

    // After each tap that begins and ends outside `frame` (world space),
    // `onOutside` runs: the panels that close on a tap beside them.
    void closeOnTapOutside(const vela::VLRect& frame, std::function<void()> onOutside);

private:
    void tell(vela::ui::TouchEventType type);

    vela::VLRect outsideFrame;
    std::function<void()> onOutsideTap;
    bool tapBeganInside = false;

    ViewCallback<void(vela::VLObject*, vela::ui::TouchEventType)> listener;
};
