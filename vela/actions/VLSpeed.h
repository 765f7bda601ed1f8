#pragma once

#include "actions/VLAction.h"

namespace vela {

class VLActionInterval;

// Runs an interval action faster or slower: every delta time is multiplied
// by the speed before the inner action sees it. A new speed applies from
// the next step.
//
//     node->runAction(VLSpeed::create(VLRotateBy::create(2, 360), 0.5f));
class VLSpeed : public VLAction {
public:
    ~VLSpeed() override;

    // Autoreleased; retains the action.
    static VLSpeed* create(VLActionInterval* action, float speed);
    bool initWithAction(VLActionInterval* action, float speed);

    VLObject* copyWithZone(VLZone* zone) override;
    bool isDone() override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    void step(float dt) override;
    // The inner action's reverse at the same speed.
    virtual VLSpeed* reverse();

    float getSpeed() const { return speed; }
    void setSpeed(float value) { speed = value; }

private:
    float speed = 0;
    VLActionInterval* innerAction = nullptr;
};

}  // namespace vela
