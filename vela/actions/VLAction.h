#pragma once

#include "cocoa/VLObject.h"

namespace vela {

class VLNode;

// The tag of an action nobody labelled.
constexpr int kVLActionTagInvalid = -1;

// The root of all actions: something that changes a node over time.
//
// The action manager starts an action on its target (startWithTarget),
// steps it once per frame with the frame's delta time, asks isDone after
// each step and calls stop once when it answers true. Time-based subclasses
// turn step into update(t) with t the progress from 0 to 1; containers call
// update on their inner actions directly. The base action does nothing and
// is done at once.
class VLAction : public VLObject {
public:
    VLAction();

    // Copies the tag only; a copy is never started.
    VLObject* copyWithZone(VLZone* zone) override;

    virtual bool isDone();
    // Subclasses call this first, then capture their start values.
    virtual void startWithTarget(VLNode* node);
    // Subclasses clean up, then call this.
    virtual void stop();
    virtual void step(float dt);
    void update(float time) override;

    VLNode* getTarget() const { return target; }
    void setTarget(VLNode* node) { target = node; }
    // The node the action was last started on; kept after stop.
    VLNode* getOriginalTarget() const { return originalTarget; }
    void setOriginalTarget(VLNode* node) { originalTarget = node; }
    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }

protected:
    VLNode* originalTarget = nullptr;  // not retained
    VLNode* target = nullptr;          // not retained; null outside a run
    int tag = kVLActionTagInvalid;
};

// An action with a duration, which may have an opposite.
class VLFiniteTimeAction : public VLAction {
public:
    float getDuration() const { return duration; }
    void setDuration(float seconds) { duration = seconds; }

    // A new autoreleased action playing the opposite change; null when none exists.
    virtual VLFiniteTimeAction* reverse();

protected:
    float duration = 0;  // seconds
};

// The copy object of a copyWithZone: the one a subclass put in the zone, or
// a new T.
template <typename T>
T* vlCopyObjectOrNew(VLZone* zone)
{
    return (zone && zone->copyObject) ? static_cast<T*>(zone->copyObject) : new T();
}

// The copy protocol of the actions: takes the copy object as above and lets
// Parent's copyWithZone fill in its fields (down to the tag) before the
// caller sets T's own, usually through T's initialiser.
//     VLMoveBy* copy = vlCopyAction<VLMoveBy, VLActionInterval>(this, zone);
//     copy->initWithDuration(duration, positionDelta);
template <typename T, typename Parent>
T* vlCopyAction(T* self, VLZone* zone)
{
    T* copy = vlCopyObjectOrNew<T>(zone);
    VLZone own(copy);
    self->Parent::copyWithZone(&own);
    return copy;
}

// The action a create() made, autoreleased for the caller to retain.
template <typename T>
T* vlAutoreleased(T* action)
{
    action->autorelease();
    return action;
}

// Copies an inner action for a container's copy: autoreleased, so that the
// container's initialiser holds the only reference.
template <typename T>
T* vlAutoreleasedCopy(T* action)
{
    return static_cast<T*>(action->copy()->autorelease());
}

}  // namespace vela
