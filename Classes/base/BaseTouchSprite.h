#pragma once

#include "base/ViewCallback.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"

// The phases a touch sprite reports: 0 began, 1 moved, 2 ended, 3 cancelled.
enum VLTouchEventType {
    VL_TOUCH_EVENT_BEGAN = 0,
    VL_TOUCH_EVENT_MOVED = 1,
    VL_TOUCH_EVENT_ENDED = 2,
    VL_TOUCH_EVENT_CANCELLED = 3,
};

// A touch sprite's listener, taking the sprite and the phase.
using VLTouchListener = std::function<void(vela::VLObject* sender, VLTouchEventType type)>;

// The wall clock in milliseconds, wrapping in 32 bits: only differences of nearby readings mean anything.
int millisecondNow();
// True for the second of two calls less than 250 ms apart; a third right
// after starts a new count. One clock for all touch sprites.
bool isDoubleTouch();

// A sprite that takes its own touches: while it is in the running scene it
// is a targeted delegate of the touch dispatcher at its own priority,
// claiming (and swallowing) the touches that begin on its bounding box.
// The listener hears a began for every touch offered to it, hit or not;
// moves of a claimed touch; and its end as ended (2), or as cancelled (3)
// when the touch was last outside the sprite. Every gesture starts with the
// touch inside, however the one before ended. The listener's owner is not
// retained; the sprite holds itself and the owner while the listener runs.
// Main thread only.
class BaseTouchSprite : public vela::VLSprite, public vela::VLTouchDelegate {
public:
    static BaseTouchSprite* createWithFile(const char* file, vela::VLObject* owner, VLTouchListener listener,
                                           int touchPriority);

    using VLSprite::init;
    virtual bool init(const char* file, vela::VLObject* owner, VLTouchListener listener, int touchPriority);
    void addTouchEventListener(vela::VLObject* owner, VLTouchListener listener);

    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchMoved(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchCancelled(vela::VLTouch* touch, vela::VLEvent* event) override;

    // Whether the touch lies on the bounding box (the border counts); false without a parent.
    bool hitTest(vela::VLTouch* touch);
    bool isMovedOut() const { return movedOut; }

protected:
    void tell(VLTouchEventType type);

private:
    bool doubleTouch = false;
    ViewCallback<void(vela::VLObject*, VLTouchEventType)> listener;
    int touchPriority = 0;
    bool movedOut = false;
};
