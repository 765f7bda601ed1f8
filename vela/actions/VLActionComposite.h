#pragma once

#include "actions/VLActionInterval.h"

#include <cstdarg>

namespace vela {

class VLArray;

// Actions that compose other actions in time. Inner actions are retained,
// and started, updated and stopped by their container (never stepped by the
// manager). Sequences and spawns hold exactly two actions; the list forms
// nest pairs to the left, (((a, b), c), d), and a single action is paired
// with a filler of zero length.
//
//     node->runAction(VLSequence::create(VLMoveBy::create(1, vlp(0, 50)), VLHide::create(), nullptr));

// One action, then the other. The first takes the share `split` of the
// sequence's progress; a frame that jumps past the split still gives the
// first action update(1) and stop before the second starts.
class VLSequence : public VLActionInterval {
public:
    ~VLSequence() override;

    static VLSequence* createWithTwoActions(VLFiniteTimeAction* first, VLFiniteTimeAction* second);
    // A list ending with null; a null first action gives null.
    static VLSequence* create(VLFiniteTimeAction* first, ...);
    static VLSequence* createWithVariableList(VLFiniteTimeAction* first, va_list rest);
    // Of VLFiniteTimeActions; an empty array gives null.
    static VLSequence* create(VLArray* actions);
    bool initWithTwoActions(VLFiniteTimeAction* first, VLFiniteTimeAction* second);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    void update(float t) override;
    VLActionInterval* reverse() override;

private:
    VLFiniteTimeAction* actions[2] = {nullptr, nullptr};
    float split = 0;
    int last = -1;  // index of the action that ran last, -1 for none yet
};

// Both actions at once; the shorter one is padded with a delay, so the
// spawn lasts as long as the longer.
class VLSpawn : public VLActionInterval {
public:
    ~VLSpawn() override;

    static VLSpawn* createWithTwoActions(VLFiniteTimeAction* one, VLFiniteTimeAction* two);
    static VLSpawn* create(VLFiniteTimeAction* first, ...);
    static VLSpawn* createWithVariableList(VLFiniteTimeAction* first, va_list rest);
    static VLSpawn* create(VLArray* actions);
    bool initWithTwoActions(VLFiniteTimeAction* one, VLFiniteTimeAction* two);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    void update(float t) override;
    VLActionInterval* reverse() override;

private:
    VLFiniteTimeAction* one = nullptr;
    VLFiniteTimeAction* two = nullptr;
};

// An action `times` times in a row. An instant action is run one time less
// than asked (none for a count of 0 or 1): its first crossing comes only
// with the second frame, which runs the remaining count at once.
class VLRepeat : public VLActionInterval {
public:
    ~VLRepeat() override;

    static VLRepeat* create(VLFiniteTimeAction* action, unsigned int times);
    bool initWithAction(VLFiniteTimeAction* action, unsigned int times);

    VLObject* copyWithZone(VLZone* zone) override;
    bool isDone() override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    // t is the repeat's own progress.
    void update(float t) override;
    VLActionInterval* reverse() override;

private:
    // The count given at creation, which copies and reverses are made with.
    unsigned int requestedTimes() const;

    unsigned int times = 0;
    unsigned int total = 0;  // repetitions completed
    float nextDt = 0;        // progress at which the current repetition ends
    bool actionInstant = false;
    VLFiniteTimeAction* innerAction = nullptr;
};

// An action over and over until removed. At most one repetition ends per
// frame, and the time past its end carries into the next one.
class VLRepeatForever : public VLActionInterval {
public:
    ~VLRepeatForever() override;

    static VLRepeatForever* create(VLActionInterval* action);
    bool initWithAction(VLActionInterval* action);

    VLObject* copyWithZone(VLZone* zone) override;
    bool isDone() override;
    void startWithTarget(VLNode* node) override;
    void step(float dt) override;
    VLActionInterval* reverse() override;

private:
    VLActionInterval* innerAction = nullptr;
};

// Another action played backwards: it gets update(1 - t).
class VLReverseTime : public VLActionInterval {
public:
    ~VLReverseTime() override;

    static VLReverseTime* create(VLFiniteTimeAction* action);
    bool initWithAction(VLFiniteTimeAction* action);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    void update(float t) override;
    VLActionInterval* reverse() override;

private:
    VLFiniteTimeAction* other = nullptr;
};

// Runs an action on a forced target instead of the node it was run on.
// Stopping stops the inner action only.
class VLTargetedAction : public VLActionInterval {
public:
    ~VLTargetedAction() override;

    static VLTargetedAction* create(VLNode* target, VLFiniteTimeAction* action);
    bool initWithTarget(VLNode* target, VLFiniteTimeAction* action);

    VLObject* copyWithZone(VLZone* zone) override;
    void startWithTarget(VLNode* node) override;
    void stop() override;
    void update(float t) override;

    virtual VLNode* getForcedTarget();
    virtual void setForcedTarget(VLNode* target);

private:
    VLNode* forcedTarget = nullptr;  // retained
    VLFiniteTimeAction* action = nullptr;
};

}  // namespace vela
