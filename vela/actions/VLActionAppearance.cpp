/*
 * Computes a target's visibility, opacity, colour or sprite frame from a progress value t.
 * Starting an action captures what it needs from the target, update(t) derives the look for that
 * moment, and stop puts back what blink and animate changed. Fades and tints work from fixed or
 * captured start values, not from the last frame's result, so skipped frames cause no drift.
 * Animate instead keeps a frame cursor and a loop count between updates and relies on t growing
 * during a run. Copies take the parameters but not the captured state, so they need a start of
 * their own.
 */
#include "actions/VLActionAppearance.h"

#include "base_nodes/VLNode.h"
#include "base_nodes/VLProtocols.h"
#include "cocoa/VLArray.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLAnimation.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace vela {

namespace {

// The cast also gives null for a null pointer, so an update without a target does nothing, just as
// for a node that lacks the protocol.
VLRGBAProtocol* rgbaOf(VLNode* node)
{
    return dynamic_cast<VLRGBAProtocol*>(node);
}

// Truncated toward zero; the low 8 bits are kept.
uint8_t channel(float value)
{
    // The step through int matters: converting an out-of-range float straight to uint8_t is
    // undefined, while int to uint8_t wraps, so 300 becomes 44 and -10 becomes 246.
    return static_cast<uint8_t>(static_cast<int>(value));
}

// Serves the two fades whose only parameter is the duration; both use the initialiser they
// inherit.
template <typename T>
T* createWithDuration(float duration)
{
    T* action = new T();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration));
}

}  // namespace

// ---- blink ----

VLBlink* VLBlink::create(float duration, unsigned int blinks)
{
    VLBlink* action = new VLBlink();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, blinks));
}

bool VLBlink::initWithDuration(float duration, unsigned int blinks)
{
    VLActionInterval::initWithDuration(duration);
    times = blinks;
    return true;
}

VLObject* VLBlink::copyWithZone(VLZone* zone)
{
    // The parent's fields are filled first, then the blink's own through the initialiser.
    // savedVisible is left out because it belongs to a run and is read again at the next start.
    VLBlink* copy = vlCopyAction<VLBlink, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, times);
    return copy;
}

void VLBlink::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    savedVisible = node->isVisible();
}

void VLBlink::stop()
{
    // A repeat may stop its inner action a second time, after the target went.
    if (target) {
        target->setVisible(savedVisible);
    }
    // Must follow the restore above, since stopping the base clears the target.
    VLActionInterval::stop();
}

void VLBlink::update(float t)
{
    // The end frame changes nothing: stop restores the visibility.
    if (target && !isDone() && times > 0) {
        // Each blink takes one slice, hidden in the first half and visible in the second. With 2
        // blinks the slice is 0.5: t = 0.1 hides, t = 0.3 shows, and t = 0.6 leaves a remainder of
        // 0.1 and hides again.
        float slice = 1.0f / static_cast<float>(times);
        target->setVisible(std::fmod(t, slice) > slice * 0.5f);
    }
}

VLActionInterval* VLBlink::reverse()
{
    // The pattern is not mirrored: the reverse also begins each slice hidden.
    return create(duration, times);
}

// ---- fades ----

VLFadeIn* VLFadeIn::create(float duration)
{
    return createWithDuration<VLFadeIn>(duration);
}

VLObject* VLFadeIn::copyWithZone(VLZone* zone)
{
    return vlCopyAction<VLFadeIn, VLActionInterval>(this, zone);
}

void VLFadeIn::update(float t)
{
    if (VLRGBAProtocol* rgba = rgbaOf(target)) {
        // The target's own opacity is not read, so a half-transparent target jumps to 0 at the
        // start. t = 0.5 gives 127.5, stored as 127.
        rgba->setOpacity(channel(255 * t));
    }
}

VLActionInterval* VLFadeIn::reverse()
{
    return VLFadeOut::create(duration);
}

VLFadeOut* VLFadeOut::create(float duration)
{
    return createWithDuration<VLFadeOut>(duration);
}

VLObject* VLFadeOut::copyWithZone(VLZone* zone)
{
    return vlCopyAction<VLFadeOut, VLActionInterval>(this, zone);
}

void VLFadeOut::update(float t)
{
    if (VLRGBAProtocol* rgba = rgbaOf(target)) {
        rgba->setOpacity(channel(255 * (1 - t)));
    }
}

VLActionInterval* VLFadeOut::reverse()
{
    return VLFadeIn::create(duration);
}

VLFadeTo* VLFadeTo::create(float duration, uint8_t opacity)
{
    VLFadeTo* action = new VLFadeTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, opacity));
}

bool VLFadeTo::initWithDuration(float duration, uint8_t opacity)
{
    VLActionInterval::initWithDuration(duration);
    toOpacity = opacity;
    return true;
}

VLObject* VLFadeTo::copyWithZone(VLZone* zone)
{
    VLFadeTo* copy = vlCopyAction<VLFadeTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, toOpacity);
    return copy;
}

void VLFadeTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    if (VLRGBAProtocol* rgba = rgbaOf(node)) {
        fromOpacity = rgba->getOpacity();
    }
}

void VLFadeTo::update(float t)
{
    if (VLRGBAProtocol* rgba = rgbaOf(target)) {
        // The uint8_t operands are promoted to int, so a downward fade gets a negative difference:
        // from 200 to 50 at t = 0.5 gives 200 - 75 = 125.
        rgba->setOpacity(channel(fromOpacity + (toOpacity - fromOpacity) * t));
    }
}

// ---- tints ----

VLTintTo* VLTintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    VLTintTo* action = new VLTintTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, red, green, blue));
}

bool VLTintTo::initWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    VLActionInterval::initWithDuration(duration);
    to = {red, green, blue};
    return true;
}

VLObject* VLTintTo::copyWithZone(VLZone* zone)
{
    VLTintTo* copy = vlCopyAction<VLTintTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, to.r, to.g, to.b);
    return copy;
}

void VLTintTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    if (VLRGBAProtocol* rgba = rgbaOf(node)) {
        from = rgba->getColor();
    }
}

void VLTintTo::update(float t)
{
    if (VLRGBAProtocol* rgba = rgbaOf(target)) {
        rgba->setColor({channel(from.r + (to.r - from.r) * t), channel(from.g + (to.g - from.g) * t),
                        channel(from.b + (to.b - from.b) * t)});
    }
}

VLTintBy* VLTintBy::create(float duration, int16_t red, int16_t green, int16_t blue)
{
    VLTintBy* action = new VLTintBy();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, red, green, blue));
}

bool VLTintBy::initWithDuration(float duration, int16_t red, int16_t green, int16_t blue)
{
    VLActionInterval::initWithDuration(duration);
    deltaR = red;
    deltaG = green;
    deltaB = blue;
    return true;
}

VLObject* VLTintBy::copyWithZone(VLZone* zone)
{
    VLTintBy* copy = vlCopyAction<VLTintBy, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, deltaR, deltaG, deltaB);
    return copy;
}

void VLTintBy::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    if (VLRGBAProtocol* rgba = rgbaOf(node)) {
        const vlColor3B& color = rgba->getColor();
        // Kept as values, so the colours set by update do not move the starting point and the
        // delta is not added up frame after frame.
        fromR = color.r;
        fromG = color.g;
        fromB = color.b;
    }
}

void VLTintBy::update(float t)
{
    if (VLRGBAProtocol* rgba = rgbaOf(target)) {
        rgba->setColor({channel(fromR + deltaR * t), channel(fromG + deltaG * t), channel(fromB + deltaB * t)});
    }
}

VLActionInterval* VLTintBy::reverse()
{
    // Because channels wrap modulo 256, the negated delta also undoes an overflow: 200 + 100 is
    // stored as 44, and 44 - 100 = -56 is stored as 200.
    return create(duration, static_cast<int16_t>(-deltaR), static_cast<int16_t>(-deltaG),
                  static_cast<int16_t>(-deltaB));
}

// ---- animate ----

VLAnimate::~VLAnimate()
{
    vlReleaseNull(animation);
    vlReleaseNull(savedFrame);
}

VLAnimate* VLAnimate::create(VLAnimation* animation)
{
    VLAnimate* action = new VLAnimate();
    return vlAutoreleasedIfInit(action, action->initWithAnimation(animation));
}

bool VLAnimate::initWithAnimation(VLAnimation* played)
{
    float singleDuration = played->getDuration();
    // The action spans all loops, while the split times below are fractions of one pass: a 0.5
    // second pass with 3 loops lasts 1.5 seconds.
    initWithDuration(singleDuration * static_cast<float>(played->getLoops()));
    nextFrame = 0;
    setAnimation(played);
    vlReleaseNull(savedFrame);
    executedLoops = 0;

    // Frame i starts at the share of the delay units before it.
    splitTimes.clear();
    float accumulated = 0;
    float unit = singleDuration / played->getTotalDelayUnits();
    for (VLObject* object : *played->getFrames()) {
        auto* frame = static_cast<VLAnimationFrame*>(object);
        // Delay units of 1, 2 and 1 give 0, 0.25 and 0.75. A pass without length gets 0 for its
        // frames, because 0 / 0 would be NaN, which never compares as due in update.
        splitTimes.push_back(singleDuration > 0 ? (accumulated * unit) / singleDuration : 0);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

VLObject* VLAnimate::copyWithZone(VLZone* zone)
{
    VLAnimate* copy = vlCopyAction<VLAnimate, VLActionInterval>(this, zone);
    // The copy plays its own animation object, and the initialiser takes the duration and split
    // times from it afresh.
    copy->initWithAnimation(vlAutoreleasedCopy(animation));
    return copy;
}

void VLAnimate::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // stop keeps the saved frame, so one left from an earlier run is dropped here before the new
    // run may save its own.
    vlReleaseNull(savedFrame);
    nextFrame = 0;
    executedLoops = 0;
    // Other nodes have no frames: the animation then only takes its time.
    auto* sprite = dynamic_cast<VLSprite*>(node);
    VL_RETURN_IF(!sprite, , "only a sprite shows animation frames");
    if (animation->getRestoreOriginalFrame()) {
        vlSetRetained(savedFrame, sprite->displayFrame());
    }
}

void VLAnimate::stop()
{
    auto* sprite = dynamic_cast<VLSprite*>(target);
    if (animation->getRestoreOriginalFrame() && sprite) {
        sprite->setDisplayFrame(savedFrame);
    }
    VLActionInterval::stop();
}

void VLAnimate::update(float t)
{
    auto* sprite = dynamic_cast<VLSprite*>(target);
    if (!sprite) {
        return;
    }
    // At t = 1 the value is not folded into a loop: it would wrap to 0, whereas 1 lets the
    // remaining frames through and ends on the last one.
    if (t < 1) {
        // The whole part is the loop and the fraction the place in it: with 3 loops, t = 0.5
        // becomes 1.5, halfway through the second pass.
        t *= static_cast<float>(animation->getLoops());
        // A new loop starts over at the first frame (by one loop, however
        // many a long frame skipped).
        if (static_cast<unsigned int>(t) > executedLoops) {
            nextFrame = 0;
            ++executedLoops;
        }
        t = std::fmod(t, 1.0f);
    }
    VLArray* frames = animation->getFrames();
    // The animation's frames may have been changed since the split times were taken.
    const size_t live = frames ? frames->count() : 0;
    const int count = static_cast<int>(std::min(splitTimes.size(), live));
    // Split times never fall as long as delay units are not negative, so the first frame not yet
    // due ends the search. A long step sets several frames in a row and the latest due one stays.
    for (int i = nextFrame; i < count && splitTimes[i] <= t; ++i) {
        sprite->setDisplayFrame(static_cast<VLAnimationFrame*>(frames->objectAtIndex(i))->getSpriteFrame());
        nextFrame = i + 1;
    }
}

VLActionInterval* VLAnimate::reverse()
{
    VLArray* frames = VLArray::createWithCapacity(animation->getFrames()->count());
    for (VLObject* frame : *animation->getFrames()) {
        // Each frame carries its own delay units along, so delays of 1, 2 and 3 play as 3, 2 and
        // 1.
        frames->addObject(vlAutoreleasedCopy(frame));
    }
    frames->reverseObjects();
    VLAnimation* backwards = VLAnimation::create(frames, animation->getDelayPerUnit(), animation->getLoops());
    backwards->setRestoreOriginalFrame(animation->getRestoreOriginalFrame());
    return create(backwards);
}

VLAnimation* VLAnimate::getAnimation()
{
    return animation;
}

// Replaces the animation only; the duration and split times stay as initWithAnimation computed
// them.
void VLAnimate::setAnimation(VLAnimation* played)
{
    if (played != animation) {
        vlSetRetained(animation, played);
    }
}

}  // namespace vela
