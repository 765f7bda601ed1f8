#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"
#include "cocoa/VLTypes.h"

#include <cstdint>
#include <string>

namespace vela {

class VLNode;
class VLSprite;

namespace studio::timeline {

class Timeline;

// A key frame of a node timeline: one property's value from its frame
// index on. The timeline enters a frame when it becomes current, handing it
// the next key frame (or itself when there is none), and then applies it at
// each frame of its stretch with the linear fraction towards the next one.
// Entering sets the node's property; the interpolating kinds also work out
// their differences to the next frame then, and apply them only when
// tweened. A frame without a node does nothing. Main thread only.
class Frame : public VLObject {
public:
    virtual void setFrameIndex(unsigned int index) { frameIndex = index; }
    virtual unsigned int getFrameIndex() const { return frameIndex; }
    virtual void setTimeline(Timeline* value) { timeline = value; }
    virtual Timeline* getTimeline() const { return timeline; }
    virtual void setNode(VLNode* value) { node = value; }
    virtual VLNode* getNode() const { return node; }
    virtual void setTween(bool value) { tween = value; }
    virtual bool isTween() const { return tween; }

    virtual void onEnter(Frame* nextFrame) = 0;
    virtual void apply(float) {}
    // A new autoreleased frame with the same values, without node or timeline.
    virtual Frame* clone() = 0;
    // Hands the frame to the frame event callback of the timeline's action.
    virtual void emitEvent();

    void cloneProperty(Frame* frame);

protected:
    unsigned int frameIndex = 0;
    bool tween = true;
    Timeline* timeline = nullptr;  // not retained
    VLNode* node = nullptr;        // not retained
};

class VisibleFrame : public Frame {
public:
    static VisibleFrame* create();
    void setVisible(bool value) { visible = value; }
    bool isVisible() const { return visible; }
    void onEnter(Frame* nextFrame) override;
    Frame* clone() override;

private:
    bool visible = true;
};

// Initialises its sprite again with the named sprite frame, or else the
// image file of that name; a node that is no sprite is left alone.
class TextureFrame : public Frame {
public:
    static TextureFrame* create();
    void setNode(VLNode* value) override;
    void setTextureName(const std::string& name) { textureName = name; }
    const std::string& getTextureName() const { return textureName; }
    void onEnter(Frame* nextFrame) override;
    Frame* clone() override;

private:
    VLSprite* sprite = nullptr;  // the node when it is a sprite; not retained
    std::string textureName;
};

class RotationFrame : public Frame {
public:
    static RotationFrame* create();
    void setRotation(float degrees) { rotation = degrees; }
    float getRotation() const { return rotation; }
    void onEnter(Frame* nextFrame) override;
    void apply(float percent) override;
    Frame* clone() override;

private:
    float rotation = 0;
    float betweenRotation = 0;
};

class SkewFrame : public Frame {
public:
    static SkewFrame* create();
    void setSkewX(float degrees) { skewX = degrees; }
    float getSkewX() const { return skewX; }
    void setSkewY(float degrees) { skewY = degrees; }
    float getSkewY() const { return skewY; }
    void onEnter(Frame* nextFrame) override;
    void apply(float percent) override;
    Frame* clone() override;

protected:
    // The node's own setters of the two values.
    virtual void set(float x, float y);

    float skewX = 0;
    float skewY = 0;
    float betweenSkewX = 0;
    float betweenSkewY = 0;
};

// A skew frame whose values are the node's X and Y rotation.
class RotationSkewFrame : public SkewFrame {
public:
    static RotationSkewFrame* create();
    Frame* clone() override;

protected:
    void set(float x, float y) override;
};

class PositionFrame : public Frame {
public:
    static PositionFrame* create();
    void setPosition(const VLPoint& point) { position = point; }
    const VLPoint& getPosition() const { return position; }
    void onEnter(Frame* nextFrame) override;
    void apply(float percent) override;
    Frame* clone() override;

private:
    VLPoint position;
    float betweenX = 0;
    float betweenY = 0;
};

class ScaleFrame : public Frame {
public:
    static ScaleFrame* create();
    void setScaleX(float value) { scaleX = value; }
    float getScaleX() const { return scaleX; }
    void setScaleY(float value) { scaleY = value; }
    float getScaleY() const { return scaleY; }
    void onEnter(Frame* nextFrame) override;
    void apply(float percent) override;
    Frame* clone() override;

private:
    float scaleX = 1;
    float scaleY = 1;
    float betweenScaleX = 0;
    float betweenScaleY = 0;
};

class AnchorPointFrame : public Frame {
public:
    static AnchorPointFrame* create();
    void setAnchorPoint(const VLPoint& point) { anchorPoint = point; }
    const VLPoint& getAnchorPoint() const { return anchorPoint; }
    void onEnter(Frame* nextFrame) override;
    Frame* clone() override;

private:
    VLPoint anchorPoint = VLPoint(0.5f, 0.5f);
};

// The editor's number for how an inner action plays; only kept here.
enum InnerActionType : int32_t {};

// Kept and cloned only: entering it does nothing.
class InnerActionFrame : public Frame {
public:
    static InnerActionFrame* create();
    void setInnerActionType(InnerActionType type) { innerActionType = type; }
    InnerActionType getInnerActionType() const { return innerActionType; }
    void setStartFrameIndex(int index) { startFrameIndex = index; }
    int getStartFrameIndex() const { return startFrameIndex; }
    void onEnter(Frame* nextFrame) override;
    Frame* clone() override;

private:
    InnerActionType innerActionType = InnerActionType(0);
    int startFrameIndex = 0;
};

// Opacity and colour of a node with the colour-and-opacity interface; each
// channel interpolates as an int, truncated.
class ColorFrame : public Frame {
public:
    static ColorFrame* create();
    void setAlpha(uint8_t value) { alpha = value; }
    uint8_t getAlpha() const { return alpha; }
    void setColor(const vlColor3B& value) { color = value; }
    const vlColor3B& getColor() const { return color; }
    void onEnter(Frame* nextFrame) override;
    void apply(float percent) override;
    Frame* clone() override;

private:
    uint8_t alpha = 255;
    vlColor3B color = {255, 255, 255};
    int betweenAlpha = 0;
    int betweenRed = 0;
    int betweenGreen = 0;
    int betweenBlue = 0;
};

// Emits its event each time it is entered.
class EventFrame : public Frame {
public:
    static EventFrame* create();
    void setEvent(const std::string& text) { event = text; }
    const std::string& getEvent() const { return event; }
    void onEnter(Frame* nextFrame) override;
    Frame* clone() override;

private:
    std::string event;
};

class ZOrderFrame : public Frame {
public:
    static ZOrderFrame* create();
    void setZOrder(int value) { zOrder = value; }
    int getZOrder() const { return zOrder; }
    void onEnter(Frame* nextFrame) override;
    Frame* clone() override;

private:
    int zOrder = 0;
};

}  // namespace studio::timeline
}  // namespace vela
