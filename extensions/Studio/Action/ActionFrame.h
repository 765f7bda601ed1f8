#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "cocoa/VLTypes.h"

#include <vector>

namespace vela {

class VLActionInterval;

namespace extension {

// The kinds of UI animation key frames; the number also indexes the frame
// lists of an animation node.
enum FrameType { kKeyframeMove = 0, kKeyframeScale, kKeyframeRotate, kKeyframeTint, kKeyframeFade, kKeyframeMax };

// One key frame of a widget's UI animation: a target value at a frame index
// (its time is the index times the animation's unit time). It builds the
// action that takes the widget from the previous key frame to its own value,
// wrapped in the ease its tween type names. Main thread only.
class ActionFrame : public VLObject {
public:
    void setFrameIndex(int index) { frameIndex = index; }
    int getFrameIndex() const { return frameIndex; }
    int getFrameType() const { return frameType; }
    void setEasingType(int type) { easingType = type; }
    int getEasingType() const { return easingType; }

    // Autoreleased, eased; the base has none and logs.
    virtual VLActionInterval* getAction(float duration);
    virtual VLActionInterval* getAction(float duration, ActionFrame* previousFrame);
    virtual void setEasingParameter(std::vector<float> parameter);
    // The action inside the ease of the tween type; null for null. Unknown
    // types give the action itself; a Bezier (-1) takes 0 for each of its
    // four control values that the frame lacks.
    virtual VLActionInterval* getEasingAction(VLActionInterval* action);

protected:
    explicit ActionFrame(int type) : frameType(type) {}

    int frameType;
    int frameIndex = 0;
    int easingType = 0;
    std::vector<float> easingParameters;
};

class ActionMoveFrame : public ActionFrame {
public:
    ActionMoveFrame() : ActionFrame(kKeyframeMove) {}
    static ActionMoveFrame* create();

    void setPosition(const VLPoint& point) { position = point; }
    const VLPoint& getPosition() const { return position; }
    VLActionInterval* getAction(float duration) override;

private:
    VLPoint position;
};

class ActionScaleFrame : public ActionFrame {
public:
    ActionScaleFrame() : ActionFrame(kKeyframeScale) {}
    static ActionScaleFrame* create();

    void setScaleX(float value) { scaleX = value; }
    float getScaleX() const { return scaleX; }
    void setScaleY(float value) { scaleY = value; }
    float getScaleY() const { return scaleY; }
    VLActionInterval* getAction(float duration) override;

private:
    float scaleX = 1;
    float scaleY = 1;
};

class ActionRotationFrame : public ActionFrame {
public:
    ActionRotationFrame() : ActionFrame(kKeyframeRotate) {}
    static ActionRotationFrame* create();

    void setRotation(float degrees) { rotation = degrees; }
    float getRotation() const { return rotation; }
    // To the angle the short way.
    VLActionInterval* getAction(float duration) override;
    // After a rotation frame, a turn by the difference of the two angles, so
    // that 0 to 720 turns twice.
    VLActionInterval* getAction(float duration, ActionFrame* previousFrame) override;

private:
    float rotation = 0;
};

class ActionFadeFrame : public ActionFrame {
public:
    ActionFadeFrame() : ActionFrame(kKeyframeFade) {}
    static ActionFadeFrame* create();

    // Held as the int given (no float, whose conversion back overflows near
    // the int range); the fade takes its low 8 bits.
    void setOpacity(int value) { opacity = value; }
    int getOpacity() const { return opacity; }
    VLActionInterval* getAction(float duration) override;

private:
    int opacity = 255;
};

class ActionTintFrame : public ActionFrame {
public:
    ActionTintFrame() : ActionFrame(kKeyframeTint) {}
    static ActionTintFrame* create();

    void setColor(const vlColor3B& value) { color = value; }
    const vlColor3B& getColor() const { return color; }
    VLActionInterval* getAction(float duration) override;

private:
    vlColor3B color = {255, 255, 255};
};

}  // namespace extension
}  // namespace vela
