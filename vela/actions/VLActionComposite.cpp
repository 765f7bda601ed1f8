/*
 * Builds larger actions from smaller ones by passing start, update and stop on to them with
 * progress rescaled. Lists are folded into nested pairs, so a sequence or a spawn has just two
 * children to handle. Children are retained, and a copy gets copies of them, so two runs do not
 * share progress. startWithTarget() sets up the state that update() reads, such as the split point
 * or the repetition count, and so has to come first. The endless repeat differs in working through
 * step(), because it has no overall progress.
 */
#include "actions/VLActionComposite.h"

#include "actions/VLActionInstant.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "platform/VLCommon.h"

#include <cmath>

namespace vela {

namespace {

// The zero-length filler that pairs a single action of a list.
class ExtraAction : public VLFiniteTimeAction {
public:
    static ExtraAction* create()
    {
        auto* action = new ExtraAction();
        action->autorelease();
        return action;
    }
    // A fresh filler; the tag is not copied.
    VLObject* copyWithZone(VLZone*) override { return new ExtraAction(); }
    // Nothing to do in either call: the filler only gives the pair its second member.
    void update(float) override {}
    void step(float) override {}
    ExtraAction* reverse() override { return create(); }
};

// Joins the actions first, next(), next(), ... (until null) into
// left-nested pairs; a lone first action is paired with a filler.
template <typename Pair, typename Next>
Pair* nestPairs(VLFiniteTimeAction* first, Next next)
{
    // An empty list yields null, not an empty action.
    if (!first) {
        return nullptr;
    }
    VLFiniteTimeAction* action = next();
    if (!action) {
        return Pair::createWithTwoActions(first, ExtraAction::create());
    }
    Pair* joined = Pair::createWithTwoActions(first, action);
    // Each pair becomes the first member of the next: a, b, c turns into ((a, b), c).
    while ((action = next())) {
        joined = Pair::createWithTwoActions(joined, action);
    }
    return joined;
}

template <typename Pair>
Pair* nestPairs(VLArray* actions)
{
    // Checked before the unchecked casts below.
    VL_RETURN_NULL_IF(!actions->holdsOnly<VLFiniteTimeAction>(), "composite actions are made of actions only");
    unsigned int index = 0;
    auto next = [&]() -> VLFiniteTimeAction* {
        return index < actions->count() ? static_cast<VLFiniteTimeAction*>(actions->objectAtIndex(index++)) : nullptr;
    };
    // The lambda holds index by reference, so the copy passed on continues after the element
    // fetched here.
    return nestPairs<Pair>(next(), next);
}

template <typename Pair>
Pair* nestPairs(VLFiniteTimeAction* first, va_list rest)
{
    // The list is held by reference because every va_arg moves it on. Reading stops only at a null
    // pointer, so callers must end their list with one.
    return nestPairs<Pair>(first, [&] { return va_arg(rest, VLFiniteTimeAction*); });
}

}  // namespace

// ---- sequence ----

VLSequence::~VLSequence()
{
    vlReleaseNull(actions[0]);
    vlReleaseNull(actions[1]);
}

VLSequence* VLSequence::createWithTwoActions(VLFiniteTimeAction* first, VLFiniteTimeAction* second)
{
    VLSequence* sequence = new VLSequence();
    return vlAutoreleasedIfInit(sequence, sequence->initWithTwoActions(first, second));
}

VLSequence* VLSequence::create(VLFiniteTimeAction* first, ...)
{
    va_list rest;
    va_start(rest, first);
    VLSequence* sequence = createWithVariableList(first, rest);
    va_end(rest);
    return sequence;
}

VLSequence* VLSequence::createWithVariableList(VLFiniteTimeAction* first, va_list rest)
{
    return nestPairs<VLSequence>(first, rest);
}

VLSequence* VLSequence::create(VLArray* actions)
{
    return nestPairs<VLSequence>(actions);
}

bool VLSequence::initWithTwoActions(VLFiniteTimeAction* first, VLFiniteTimeAction* second)
{
    // Read from the children while they are at hand; changing a child's duration later does not
    // alter the sequence.
    initWithDuration(first->getDuration() + second->getDuration());
    vlSetRetained(actions[0], first);
    vlSetRetained(actions[1], second);
    return true;
}

VLObject* VLSequence::copyWithZone(VLZone* zone)
{
    VLSequence* copy = vlCopyAction<VLSequence, VLActionInterval>(this, zone);
    // The copies are autoreleased because the initialiser takes its own retain on them.
    copy->initWithTwoActions(vlAutoreleasedCopy(actions[0]), vlAutoreleasedCopy(actions[1]));
    return copy;
}

void VLSequence::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // The share of the time that belongs to the first action: 1 s followed by 3 s gives 0.25.
    split = actions[0]->getDuration() / duration;
    // No half has been started yet; afterwards this is the index of the half updated last.
    last = -1;
}

void VLSequence::stop()
{
    // Only the current half is running: the other was stopped at the switch or never started.
    if (last != -1) {
        actions[last]->stop();
    }
    VLActionInterval::stop();
}

void VLSequence::update(float t)
{
    int found;
    float newT;
    if (t < split) {
        found = 0;
        newT = split == 0 ? 1 : t / split;
        if (last == 1) {
            // Time ran back into the first action (under a reverse-time action).
            actions[1]->update(0);
            actions[1]->stop();
        }
    } else {
        found = 1;
        // With split = 0.25, t = 0.625 is (0.625 - 0.25) / 0.75 = 0.5 of the second action. A
        // split of 1 means the second has no length, so it goes straight to its end and the
        // division by zero is avoided.
        newT = split == 1 ? 1 : (t - split) / (1 - split);
        if (last == -1) {
            // The first action was skipped whole: it still runs to its end.
            actions[0]->startWithTarget(target);
        }
        // Covers both a first action in progress and one just started above. A frame may jump from
        // t = 0.2 to 0.3 over a split of 0.25, and without this last update the first action would
        // stop short of its end state.
        if (last != 1) {
            actions[0]->update(1);
            actions[0]->stop();
        }
    }
    // An instant action as the current half fires once only.
    if (found == last && actions[found]->isDone()) {
        return;
    }
    if (found != last) {
        // Reached on the first update and at each switch, in either direction, so a half entered
        // again starts afresh.
        actions[found]->startWithTarget(target);
    }
    actions[found]->update(newT);
    last = found;
}

VLActionInterval* VLSequence::reverse()
{
    // The order is swapped as well as each half reversed: what ran last now runs first.
    return createWithTwoActions(actions[1]->reverse(), actions[0]->reverse());
}

// ---- spawn ----

VLSpawn::~VLSpawn()
{
    vlReleaseNull(one);
    vlReleaseNull(two);
}

VLSpawn* VLSpawn::createWithTwoActions(VLFiniteTimeAction* first, VLFiniteTimeAction* second)
{
    VLSpawn* spawn = new VLSpawn();
    return vlAutoreleasedIfInit(spawn, spawn->initWithTwoActions(first, second));
}

VLSpawn* VLSpawn::create(VLFiniteTimeAction* first, ...)
{
    va_list rest;
    va_start(rest, first);
    VLSpawn* spawn = createWithVariableList(first, rest);
    va_end(rest);
    return spawn;
}

VLSpawn* VLSpawn::createWithVariableList(VLFiniteTimeAction* first, va_list rest)
{
    return nestPairs<VLSpawn>(first, rest);
}

VLSpawn* VLSpawn::create(VLArray* actions)
{
    return nestPairs<VLSpawn>(actions);
}

bool VLSpawn::initWithTwoActions(VLFiniteTimeAction* first, VLFiniteTimeAction* second)
{
    float d1 = first->getDuration();
    float d2 = second->getDuration();
    // The longer child decides the length: 2 s and 5 s make a spawn of 5 s.
    initWithDuration(d1 > d2 ? d1 : d2);
    // The shorter one waits out the rest of the spawn.
    if (d1 > d2) {
        second = VLSequence::createWithTwoActions(second, VLDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        // For 2 s and 5 s the first becomes a sequence with a 3 s delay. Both children then last
        // equally long, so update() can hand the same t to each.
        first = VLSequence::createWithTwoActions(first, VLDelayTime::create(d2 - d1));
    }
    vlSetRetained(one, first);
    vlSetRetained(two, second);
    return true;
}

VLObject* VLSpawn::copyWithZone(VLZone* zone)
{
    VLSpawn* copy = vlCopyAction<VLSpawn, VLActionInterval>(this, zone);
    // The children are copied with their padding, not as they were first passed in.
    copy->initWithTwoActions(vlAutoreleasedCopy(one), vlAutoreleasedCopy(two));
    return copy;
}

void VLSpawn::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    one->startWithTarget(node);
    two->startWithTarget(node);
}

void VLSpawn::stop()
{
    one->stop();
    two->stop();
    VLActionInterval::stop();
}

void VLSpawn::update(float t)
{
    if (one) {
        one->update(t);
    }
    if (two) {
        two->update(t);
    }
}

VLActionInterval* VLSpawn::reverse()
{
    // Reversing a padded child puts its delay in front, so the shorter action now waits first and
    // finishes with the spawn.
    return createWithTwoActions(one->reverse(), two->reverse());
}

// ---- repeat ----

VLRepeat::~VLRepeat()
{
    vlReleaseNull(innerAction);
}

VLRepeat* VLRepeat::create(VLFiniteTimeAction* action, unsigned int times)
{
    VLRepeat* repeat = new VLRepeat();
    return vlAutoreleasedIfInit(repeat, repeat->initWithAction(action, times));
}

bool VLRepeat::initWithAction(VLFiniteTimeAction* action, unsigned int count)
{
    initWithDuration(action->getDuration() * static_cast<float>(count));
    times = count;
    vlSetRetained(innerAction, action);
    // Remembered because it changes both how repetitions are counted and how update() ends.
    actionInstant = dynamic_cast<VLActionInstant*>(action) != nullptr;
    // The first frame of an instant repetition is lost (see the class);
    // a count of 0 stays 0 rather than wrapping round.
    if (actionInstant && times > 0) {
        --times;
    }
    total = 0;
    return true;
}

unsigned int VLRepeat::requestedTimes() const
{
    // For an instant action a count of 0 comes back as 1, which runs it
    // just as often: not at all.
    return actionInstant ? times + 1 : times;
}

VLObject* VLRepeat::copyWithZone(VLZone* zone)
{
    VLRepeat* copy = vlCopyAction<VLRepeat, VLActionInterval>(this, zone);
    // The initialiser takes one off again for an instant action, so it needs the count as first
    // asked for: created with 5, times is 4 and requestedTimes() gives 5.
    copy->initWithAction(vlAutoreleasedCopy(innerAction), requestedTimes());
    return copy;
}

bool VLRepeat::isDone()
{
    // Judged by finished repetitions, not by elapsed time. With times at 0 the action is done from
    // the outset.
    return total == times;
}

void VLRepeat::startWithTarget(VLNode* node)
{
    total = 0;
    // The progress at which the current repetition ends: 0.25 at first for four rounds of an
    // interval action.
    nextDt = innerAction->getDuration() / duration;
    VLActionInterval::startWithTarget(node);
    innerAction->startWithTarget(node);
}

void VLRepeat::stop()
{
    innerAction->stop();
    VLActionInterval::stop();
}

void VLRepeat::update(float t)
{
    float share = innerAction->getDuration() / duration;
    if (t < nextDt) {
        // Four rounds at t = 0.1 give 0.4 of the first one.
        innerAction->update(std::fmod(t * static_cast<float>(times), 1.0f));
        return;
    }
    // Catches up when one frame spans several repetitions, finishing and restarting the inner
    // action for each. With four rounds, a jump to t = 0.8 completes three of them and leaves
    // nextDt at 1.
    while (t > nextDt && total < times) {
        innerAction->update(1);
        ++total;
        innerAction->stop();
        innerAction->startWithTarget(target);
        nextDt += share;
    }
    // The loop needs t to be greater than nextDt, so at t = 1 with nextDt = 1 the last repetition
    // is not counted there. It is counted here.
    if (t >= 1 && total < times) {
        ++total;
    }
    if (actionInstant) {
        // An instant action fires in the loop above; another update here would fire it once more.
        return;
    }
    // All rounds are done: the inner action is brought to its end state and stopped, also when the
    // loop has just restarted it.
    if (total == times) {
        innerAction->update(1);
        innerAction->stop();
    } else {
        // Progress into the current repetition, in the repeat's own units.
        innerAction->update(t - (nextDt - share));
    }
}

VLActionInterval* VLRepeat::reverse()
{
    // Passes the requested count for the same reason as the copy does.
    return create(innerAction->reverse(), requestedTimes());
}

// ---- repeat forever ----

VLRepeatForever::~VLRepeatForever()
{
    vlReleaseNull(innerAction);
}

VLRepeatForever* VLRepeatForever::create(VLActionInterval* action)
{
    VLRepeatForever* repeat = new VLRepeatForever();
    return vlAutoreleasedIfInit(repeat, repeat->initWithAction(action));
}

bool VLRepeatForever::initWithAction(VLActionInterval* action)
{
    // No duration is set for the wrapper: step() drives the inner action directly and isDone()
    // never reports an end.
    vlSetRetained(innerAction, action);
    return true;
}

VLObject* VLRepeatForever::copyWithZone(VLZone* zone)
{
    VLRepeatForever* copy = vlCopyAction<VLRepeatForever, VLActionInterval>(this, zone);
    copy->initWithAction(vlAutoreleasedCopy(innerAction));
    return copy;
}

bool VLRepeatForever::isDone()
{
    return false;
}

void VLRepeatForever::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    innerAction->startWithTarget(node);
}

void VLRepeatForever::step(float dt)
{
    innerAction->step(dt);
    if (innerAction->isDone()) {
        // Time past the end goes into the next round, so that loops do not drift: a 1 s action
        // found at 1.03 s starts again 0.03 s in. It must be read before the restart, which begins
        // the timing anew.
        float overshoot = innerAction->getElapsed() - innerAction->getDuration();
        innerAction->startWithTarget(target);
        innerAction->step(0);  // the first tick: progress 0
        innerAction->step(overshoot);
    }
}

VLActionInterval* VLRepeatForever::reverse()
{
    // Reversing each round is enough, as there is no last round to begin from.
    return create(innerAction->reverse());
}

// ---- reverse time ----

VLReverseTime::~VLReverseTime()
{
    vlReleaseNull(other);
}

VLReverseTime* VLReverseTime::create(VLFiniteTimeAction* action)
{
    VLReverseTime* reversed = new VLReverseTime();
    return vlAutoreleasedIfInit(reversed, reversed->initWithAction(action));
}

bool VLReverseTime::initWithAction(VLFiniteTimeAction* action)
{
    initWithDuration(action->getDuration());
    // Retained, not copied: other should not be run elsewhere while this wrapper is playing it.
    vlSetRetained(other, action);
    return true;
}

VLObject* VLReverseTime::copyWithZone(VLZone* zone)
{
    VLReverseTime* copy = vlCopyAction<VLReverseTime, VLActionInterval>(this, zone);
    copy->initWithAction(vlAutoreleasedCopy(other));
    return copy;
}

void VLReverseTime::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // The inner action is started in the normal way, although the first progress it gets is near
    // 1.
    other->startWithTarget(node);
}

void VLReverseTime::stop()
{
    other->stop();
    VLActionInterval::stop();
}

void VLReverseTime::update(float t)
{
    if (other) {
        // At t = 0.25 the inner action is shown its state at 0.75. It sees progress falling from 1
        // to 0, which is why VLSequence can step back into its first half.
        other->update(1 - t);
    }
}

// Undoing the reversal gives a copy of the original action, not a second wrapper around it.
VLActionInterval* VLReverseTime::reverse()
{
    // Null for an instant action, which no interval can stand for.
    return dynamic_cast<VLActionInterval*>(vlAutoreleasedCopy(other));
}

// ---- targeted ----

VLTargetedAction::~VLTargetedAction()
{
    vlReleaseNull(forcedTarget);
    vlReleaseNull(action);
}

VLTargetedAction* VLTargetedAction::create(VLNode* target, VLFiniteTimeAction* action)
{
    VLTargetedAction* targeted = new VLTargetedAction();
    return vlAutoreleasedIfInit(targeted, targeted->initWithTarget(target, action));
}

bool VLTargetedAction::initWithTarget(VLNode* node, VLFiniteTimeAction* inner)
{
    initWithDuration(inner->getDuration());
    // Retained because this node need not be the one running the action, and nothing else here
    // keeps it alive.
    vlSetRetained(forcedTarget, node);
    vlSetRetained(action, inner);
    return true;
}

VLObject* VLTargetedAction::copyWithZone(VLZone* zone)
{
    VLTargetedAction* copy = vlCopyAction<VLTargetedAction, VLActionInterval>(this, zone);
    // The copy acts on the same node, but with its own copy of the inner action.
    copy->initWithTarget(forcedTarget, vlAutoreleasedCopy(action));
    return copy;
}

void VLTargetedAction::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // The wrapper itself is started on the node that runs it; only the inner action is given the
    // forced one.
    action->startWithTarget(forcedTarget);
}

void VLTargetedAction::stop()
{
    action->stop();
}

void VLTargetedAction::update(float t)
{
    // Both durations are equal, so progress passes through unscaled.
    action->update(t);
}

VLNode* VLTargetedAction::getForcedTarget()
{
    return forcedTarget;
}

void VLTargetedAction::setForcedTarget(VLNode* node)
{
    if (node != forcedTarget) {
        // Read by startWithTarget(), so a node set during a run is not passed to the inner action
        // until the next start.
        vlSetRetained(forcedTarget, node);
    }
}

}  // namespace vela
