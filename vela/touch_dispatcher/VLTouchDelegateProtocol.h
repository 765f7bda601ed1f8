#pragma once

namespace vela {

class VLSet;
class VLTouch;
// Opaque platform event, passed through unchanged (the GL view passes null).
class VLEvent;

// A receiver of touches. Targeted registrations get one touch at a time
// and claim it by answering true to vlTouchBegan; standard registrations
// get the set of unclaimed touches for every phase. An implementer must
// also derive from VLObject: a registration retains it through that base.
// While setTouchEnabled2(false) is in force the dispatcher skips every
// registration of the delegate without dropping it.
class VLTouchDelegate {
public:
    virtual ~VLTouchDelegate() = default;

    virtual bool vlTouchBegan(VLTouch*, VLEvent*) { return false; }
    virtual void vlTouchMoved(VLTouch*, VLEvent*) {}
    virtual void vlTouchEnded(VLTouch*, VLEvent*) {}
    virtual void vlTouchCancelled(VLTouch*, VLEvent*) {}

    virtual void vlTouchesBegan(VLSet*, VLEvent*) {}
    virtual void vlTouchesMoved(VLSet*, VLEvent*) {}
    virtual void vlTouchesEnded(VLSet*, VLEvent*) {}
    virtual void vlTouchesCancelled(VLSet*, VLEvent*) {}

    void setTouchEnabled2(bool enabled) { touchEnabled2 = enabled; }
    bool isTouchEnabled2() const { return touchEnabled2; }

private:
    bool touchEnabled2 = true;
};

}  // namespace vela
