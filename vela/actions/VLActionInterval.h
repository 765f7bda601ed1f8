#pragma once

#include "actions/VLAction.h"

namespace vela {

// An action that lasts a fixed time. step() turns frame times into the
// progress t from 0 to 1 and hands it to update(t); subclasses only say what
// t means for the node.
//
// The first step after a start discards its delta time and shows t = 0;
// from the second on the delta times add up, and the step at which they
// reach the duration shows t = 1 and ends the action. A duration of 0 is
// stored as the float epsilon, so such an action shows t = 0 in its first
// frame and t = 1 in its second.
//
//     node->runAction(VLMoveBy::create(0.5f, vlp(100, 0)));
class VLActionInterval : public VLFiniteTimeAction {
public:
    // Autoreleased; changes nothing for its duration.
    static VLActionInterval* create(float duration);
    // 0 becomes the float epsilon.
    bool initWithDuration(float seconds);

    // Seconds since the start, counted from the second step on.
    float getElapsed() const { return elapsed; }

    VLObject* copyWithZone(VLZone* zone) override;
    bool isDone() override;
    void startWithTarget(VLNode* node) override;
    void step(float dt) override;
    VLActionInterval* reverse() override;

    // For the amplitude effects; the base keeps no rate.
    virtual void setAmplitudeRate(float rate);
    virtual float getAmplitudeRate();

protected:
    float elapsed = 0;
    bool firstTick = true;
};

// Waits for its duration.
class VLDelayTime : public VLActionInterval {
public:
    static VLDelayTime* create(float duration);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLDelayTime* reverse() override;
};

}  // namespace vela
