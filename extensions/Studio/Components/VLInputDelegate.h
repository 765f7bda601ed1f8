#pragma once

#include "keypad_dispatcher/VLKeypadDelegate.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "platform/VLAccelerometerDelegate.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"

namespace vela::extension {

// Touch, accelerometer and keypad input for a class that is also a
// VLObject: switching a kind on registers this object with the director's
// dispatcher at once, switching it off removes it. The handlers do nothing;
// derived classes and scripts give them meaning.
//
// Threads: main thread only, like the dispatchers.
class VLInputDelegate : public VLTouchDelegate, public VLAccelerometerDelegate, public VLKeypadDelegate {
public:
    VLInputDelegate() = default;
    // Stops being the accelerometer's delegate, which does not keep it alive.
    ~VLInputDelegate() override;

    // Claims the touch.
    bool vlTouchBegan(VLTouch*, VLEvent*) override { return true; }
    void vlTouchMoved(VLTouch*, VLEvent*) override {}
    void vlTouchEnded(VLTouch*, VLEvent*) override {}
    void vlTouchCancelled(VLTouch*, VLEvent*) override {}
    void vlTouchesBegan(VLSet*, VLEvent*) override {}
    void vlTouchesMoved(VLSet*, VLEvent*) override {}
    void vlTouchesEnded(VLSet*, VLEvent*) override {}
    void vlTouchesCancelled(VLSet*, VLEvent*) override {}
    void didAccelerate(VLAcceleration*) override {}

    virtual bool isTouchEnabled() const { return _touchEnabled; }
    // Mode 0: a standard delegate at priority 0; otherwise a targeted,
    // swallowing one at the touch priority.
    virtual void setTouchEnabled(bool enabled);
    virtual bool isAccelerometerEnabled() const { return _accelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    virtual bool isKeypadEnabled() const { return _keypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);
    // A change re-registers when touches are on.
    virtual void setTouchMode(vlTouchesMode mode);
    virtual vlTouchesMode getTouchMode() const { return _touchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return _touchPriority; }

private:
    void reregisterTouches();

    bool _touchEnabled = false;
    bool _accelerometerEnabled = false;
    bool _keypadEnabled = false;
    int _touchPriority = 0;
    vlTouchesMode _touchMode = kVLTouchesAllAtOnce;
};

}  // namespace vela::extension
