#pragma once

#include "cocoa/VLObject.h"

namespace vela {
namespace extension {

// The phase a process is in (its loop type).
enum AnimationType {
    ANIM_SINGLE_FRAME = -4,  // no length or one key frame: holds its pose
    ANIM_ONCE_ENTER = -3,    // blending in to a movement played once
    ANIM_LOOP_ENTER = -2,    // blending in to a looping movement
    ANIM_LOOP = 0,           // a looping movement playing its passes
    ANIM_ONCE_LAST = 2       // the one pass of a movement played once
};

// The frame clock of a movement, shared by the armature's animation and the
// tween of every bone. Time counts in frames of 1/60 s scaled by the process
// scale; update() advances the current frame through the current phase
// (next frame index frames long) and hands the percent of the phase, which
// reaches 1 or more on the step that ends it, to updateHandler().
// Main thread only.
class VLProcessBase : public VLObject {
public:
    // A step longer than this many seconds is dropped.
    static constexpr float kMaxStep = 1.0f;

    void update(float dt) override;
    virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    virtual void stop();
    // The frame of the movement the current percent stands for.
    virtual int getCurrentFrameIndex();
    // Skips a blend-in phase and makes the movement proper the current phase.
    virtual void gotoFrame(int frameIndex);
    virtual void updateHandler() {}

    virtual float getProcessScale() { return processScale; }
    virtual void setProcessScale(float scale) { processScale = scale; }
    virtual bool getIsPause() { return isPause; }
    virtual void setIsPause(bool value) { isPause = value; }
    virtual bool getIsComplete() { return isComplete; }
    virtual void setIsComplete(bool value) { isComplete = value; }
    virtual bool getIsPlaying() { return isPlaying; }
    virtual void setIsPlaying(bool value) { isPlaying = value; }
    virtual float getCurrentPercent() { return currentPercent; }
    virtual void setCurrentPercent(float percent) { currentPercent = percent; }
    virtual int getRawDuration() { return rawDuration; }
    virtual void setRawDuration(int duration) { rawDuration = duration; }
    virtual int getLoopType() { return loopType; }
    virtual void setLoopType(int type) { loopType = type; }
    virtual int getTweenEasing() { return tweenEasing; }
    virtual void setTweenEasing(int easing) { tweenEasing = easing; }

protected:
    float processScale = 1;
    bool isPause = true;
    bool isComplete = true;
    bool isPlaying = false;
    float currentPercent = 0;
    int rawDuration = 0;
    int loopType = 1;
    int tweenEasing = 0;
    int durationTween = 0;
    float currentFrame = 0;
    int curFrameIndex = 0;
    int nextFrameIndex = 0;
    float animationInternal = 1.0f / 60;
};

}  // namespace extension
}  // namespace vela
