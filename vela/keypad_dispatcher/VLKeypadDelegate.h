#pragma once

#include "cocoa/VLObject.h"

namespace vela {

// Receiver of the two system keys, back and menu. An implementer must also
// derive from VLObject: a registration retains it through that base.
class VLKeypadDelegate {
public:
    virtual ~VLKeypadDelegate() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// One registration with the keypad dispatcher; keeps its delegate alive.
class VLKeypadHandler : public VLObject {
public:
    ~VLKeypadHandler() override;

    // Autoreleased, or null when the delegate is null or not a VLObject.
    static VLKeypadHandler* handlerWithDelegate(VLKeypadDelegate* delegate);
    virtual bool initWithDelegate(VLKeypadDelegate* delegate);

    VLKeypadDelegate* getDelegate() const { return delegate; }

private:
    VLKeypadDelegate* delegate = nullptr;
    VLObject* delegateObject = nullptr;  // the delegate's retained base
};

}  // namespace vela
