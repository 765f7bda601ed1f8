#pragma once

#include "cocoa/VLObject.h"

namespace vela {

class VLSet;
class VLTouchDelegate;

// One registration with the touch dispatcher: the delegate, kept alive
// through its VLObject base, and its priority (lower is served first).
class VLTouchHandler : public VLObject {
public:
    ~VLTouchHandler() override;

    // False when the delegate is null or not a VLObject.
    virtual bool initWithDelegate(VLTouchDelegate* delegate, int priority);

    VLTouchDelegate* getDelegate() const { return delegate; }
    int getPriority() const { return priority; }
    void setPriority(int value) { priority = value; }

private:
    VLTouchDelegate* delegate = nullptr;
    VLObject* delegateObject = nullptr;  // the delegate's retained base
    int priority = 0;
};

// Receives the whole set of unclaimed touches for every phase.
class VLStandardTouchHandler : public VLTouchHandler {
public:
    // Autoreleased, or null when initialisation fails.
    static VLStandardTouchHandler* handlerWithDelegate(VLTouchDelegate* delegate, int priority);
};

// Receives one touch at a time and follows the touches it claimed until
// they end or are cancelled; a swallowing handler keeps its touches from
// the handlers after it.
class VLTargetedTouchHandler : public VLTouchHandler {
public:
    VLTargetedTouchHandler();
    ~VLTargetedTouchHandler() override;

    // Autoreleased, or null when initialisation fails.
    static VLTargetedTouchHandler* handlerWithDelegate(VLTouchDelegate* delegate, int priority, bool swallowsTouches);
    using VLTouchHandler::initWithDelegate;
    bool initWithDelegate(VLTouchDelegate* delegate, int priority, bool swallow);

    bool isSwallowsTouches() const { return swallowsTouches; }
    void setSwallowsTouches(bool swallow) { swallowsTouches = swallow; }
    VLSet* getClaimedTouches() const { return claimedTouches; }

private:
    bool swallowsTouches = false;
    VLSet* claimedTouches;
};

}  // namespace vela
