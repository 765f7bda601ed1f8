#pragma once

#include "GUI/VLControlExtension/VLInvocation.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <map>

namespace vela {
class VLArray;
class VLDictionary;
class VLTouch;
}  // namespace vela

namespace vela::extension {

// The events a control reports, one bit each (bits 0 to 8).
enum {
    VLControlEventTouchDown = 1 << 0,
    VLControlEventTouchDragInside = 1 << 1,
    VLControlEventTouchDragOutside = 1 << 2,
    VLControlEventTouchDragEnter = 1 << 3,
    VLControlEventTouchDragExit = 1 << 4,
    VLControlEventTouchUpInside = 1 << 5,
    VLControlEventTouchUpOutside = 1 << 6,
    VLControlEventTouchCancel = 1 << 7,
    VLControlEventValueChanged = 1 << 8,
};
typedef unsigned int VLControlEvent;
constexpr int kControlEventTotalNumber = 9;

enum {
    VLControlStateNormal = 1 << 0,
    VLControlStateHighlighted = 1 << 1,
    VLControlStateDisabled = 1 << 2,
    VLControlStateSelected = 1 << 3,
};
typedef unsigned int VLControlState;

// The base of the interactive controls: a colour layer that claims single
// touches (priority 1, swallowing) once a subclass enables touches, keeps
// a control state and reports what the user did as control events, first
// to the target-action pairs of the event, in the order they were added,
// then to the script handler stored under the sent mask. Main thread only.
class VLControl : public VLLayerRGBA {
public:
    VLControl() = default;
    ~VLControl() override;

    static VLControl* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override { return opacityModifiesRGB; }

    virtual VLControlState getState() { return state; }
    // Enabled puts the state to normal, disabled to disabled.
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() { return enabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() { return selected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() { return highlighted; }
    // Rebuilds the look from the state; nothing in the base.
    virtual void needsLayout() {}
    // For each set bit, ascending: the bit's target-action pairs, then the
    // script handlers registered for a set holding the bit. A handler may add or remove pairs
    // (a pair removed meanwhile is not called, one added waits for the next
    // send) or drop the last outside reference to the control meanwhile.
    virtual void sendActionsForControlEvents(VLControlEvent controlEvents);
    // Callbacks may remove or release their sender or target: send them as vela/cocoa/VLKeepAlive.h says.
    virtual void addTargetWithActionForControlEvents(VLObject* target, SEL_VLControlHandler action,
                                                     VLControlEvent controlEvents);
    virtual void removeTargetWithActionForControlEvents(VLObject* target, SEL_VLControlHandler action,
                                                        VLControlEvent controlEvents);
    // The touch in the control's own node space.
    virtual VLPoint getTouchLocation(VLTouch* touch);
    // The touch lies in the bounding box (edges included).
    virtual bool isTouchInside(VLTouch* touch);

    // False as soon as one ancestor is hidden; the control's own visibility does not count.
    bool hasVisibleParents();

    void addHandleOfControlEvent(int handler, VLControlEvent controlEvent);
    void removeHandleOfControlEvent(VLControlEvent controlEvent);
    // The id stored under exactly that key, or -1.
    int getHandleOfControlEvent(VLControlEvent controlEvent);

protected:
    void addTargetWithActionForControlEvent(VLObject* target, SEL_VLControlHandler action, VLControlEvent controlEvent);
    // Null target and action empty the list; otherwise null matches any.
    void removeTargetWithActionForControlEvent(VLObject* target, SEL_VLControlHandler action,
                                               VLControlEvent controlEvent);
    // The event's list, made on first use; never null.
    VLArray* dispatchListforControlEvent(VLControlEvent controlEvent);

    bool opacityModifiesRGB = false;
    VLControlState state = VLControlStateNormal;
    bool enabled = false;
    bool selected = false;
    bool highlighted = false;

private:
    void sendToScript(VLControlEvent bit);

    VLDictionary* dispatchTable = nullptr;
    std::map<int, int> mapHandleOfControlEvent;
};

}  // namespace vela::extension
