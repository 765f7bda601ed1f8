#pragma once

#include "actions/VLActionInterval.h"

namespace vela {

// Moves a progress timer's percentage to a target. It starts from the
// timer's percentage, except that a full timer (exactly 100) starts from 0,
// so that a timer left full by a previous run fills again. On any other
// node the action logs at its start and only takes its time.
//
//     timer->runAction(VLProgressTo::create(2, 100));
class VLProgressTo : public VLActionInterval {
public:
    // Autoreleased in any case.
    static VLProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;

private:
    float to = 0;
    float from = 0;  // set at start
};

// Moves a progress timer's percentage from one value to another; on any
// other node it logs at its start and only takes its time.
//
//     timer->runAction(VLProgressFromTo::create(0.5f, 100, 0));
class VLProgressFromTo : public VLActionInterval {
public:
    // Autoreleased in any case.
    static VLProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void update(float t) override;
    // From `to` back to `from`.
    VLActionInterval* reverse() override;

private:
    float to = 0;
    float from = 0;
};

}  // namespace vela
