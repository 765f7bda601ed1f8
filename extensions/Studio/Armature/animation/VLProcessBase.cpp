/*
 * Keeps the frame clock: play() sets the length of the first phase, and update() adds the elapsed
 * frames and calls updateHandler(), where subclasses change phase. The clock moves only with a
 * positive rawDuration, which play() leaves for the subclass to set.
 */
#include "Armature/animation/VLProcessBase.h"

#include <cmath>

namespace vela {
namespace extension {

void VLProcessBase::play(int durationTo, int /*durationTween*/, int /*loop*/, int easing)
{
    isComplete = false;
    isPause = false;
    isPlaying = true;
    currentFrame = 0;
    nextFrameIndex = durationTo;
    tweenEasing = easing;
}

void VLProcessBase::update(float dt)
{
    if (isComplete || isPause || rawDuration <= 0 || dt > kMaxStep) {
        return;
    }
    if (nextFrameIndex > 0) {
        currentFrame += processScale * (dt / animationInternal);
        // Taken before the wrap below, so handlers can see the overshoot: frame 12 of a 10-frame
        // phase gives percent 1.2 and currentFrame 2.
        currentPercent = currentFrame / nextFrameIndex;
        currentFrame = fmodf(currentFrame, static_cast<float>(nextFrameIndex));
    } else {
        currentPercent = 1;
        currentFrame = 0;
    }
    updateHandler();
}

void VLProcessBase::pause()
{
    isPause = true;
    isPlaying = false;
}

void VLProcessBase::resume()
{
    isPause = false;
    isPlaying = true;
}

void VLProcessBase::stop()
{
    isComplete = true;
    isPlaying = false;
}

void VLProcessBase::gotoFrame(int frameIndex)
{
    if (loopType == ANIM_ONCE_ENTER) {
        loopType = ANIM_ONCE_LAST;
    } else if (loopType == ANIM_LOOP_ENTER) {
        loopType = ANIM_LOOP;
    }
    curFrameIndex = frameIndex;
    nextFrameIndex = durationTween;
}

int VLProcessBase::getCurrentFrameIndex()
{
    curFrameIndex = static_cast<int>((rawDuration - 1) * currentPercent);
    return curFrameIndex;
}

}  // namespace extension
}  // namespace vela
