#pragma once

#include "actions/VLActionInterval.h"
#include "math/VLEaseCurves.h"

namespace vela {

// Eases: an ease wraps one interval action, lasts as long as it and is run
// in its place, and passes f(t) instead of its own linear progress t to the
// inner action's update, so a move can accelerate, overshoot, spring or
// bounce without knowing it. The curves f are VLEaseCurves, which the
// armatures' tweens play too. The inner action is driven through update
// only; the ease ends on its own elapsed time.
//
// A copy of the base ease keeps the tag; copies of the derived eases do not
// (their tag is kVLActionTagInvalid), which callers that search copies by
// tag rely on.
//
//     node->runAction(VLEaseBounceOut::create(VLMoveTo::create(0.6f, ground)));
class VLActionEase : public VLActionInterval {
public:
    ~VLActionEase() override;

    // Autoreleased; null for a null inner action, so the reverse of an ease
    // whose inner action has no reverse is null too.
    static VLActionEase* create(VLActionInterval* action);
    bool initWithAction(VLActionInterval* action);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    void update(float t) override;
    VLActionInterval* reverse() override;

    virtual VLActionInterval* getInnerAction();

protected:
    VLActionInterval* innerAction = nullptr;
};

// The base of the power eases; passes t through.
class VLEaseRateAction : public VLActionEase {
public:
    static VLEaseRateAction* create(VLActionInterval* action, float rate);
    bool initWithAction(VLActionInterval* action, float rate);

    VLObject* copyWithZone(VLZone* zone) override;
    // Rate 1 / rate.
    VLActionInterval* reverse() override;

    float getRate() const { return rate; }
    void setRate(float value) { rate = value; }

protected:
    float rate = 0;
};

// t to the power rate.
class VLEaseIn : public VLEaseRateAction {
public:
    static VLEaseIn* create(VLActionInterval* action, float rate);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

// t to the power 1 / rate; a rate of 0 passes t through.
class VLEaseOut : public VLEaseRateAction {
public:
    static VLEaseOut* create(VLActionInterval* action, float rate);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

// Accelerates through the first half, decelerates through the second.
class VLEaseInOut : public VLEaseRateAction {
public:
    static VLEaseInOut* create(VLActionInterval* action, float rate);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    // Same rate.
    VLActionInterval* reverse() override;
};

// Ends at 0.999, not 1.
class VLEaseExponentialIn : public VLActionEase {
public:
    static VLEaseExponentialIn* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseExponentialOut : public VLActionEase {
public:
    static VLEaseExponentialOut* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseExponentialInOut : public VLActionEase {
public:
    static VLEaseExponentialInOut* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseSineIn : public VLActionEase {
public:
    static VLEaseSineIn* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseSineOut : public VLActionEase {
public:
    static VLEaseSineOut* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseSineInOut : public VLActionEase {
public:
    static VLEaseSineInOut* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

// The base of the springing eases; passes t through and has no reverse.
// A period of 0 is refused by the In and Out curves (they pass t through)
// and replaced by 0.45 in the InOut curve.
class VLEaseElastic : public VLActionEase {
public:
    static VLEaseElastic* create(VLActionInterval* action, float period = VLEaseCurves::kElasticPeriod);
    bool initWithAction(VLActionInterval* action, float period = VLEaseCurves::kElasticPeriod);

    VLObject* copyWithZone(VLZone* zone) override;
    VLActionInterval* reverse() override;

    float getPeriod() const { return period; }
    void setPeriod(float value) { period = value; }

protected:
    float period = VLEaseCurves::kElasticPeriod;
};

class VLEaseElasticIn : public VLEaseElastic {
public:
    static VLEaseElasticIn* create(VLActionInterval* action, float period = VLEaseCurves::kElasticPeriod);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseElasticOut : public VLEaseElastic {
public:
    static VLEaseElasticOut* create(VLActionInterval* action, float period = VLEaseCurves::kElasticPeriod);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseElasticInOut : public VLEaseElastic {
public:
    static VLEaseElasticInOut* create(VLActionInterval* action, float period = VLEaseCurves::kElasticPeriod);
    VLObject* copyWithZone(VLZone* zone) override;
    // Stores 0.45 as the period the first time it finds 0 there.
    void update(float t) override;
    VLActionInterval* reverse() override;
};

// The base of the bouncing eases; passes t through.
class VLEaseBounce : public VLActionEase {
public:
    static VLEaseBounce* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    VLActionInterval* reverse() override;

    // VLEaseCurves::bounceTime.
    float bounceTime(float t);
};

class VLEaseBounceIn : public VLEaseBounce {
public:
    static VLEaseBounceIn* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseBounceOut : public VLEaseBounce {
public:
    static VLEaseBounceOut* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseBounceInOut : public VLEaseBounce {
public:
    static VLEaseBounceInOut* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

// Pulls back below 0 before moving on.
class VLEaseBackIn : public VLActionEase {
public:
    static VLEaseBackIn* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

// Overshoots 1 before settling.
class VLEaseBackOut : public VLActionEase {
public:
    static VLEaseBackOut* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

class VLEaseBackInOut : public VLActionEase {
public:
    static VLEaseBackInOut* create(VLActionInterval* action);
    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    VLActionInterval* reverse() override;
};

}  // namespace vela
