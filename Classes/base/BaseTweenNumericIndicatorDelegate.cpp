/*
 * Moves shownNumber towards targetNumber from the scheduler's per-frame update. setNumber either
 * jumps, telling the listener at once, or has startTween work out a step and resume the update.
 * Each update then adds or subtracts that step until it reaches the target, where it pauses
 * itself. A step of 0 means idle, and update does nothing then.
 */
#include "base/BaseTweenNumericIndicatorDelegate.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "manager/EffectManager.h"
#include "platform/VLCommon.h"

#include <cmath>

using namespace vela;

namespace {
constexpr int kUpdatePriority = 0;
}  // namespace

BaseTweenNumericIndicatorDelegate::BaseTweenNumericIndicatorDelegate(VLObject* owner, TweenNumberListener listener,
                                                                     int seconds, VLNodeRGBA* blinkNode)
    : scheduler(VLDirector::sharedDirector()->getScheduler())
{
    setListener(owner, std::move(listener), seconds, blinkNode);
    scheduler->scheduleUpdateForTarget(this, kUpdatePriority, false);
}

void BaseTweenNumericIndicatorDelegate::setListener(VLObject* owner, TweenNumberListener heard, int seconds,
                                                    VLNodeRGBA* node)
{
    listener = {owner, std::move(heard)};
    blinkNode = node;
    // A duration of no time would divide by nothing: it takes one frame instead.
    duration = seconds > 0 ? static_cast<float>(seconds) : 0;
    if (seconds <= 0) {
        VLLog("BaseTweenNumericIndicatorDelegate: duration %d is not positive; changes take one frame", seconds);
    }
}

void BaseTweenNumericIndicatorDelegate::addEventListener(VLObject* owner, TweenNumberListener heard, int seconds,
                                                         VLNodeRGBA* node)
{
    setListener(owner, std::move(heard), seconds, node);
    // Unscheduled first, so that only one registration remains. The step is kept, so a tween
    // interrupted by removeEventListener goes on from the number it had reached.
    scheduler->unscheduleUpdateForTarget(this);
    scheduler->scheduleUpdateForTarget(this, kUpdatePriority, false);
}

void BaseTweenNumericIndicatorDelegate::removeEventListener()
{
    listener = {};
    blinkNode = nullptr;
    scheduler->unscheduleUpdateForTarget(this);
}

void BaseTweenNumericIndicatorDelegate::setNumber(int number)
{
    // Returns before the flags are touched, so an ignored number does not use up a pending skip.
    if (number == kIgnoredNumber) {
        return;
    }
    targetNumber = number;
    if (first || skipNext) {
        first = false;
        skipNext = false;
        jumpTo(number);
        return;
    }
    // The tween starts from the number now shown, so a new target in mid-count changes the step
    // and not the starting point.
    startTween();
}

void BaseTweenNumericIndicatorDelegate::jumpTo(int number)
{
    shownNumber = number;
    step = 0;
    scheduler->pauseTarget(this);
    tell();
}

void BaseTweenNumericIndicatorDelegate::startTween()
{
    // In 64 bits: the distance between two ints may not fit in one.
    const int64_t distance = static_cast<int64_t>(targetNumber) - shownNumber;
    // With 2 seconds at 60 frames a second this is 120 frames: a distance of 1200 gives a step of
    // 10, and one of 250 gives 2.08, cut to 2. A distance of 50 gives 0, raised to 1, since a step
    // of 0 would mean idle. A duration of 0 makes the whole distance one step.
    const double frames = duration / VLDirector::sharedDirector()->getAnimationInterval();
    const double perFrame = frames >= 1 ? std::trunc(std::fabs(distance / frames)) : std::fabs(double(distance));
    step = perFrame < 1 ? 1 : static_cast<int64_t>(perFrame);
    // An equal number matches neither case: there is no blink, and the next update reports the
    // number and ends the tween.
    if (distance < 0) {
        rising = false;
        EffectManager::redBlinkTarget(blinkNode, kBlinks);
    } else if (distance > 0) {
        rising = true;
        EffectManager::greenBlinkTarget(blinkNode, kBlinks);
    }
    scheduler->resumeTarget(this);
}

void BaseTweenNumericIndicatorDelegate::update(float)
{
    if (step == 0) {
        return;
    }
    // The listener may call removeEventListener, which drops the scheduler's hold while this
    // method still has members to use.
    VLKeepAlive alive(this);
    const int64_t by = step;
    const int64_t shown = shownNumber;
    bool arrived = false;
    if (rising) {
        // Clamps the last step: from 0 to 25 by 10 the listener hears 10, 20 and 25. The sum is in
        // 64 bits, so it cannot overflow near the ends of int.
        arrived = shown >= targetNumber || shown + by > targetNumber;
        shownNumber = arrived ? targetNumber : static_cast<int>(shown + by);
    } else {
        arrived = shown <= targetNumber || shown - by < targetNumber;
        shownNumber = arrived ? targetNumber : static_cast<int>(shown - by);
    }
    if (arrived) {
        scheduler->pauseTarget(this);
    }
    tell();
    if (arrived) {
        step = 0;
    }
}

void BaseTweenNumericIndicatorDelegate::tell()
{
    listener.send(this, shownNumber);
}
