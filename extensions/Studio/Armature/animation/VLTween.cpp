/*
 * Moves one bone through its key frames. The inherited update() advances the clock and calls
 * updateHandler(), which switches phases, asks updateFrameData() for the position inside the
 * current key-frame interval, and has tweenNodeTo() write the pose into the bone's tweenData. Two
 * frames carry the interval: from is its starting pose and between the difference to its end, both
 * filled by setBetween(). During blend-in the interval runs from the current pose or the first
 * frame, and no key-frame search takes place on update.
 */
#include "Armature/animation/VLTween.h"

#include "Armature/VLArmature.h"
#include "Armature/animation/VLArmatureAnimation.h"
#include "Armature/display/VLDisplayManager.h"

#include <climits>
#include <cmath>

namespace vela {
namespace extension {

namespace {

const double kHalfPi = 1.5707963267948966;

// A frame count or colour from file values, kept inside int (NaN gives 0).
int clampedInt(double frames)
{
    // The negated comparison also catches NaN, which compares false with everything. Converting an
    // out-of-range double to int is undefined, so both ends are cut off before the cast.
    if (!(frames > INT_MIN)) {
        return frames != frames ? 0 : INT_MIN;
    }
    return frames < INT_MAX ? static_cast<int>(frames) : INT_MAX;
}

}  // namespace

VLTween* VLTween::create(VLBone* bone)
{
    auto* tween = new VLTween();
    return vlAutoreleasedIfInit(tween, tween->init(bone));
}

VLTween::~VLTween()
{
    vlReleaseNull(from);
    vlReleaseNull(between);
}

bool VLTween::init(VLBone* owner)
{
    // Released first so that a second init() does not leak the frames of the first.
    vlReleaseNull(from);
    vlReleaseNull(between);
    from = new VLFrameData();
    between = new VLFrameData();
    bone = owner;
    tweenData = bone->getTweenData();
    tweenData->displayIndex = -1;
    animation = bone->getArmature() ? bone->getArmature()->getAnimation() : nullptr;
    return true;
}

void VLTween::resetIntervalSearch()
{
    // A zero-length interval contains no position, so the next updateFrameData() has to search,
    // starting from key frame 0.
    totalDuration = betweenDuration = toIndex = fromIndex = 0;
}

void VLTween::play(VLMovementBoneData* data, int durationTo, int durationTweenArg, int loop, int easing)
{
    VLProcessBase::play(durationTo, durationTweenArg, loop, easing);
    loopType = loop ? ANIM_LOOP_ENTER : ANIM_ONCE_ENTER;
    resetIntervalSearch();

    // Compared before setMovementBoneData() replaces the old pointer.
    const bool difMovement = data != movementBoneData;
    setMovementBoneData(data);
    rawDuration = static_cast<int>(data->duration);
    VLFrameData* firstFrame = data->getFrameData(0);
    if (!firstFrame) {
        return;
    }
    // setBetween() passes tweenData on to arriveKeyFrame(), so setting the index here makes the
    // bone show the new movement's display from the start of the blend-in.
    tweenData->displayIndex = firstFrame->displayIndex;
    // The tween data already holds offsets from the rest pose: the bone
    // combines the rest pose into its world values without writing it back.

    const unsigned int frameCount = data->frameList.count();
    if (rawDuration == 0 || frameCount == 1) {
        loopType = ANIM_SINGLE_FRAME;
        if (durationTo == 0) {
            setBetween(firstFrame, firstFrame);
        } else {
            setBetween(tweenData, firstFrame);
        }
        // An earlier movement may have left EASE_UNSET here, which would keep updateHandler() from
        // writing the pose.
        frameTweenEasing = EASE_LINEAR;
    } else {
        durationTween = clampedInt(static_cast<double>(durationTweenArg) * data->scale);
        if (loop && data->delay != 0) {
            // With a delay of 0.25 the loop begins at 0.75, so the blend-in aims at the pose found
            // there. That pose is written over between itself, which works because tweenNodeTo()
            // reads each field before overwriting it.
            setBetween(tweenData, tweenNodeTo(updateFrameData(1 - data->delay), between));
        } else if (difMovement && durationTo != 0) {
            setBetween(tweenData, firstFrame);
        } else {
            // Replaying the same movement, or a blend-in of zero frames, starts directly on the
            // first key frame with no difference to tween.
            setBetween(firstFrame, firstFrame);
        }
    }
    tweenNodeTo(0);
}

void VLTween::gotoAndPlay(int frameIndex)
{
    gotoFrame(frameIndex);
    // The search restarts at the first key frame, as the old interval says nothing about the new
    // position. The pose itself is written by the next update().
    resetIntervalSearch();
    isPlaying = true;
    isComplete = isPause = false;
    // A one-frame movement has only frame 0.
    currentPercent = rawDuration > 1 ? static_cast<float>(curFrameIndex) / (rawDuration - 1) : 0;
    currentFrame = nextFrameIndex * currentPercent;
}

void VLTween::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    pause();
}

void VLTween::updateHandler()
{
    if (currentPercent >= 1) {
        switch (loopType) {
        case ANIM_SINGLE_FRAME:
            currentPercent = 1;
            isPlaying = false;
            break;
        case ANIM_ONCE_ENTER:
            loopType = ANIM_ONCE_LAST;
            // Uses the blend-in length still in nextFrameIndex, so it must run before that is
            // replaced. Percent 1.5 of a 10-frame blend-in is 5 frames over; with a durationTween
            // of 40 that gives 0.125.
            currentPercent = durationTween > 0 ? (currentPercent - 1) * nextFrameIndex / durationTween : 1;
            if (currentPercent >= 1) {
                currentPercent = 1;
                isComplete = true;
                isPlaying = false;
            } else {
                nextFrameIndex = durationTween;
                currentFrame = currentPercent * nextFrameIndex;
                resetIntervalSearch();
            }
            break;
        case ANIM_ONCE_LAST:
            currentPercent = 1;
            isComplete = true;
            isPlaying = false;
            break;
        case ANIM_LOOP_ENTER:
            loopType = ANIM_LOOP;
            nextFrameIndex = durationTween > 0 ? durationTween : 1;
            if (movementBoneData->delay != 0) {
                // With a delay of 0.25 and 40 frames, the first pass starts at frame 30, percent
                // 0.75, matching the pose play() blended towards.
                currentFrame = (1 - movementBoneData->delay) * nextFrameIndex;
                currentPercent = currentFrame / nextFrameIndex;
            } else {
                currentPercent = 0;
                currentFrame = 0;
            }
            resetIntervalSearch();
            break;
        default:
            currentFrame = nextFrameIndex > 0 ? fmodf(currentFrame, static_cast<float>(nextFrameIndex)) : 0;
            // Forces a new search but keeps toIndex, so the walk goes on from the key frame
            // reached and not from the first.
            totalDuration = betweenDuration = 0;
            break;
        }
    }

    if (currentPercent < 1 && loopType < 0) {
        // Blending in from the previous pose eases out on a sine quarter wave.
        currentPercent = static_cast<float>(std::sin(currentPercent * kHalfPi));
    }
    float percent = currentPercent;
    if (loopType >= 0) {
        percent = updateFrameData(percent);
    }
    if (frameTweenEasing != EASE_UNSET) {
        tweenNodeTo(percent);
    }
}

void VLTween::setBetween(VLFrameData* fromFrame, VLFrameData* toFrame, bool limit)
{
    if (fromFrame->displayIndex < 0 && toFrame->displayIndex >= 0) {
        // From no display: jump to the next frame.
        from->copy(toFrame);
        between->subtract(toFrame, toFrame, limit);
    } else if (toFrame->displayIndex < 0 && fromFrame->displayIndex >= 0) {
        // To no display: hold this frame.
        from->copy(fromFrame);
        between->subtract(toFrame, toFrame, limit);
    } else {
        from->copy(fromFrame);
        between->subtract(fromFrame, toFrame, limit);
    }
    if (!from->tweenFrame) {
        tweenData->copy(from);
        // tweenData can be the starting frame of the next blend-in; with this flag false,
        // tweenNodeTo() would hold that blend-in at percent 0.
        tweenData->tweenFrame = true;
    }
    arriveKeyFrame(fromFrame);
}

void VLTween::arriveKeyFrame(VLFrameData* keyFrameData)
{
    if (!keyFrameData) {
        return;
    }
    VLDisplayManager* displayManager = bone->getDisplayManager();
    if (!displayManager->getForceChangeDisplay()) {
        displayManager->changeDisplayWithIndex(keyFrameData->displayIndex, false);
    }
    tweenData->zOrder = keyFrameData->zOrder;
    bone->updateZOrder();
    bone->setBlendFunc({keyFrameData->blendFunc.src, keyFrameData->blendFunc.dst});
    VLArmature* childArmature = bone->getChildArmature();
    if (childArmature && !keyFrameData->movement.empty()) {
        childArmature->getAnimation()->play(keyFrameData->movement.c_str());
    }
}

VLFrameData* VLTween::tweenNodeTo(float percent, VLFrameData* node)
{
    if (!node) {
        node = tweenData;
    }
    if (!from->tweenFrame) {
        percent = 0;
    }
    // From 10 with a difference of 20, percent 0.25 gives 15. Easing may push the percent outside
    // 0 to 1, which extrapolates.
    node->x = from->x + percent * between->x;
    node->y = from->y + percent * between->y;
    node->scaleX = from->scaleX + percent * between->scaleX;
    node->scaleY = from->scaleY + percent * between->scaleY;
    node->skewX = from->skewX + percent * between->skewX;
    node->skewY = from->skewY + percent * between->skewY;
    bone->setTransformDirty(true);
    if (between->useColor) {
        tweenColorTo(percent, node);
    }
    return node;
}

void VLTween::tweenColorTo(float percent, VLFrameData* node)
{
    node->alpha = clampedInt(from->alpha + percent * between->alpha);
    node->red = clampedInt(from->red + percent * between->red);
    node->green = clampedInt(from->green + percent * between->green);
    node->blue = clampedInt(from->blue + percent * between->blue);
    bone->updateColor();
}

// Turns a percent of the whole movement into one of the current interval. With rawDuration 31,
// percent 0.5 is frame 15; between key frames 10 and 20 that yields (15 - 10) / 10 = 0.5, before
// easing.
float VLTween::updateFrameData(float percent)
{
    if (percent > 1 && movementBoneData->delay != 0) {
        percent = fmodf(percent, 1);
    }
    const float played = (rawDuration - 1) * percent;
    VLArray& frames = movementBoneData->frameList;
    const int length = static_cast<int>(frames.count());

    if (played < totalDuration || played >= static_cast<float>(totalDuration) + betweenDuration) {
        auto frameAt = [&frames](int index) { return static_cast<VLFrameData*>(frames.objectAtIndex(index)); };
        VLFrameData* first = frameAt(0);
        VLFrameData* last = frameAt(length - 1);
        if (played < first->frameIndex) {
            setBetween(first, first);
            // The difference is zero here, so the returned percent has no effect on the pose.
            return currentPercent;
        }
        if (played >= last->frameIndex) {
            if (passLastFrame) {
                setBetween(last, last);
                return currentPercent;
            }
            // The first time past the last key frame, the walk below still runs, so that frame's
            // event is raised; later updates only hold its pose.
            passLastFrame = true;
        } else {
            passLastFrame = false;
        }

        // Walk forward from the last interval, wrapping at the end, raising
        // the event of every key frame stepped onto. An interval holding
        // played always exists while it lies before the last key frame.
        VLFrameData* fromFrame = nullptr;
        VLFrameData* toFrame = nullptr;
        do {
            fromIndex = toIndex;
            fromFrame = frameAt(fromIndex);
            totalDuration = fromFrame->frameIndex;
            toIndex = fromIndex + 1 >= length ? 0 : fromIndex + 1;
            toFrame = frameAt(toIndex);
            if (!fromFrame->event.empty() && animation && !animation->isIgnoreFrameEvent()) {
                animation->frameEvent(bone, fromFrame->event.c_str(), fromFrame->frameIndex, clampedInt(played));
            }
            // After the last key frame, toFrame wraps to the first, and the loop condition alone
            // would go on; the second test stops it there. An exact hit stops on the first of
            // several key frames sharing an index.
            if (played == fromFrame->frameIndex || (passLastFrame && fromIndex == length - 1)) {
                break;
            }
        } while (played < fromFrame->frameIndex || played >= toFrame->frameIndex);

        // Subtracted as double and clamped, so extreme frame indexes from the data can't overflow
        // int.
        betweenDuration = clampedInt(static_cast<double>(toFrame->frameIndex) - fromFrame->frameIndex);
        frameTweenEasing = fromFrame->tweenEasing;
        setBetween(fromFrame, toFrame, false);
    }

    float result = betweenDuration != 0 ? (played - totalDuration) / betweenDuration : 0;
    // The key frame's own easing wins; the movement's easing applies only where the key frame is
    // linear.
    const int easing = frameTweenEasing != EASE_LINEAR ? frameTweenEasing : tweenEasing;
    if (easing != EASE_UNSET && easing != EASE_LINEAR && !passLastFrame) {
        result = VLTweenFunction::tweenTo(result, easing, from->easingParams.data(),
                                          static_cast<int>(from->easingParams.size()));
    }
    return result;
}

}  // namespace extension
}  // namespace vela
