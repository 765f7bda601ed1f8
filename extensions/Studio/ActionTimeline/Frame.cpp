/*
 * Carries out what a key frame does to its node: entering sets the property, applying moves it
 * towards the next key frame, and cloning makes an unattached copy. The interpolating kinds store
 * the difference to the next frame in onEnter and only scale it in apply, so onEnter has to run
 * first. Kinds such as visibility, texture and z order have no apply of their own and hold their
 * value until another frame is entered. Events travel the other way, from a frame through its
 * timeline to the action.
 */
#include "ActionTimeline/Frame.h"

#include "Action/KeyFrames.h"
#include "ActionTimeline/ActionTimeline.h"
#include "ActionTimeline/Timeline.h"
#include "base_nodes/VLProtocols.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

namespace vela {
namespace studio::timeline {

namespace {

// The next key frame as this frame's kind; the frame itself when the next
// one is missing or of another kind, so that its differences come out 0.
template <typename T>
T* nextOf(T* self, Frame* nextFrame)
{
    // dynamic_cast gives null for a null pointer as well, so one test covers both cases. T follows
    // the type of self: called from SkewFrame, it also accepts a RotationSkewFrame, which derives
    // from it.
    auto* next = dynamic_cast<T*>(nextFrame);
    return next ? next : self;
}

// A channel moved by percent of its difference, truncated and kept to 8 bits.
uint8_t channelAt(int value, int difference, float percent)
{
    // The sum is made in float and cut to int before narrowing: 10 with a difference of 5 at 0.5
    // gives 12.5 and so 12. For a percent from 0 to 1 the result lies between the two key values
    // and fits 8 bits.
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(value) + difference * percent));
}

}  // namespace

void Frame::emitEvent()
{
    // A frame that is in no timeline, or whose timeline has no action, drops the event without a
    // word.
    if (timeline && timeline->getActionTimeline()) {
        timeline->getActionTimeline()->emitFrameEvent(this);
    }
}

// Called by the clone() of each kind for the common values. The differences to the next frame are
// not copied anywhere, since onEnter works them out again for the clone.
void Frame::cloneProperty(Frame* frame)
{
    frameIndex = frame->getFrameIndex();
    tween = frame->isTween();
}

// ---- visible ----

VisibleFrame* VisibleFrame::create()
{
    return extension::createFrame<VisibleFrame>();
}

void VisibleFrame::onEnter(Frame*)
{
    if (node) {
        node->setVisible(visible);
    }
}

Frame* VisibleFrame::clone()
{
    VisibleFrame* frame = create();
    frame->setVisible(visible);
    frame->cloneProperty(this);
    return frame;
}

// ---- texture ----

TextureFrame* TextureFrame::create()
{
    return extension::createFrame<TextureFrame>();
}

void TextureFrame::setNode(VLNode* value)
{
    Frame::setNode(value);
    // Casting here saves a cast on each entry. It also clears the sprite when the new node is null
    // or of another class, so onEnter cannot reach the former node.
    sprite = dynamic_cast<VLSprite*>(value);
}

void TextureFrame::onEnter(Frame*)
{
    if (!sprite) {
        return;
    }
    // Sprite frames come first: a loaded frame of this name hides an image file of the same name.
    if (VLSpriteFrame* frame = VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(textureName.c_str())) {
        sprite->initWithSpriteFrame(frame);
    } else {
        sprite->initWithFile(textureName.c_str());
    }
}

Frame* TextureFrame::clone()
{
    TextureFrame* frame = create();
    frame->setTextureName(textureName);
    frame->cloneProperty(this);
    return frame;
}

// ---- rotation ----

RotationFrame* RotationFrame::create()
{
    return extension::createFrame<RotationFrame>();
}

void RotationFrame::onEnter(Frame* nextFrame)
{
    if (!node) {
        return;
    }
    // Set even when tweened, because apply writes nothing when the difference is 0.
    node->setRotation(rotation);
    if (tween) {
        // A plain difference, not the shortest turn: from 350 to 10 it is -340, so at 0.5 the node
        // stands at 180.
        betweenRotation = nextOf(this, nextFrame)->rotation - rotation;
    }
}

void RotationFrame::apply(float percent)
{
    if (node && tween && betweenRotation != 0) {
        node->setRotation(rotation + percent * betweenRotation);
    }
}

Frame* RotationFrame::clone()
{
    RotationFrame* frame = create();
    frame->setRotation(rotation);
    frame->cloneProperty(this);
    return frame;
}

// ---- skew and rotation skew ----

SkewFrame* SkewFrame::create()
{
    return extension::createFrame<SkewFrame>();
}

// Expects a node; onEnter and apply both test for one before calling it.
void SkewFrame::set(float x, float y)
{
    node->setSkewX(x);
    node->setSkewY(y);
}

// RotationSkewFrame inherits this and apply. The virtual set() decides which pair of node
// properties is written.
void SkewFrame::onEnter(Frame* nextFrame)
{
    if (!node) {
        return;
    }
    set(skewX, skewY);
    if (tween) {
        SkewFrame* next = nextOf(this, nextFrame);
        betweenSkewX = next->skewX - skewX;
        betweenSkewY = next->skewY - skewY;
    }
}

void SkewFrame::apply(float percent)
{
    if (node && tween && (betweenSkewX != 0 || betweenSkewY != 0)) {
        set(skewX + percent * betweenSkewX, skewY + percent * betweenSkewY);
    }
}

Frame* SkewFrame::clone()
{
    SkewFrame* frame = create();
    frame->setSkewX(skewX);
    frame->setSkewY(skewY);
    frame->cloneProperty(this);
    return frame;
}

RotationSkewFrame* RotationSkewFrame::create()
{
    return extension::createFrame<RotationSkewFrame>();
}

void RotationSkewFrame::set(float x, float y)
{
    node->setRotationX(x);
    node->setRotationY(y);
}

// Needed although the fields belong to the base: the inherited clone would make a SkewFrame, and
// the copy would skew the node instead of turning it.
Frame* RotationSkewFrame::clone()
{
    RotationSkewFrame* frame = create();
    frame->setSkewX(skewX);
    frame->setSkewY(skewY);
    frame->cloneProperty(this);
    return frame;
}

// ---- position ----

PositionFrame* PositionFrame::create()
{
    return extension::createFrame<PositionFrame>();
}

void PositionFrame::onEnter(Frame* nextFrame)
{
    if (!node) {
        return;
    }
    node->setPosition(position);
    if (tween) {
        PositionFrame* next = nextOf(this, nextFrame);
        betweenX = next->position.x - position.x;
        betweenY = next->position.y - position.y;
    }
}

void PositionFrame::apply(float percent)
{
    // One differing coordinate is enough to write both. From x 10 to x 30 the difference is 20, so
    // 0.25 gives 15.
    if (node && tween && (betweenX != 0 || betweenY != 0)) {
        node->setPosition(VLPoint(position.x + betweenX * percent, position.y + betweenY * percent));
    }
}

Frame* PositionFrame::clone()
{
    PositionFrame* frame = create();
    frame->setPosition(position);
    frame->cloneProperty(this);
    return frame;
}

// ---- scale ----

ScaleFrame* ScaleFrame::create()
{
    return extension::createFrame<ScaleFrame>();
}

void ScaleFrame::onEnter(Frame* nextFrame)
{
    if (!node) {
        return;
    }
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    if (tween) {
        ScaleFrame* next = nextOf(this, nextFrame);
        betweenScaleX = next->scaleX - scaleX;
        betweenScaleY = next->scaleY - scaleY;
    }
}

void ScaleFrame::apply(float percent)
{
    // From 1 to 0.5 the difference is -0.5, so halfway the scale is 0.75. Both axes are written
    // even when only one changes.
    if (node && tween && (betweenScaleX != 0 || betweenScaleY != 0)) {
        node->setScaleX(scaleX + betweenScaleX * percent);
        node->setScaleY(scaleY + betweenScaleY * percent);
    }
}

Frame* ScaleFrame::clone()
{
    ScaleFrame* frame = create();
    frame->setScaleX(scaleX);
    frame->setScaleY(scaleY);
    frame->cloneProperty(this);
    return frame;
}

// ---- anchor point ----

AnchorPointFrame* AnchorPointFrame::create()
{
    return extension::createFrame<AnchorPointFrame>();
}

// The anchor point jumps from key to key: this kind has no apply, so the tween flag has no effect
// on it.
void AnchorPointFrame::onEnter(Frame*)
{
    if (node) {
        node->setAnchorPoint(anchorPoint);
    }
}

Frame* AnchorPointFrame::clone()
{
    AnchorPointFrame* frame = create();
    frame->setAnchorPoint(anchorPoint);
    frame->cloneProperty(this);
    return frame;
}

// ---- inner action ----

InnerActionFrame* InnerActionFrame::create()
{
    return extension::createFrame<InnerActionFrame>();
}

// onEnter is pure virtual in Frame, so without this empty body the class could not be
// instantiated.
void InnerActionFrame::onEnter(Frame*) {}

Frame* InnerActionFrame::clone()
{
    InnerActionFrame* frame = create();
    frame->setInnerActionType(innerActionType);
    frame->setStartFrameIndex(startFrameIndex);
    frame->cloneProperty(this);
    return frame;
}

// ---- colour ----

ColorFrame* ColorFrame::create()
{
    return extension::createFrame<ColorFrame>();
}

void ColorFrame::onEnter(Frame* nextFrame)
{
    // A null node comes out as null here too, so it needs no test of its own.
    auto* rgba = dynamic_cast<VLRGBAProtocol*>(node);
    if (!rgba) {
        return;
    }
    rgba->setOpacity(alpha);
    rgba->setColor(color);
    if (tween) {
        ColorFrame* next = nextOf(this, nextFrame);
        // The 8-bit operands are promoted to int, so going from 200 down to 50 gives -150 and does
        // not wrap.
        betweenAlpha = next->alpha - alpha;
        betweenRed = next->color.r - color.r;
        betweenGreen = next->color.g - color.g;
        betweenBlue = next->color.b - color.b;
    }
}

void ColorFrame::apply(float percent)
{
    auto* rgba = dynamic_cast<VLRGBAProtocol*>(node);
    // One changed channel is enough for all four to be written; the unchanged ones come out at
    // their key value.
    if (!rgba || !tween || (betweenAlpha == 0 && betweenRed == 0 && betweenGreen == 0 && betweenBlue == 0)) {
        return;
    }
    rgba->setOpacity(channelAt(alpha, betweenAlpha, percent));
    rgba->setColor(vlc3(channelAt(color.r, betweenRed, percent), channelAt(color.g, betweenGreen, percent),
                        channelAt(color.b, betweenBlue, percent)));
}

Frame* ColorFrame::clone()
{
    ColorFrame* frame = create();
    frame->setAlpha(alpha);
    frame->setColor(color);
    frame->cloneProperty(this);
    return frame;
}

// ---- event ----

EventFrame* EventFrame::create()
{
    return extension::createFrame<EventFrame>();
}

void EventFrame::onEnter(Frame*)
{
    // The event itself changes nothing on the node, yet a frame without one stays silent.
    if (node) {
        emitEvent();
    }
}

Frame* EventFrame::clone()
{
    EventFrame* frame = create();
    frame->setEvent(event);
    frame->cloneProperty(this);
    return frame;
}

// ---- z order ----

ZOrderFrame* ZOrderFrame::create()
{
    return extension::createFrame<ZOrderFrame>();
}

void ZOrderFrame::onEnter(Frame*)
{
    if (node) {
        node->setZOrder(zOrder);
    }
}

Frame* ZOrderFrame::clone()
{
    ZOrderFrame* frame = create();
    frame->setZOrder(zOrder);
    frame->cloneProperty(this);
    return frame;
}

}  // namespace studio::timeline
}  // namespace vela
