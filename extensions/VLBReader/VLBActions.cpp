/*
 * Supplies the actions into which the animation manager turns keyframes. The rotations share one
 * path: the start angle is read in startWithTarget and update() interpolates from it, with
 * angleOf() and turn() as the virtual pair that picks the axis. The frame and sound actions do
 * their work in a single update(), and the ease wraps another action and passes it a changed time.
 * The create functions hand back autoreleased objects, and a copy carries the settings over but
 * not the running state.
 */
#include "VLBReader/VLBActions.h"

#include "VelaAudio/SimpleAudioEngine.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrame.h"

namespace vela::extension {

VLBRotateTo* VLBRotateTo::create(float duration, float angle)
{
    auto* action = new VLBRotateTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, angle));
}

bool VLBRotateTo::initWithDuration(float duration, float angle)
{
    dstAngle = angle;
    return VLActionInterval::initWithDuration(duration);
}

VLObject* VLBRotateTo::copyWithZone(VLZone* zone)
{
    VLBRotateTo* copy = vlCopyAction<VLBRotateTo, VLActionInterval>(this, zone);
    // startAngle and diffAngle are left out because startWithTarget() sets them again for the
    // copy's own run.
    copy->initWithDuration(duration, dstAngle);
    return copy;
}

void VLBRotateTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    // Read at the start of the run, not at creation, so an action queued behind others begins
    // where they left the node. From 30 to 90 diffAngle is 60, and update(0.5) turns to 60.
    startAngle = angleOf(node);
    diffAngle = dstAngle - startAngle;
}

void VLBRotateTo::update(float t)
{
    if (target) {
        turn(target, startAngle + diffAngle * t);
    }
}

float VLBRotateTo::angleOf(VLNode* node) const
{
    return node->getRotation();
}

void VLBRotateTo::turn(VLNode* node, float angle) const
{
    node->setRotation(angle);
}

VLBRotateXTo* VLBRotateXTo::create(float duration, float angle)
{
    auto* action = new VLBRotateXTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, angle));
}

// Repeated in the subclass so that the copy has this class; the inherited version would build a
// plain VLBRotateTo and turn the wrong axis.
VLObject* VLBRotateXTo::copyWithZone(VLZone* zone)
{
    VLBRotateXTo* copy = vlCopyAction<VLBRotateXTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, dstAngle);
    return copy;
}

float VLBRotateXTo::angleOf(VLNode* node) const
{
    return node->getRotationX();
}

void VLBRotateXTo::turn(VLNode* node, float angle) const
{
    node->setRotationX(angle);
}

VLBRotateYTo* VLBRotateYTo::create(float duration, float angle)
{
    auto* action = new VLBRotateYTo();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, angle));
}

VLObject* VLBRotateYTo::copyWithZone(VLZone* zone)
{
    VLBRotateYTo* copy = vlCopyAction<VLBRotateYTo, VLActionInterval>(this, zone);
    copy->initWithDuration(duration, dstAngle);
    return copy;
}

float VLBRotateYTo::angleOf(VLNode* node) const
{
    return node->getRotationY();
}

void VLBRotateYTo::turn(VLNode* node, float angle) const
{
    node->setRotationY(angle);
}

VLBSetSpriteFrame* VLBSetSpriteFrame::create(VLSpriteFrame* frame)
{
    auto* action = new VLBSetSpriteFrame();
    vlSetRetained(action->spriteFrame, frame);
    action->autorelease();
    return action;
}

VLBSetSpriteFrame::~VLBSetSpriteFrame()
{
    vlReleaseNull(spriteFrame);
}

VLObject* VLBSetSpriteFrame::copyWithZone(VLZone* zone)
{
    VLBSetSpriteFrame* copy = vlCopyAction<VLBSetSpriteFrame, VLActionInstant>(this, zone);
    // The copy takes its own reference, since both destructors release the frame.
    vlSetRetained(copy->spriteFrame, spriteFrame);
    return copy;
}

void VLBSetSpriteFrame::update(float)
{
    // Does nothing on a target that is no sprite or without a frame.
    if (auto* sprite = dynamic_cast<VLSprite*>(target); sprite && spriteFrame) {
        sprite->setDisplayFrame(spriteFrame);
    }
}

VLBSoundEffect* VLBSoundEffect::actionWithSoundFile(const std::string& file, float pitch, float pan, float gain)
{
    auto* action = new VLBSoundEffect();
    action->soundFile = file;
    action->pitch = pitch;
    action->pan = pan;
    action->gain = gain;
    action->autorelease();
    return action;
}

VLObject* VLBSoundEffect::copyWithZone(VLZone* zone)
{
    VLBSoundEffect* copy = vlCopyAction<VLBSoundEffect, VLActionInstant>(this, zone);
    copy->soundFile = soundFile;
    copy->pitch = pitch;
    copy->pan = pan;
    copy->gain = gain;
    return copy;
}

void VLBSoundEffect::update(float)
{
    VelaAudio::SimpleAudioEngine::sharedEngine()->playEffect(soundFile.c_str(), false);
}

VLBEaseInstant* VLBEaseInstant::create(VLActionInterval* action)
{
    auto* ease = new VLBEaseInstant();
    return vlAutoreleasedIfInit(ease, ease->initWithAction(action));
}

VLObject* VLBEaseInstant::copyWithZone(VLZone* zone)
{
    VLBEaseInstant* copy = vlCopyAction<VLBEaseInstant, VLActionInterval>(this, zone);
    // The inner action is copied too, so that the two eases do not drive the same one.
    copy->initWithAction(vlAutoreleasedCopy(innerAction));
    return copy;
}

void VLBEaseInstant::update(float t)
{
    // Time 0 already gives 1, so the end value shows from the first update; a negative time gives
    // 0.
    innerAction->update(t < 0 ? 0 : 1);
}

}  // namespace vela::extension
