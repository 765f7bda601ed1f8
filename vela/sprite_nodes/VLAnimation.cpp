/*
 * Keeps an animation as an array of timed steps plus a running total of their delay units, from
 * which the duration is worked out. The methods that add a file or a texture end in
 * addSpriteFrame, which appends one step and raises the total by one; initWithAnimationFrames
 * instead sums the units of the steps it is given. setFrames swaps the array alone and leaves the
 * total as it is. Sprite frames, user info and the array are held by reference count through the
 * setters.
 */
#include "sprite_nodes/VLAnimation.h"

#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

namespace vela {

// ---- VLAnimationFrame ----

VLAnimationFrame::~VLAnimationFrame()
{
    setSpriteFrame(nullptr);
    setUserInfo(nullptr);
}

bool VLAnimationFrame::initWithSpriteFrame(VLSpriteFrame* frame, float units, VLDictionary* info)
{
    setSpriteFrame(frame);
    delayUnits = units;
    setUserInfo(info);
    return true;
}

void VLAnimationFrame::setSpriteFrame(VLSpriteFrame* frame)
{
    // Setting the object already held is a no-op, so its reference count is not touched. The other
    // setters here follow the same rule.
    if (frame != spriteFrame) {
        vlSetRetained(spriteFrame, frame);
    }
}

void VLAnimationFrame::setUserInfo(VLDictionary* info)
{
    if (info != userInfo) {
        vlSetRetained(userInfo, info);
    }
}

VLObject* VLAnimationFrame::copyWithZone(VLZone* zone)
{
    // A zone that already carries an object has that object filled in, so a subclass can allocate
    // its own type and reuse this method for the inherited fields.
    auto* copy = (zone && zone->copyObject) ? static_cast<VLAnimationFrame*>(zone->copyObject) : new VLAnimationFrame();
    auto* frameCopy = spriteFrame ? static_cast<VLSpriteFrame*>(spriteFrame->copy()) : nullptr;
    auto* infoCopy = userInfo ? static_cast<VLDictionary*>(userInfo->copy()) : nullptr;
    copy->initWithSpriteFrame(frameCopy, delayUnits, infoCopy);
    // The copy has retained both objects through its setters, so the references gained from copy()
    // are given up here; otherwise they would leak.
    if (frameCopy) {
        frameCopy->release();
    }
    if (infoCopy) {
        infoCopy->release();
    }
    return copy;
}

// ---- VLAnimation ----

VLAnimation::~VLAnimation()
{
    setFrames(nullptr);
}

VLAnimation* VLAnimation::create()
{
    auto* animation = new VLAnimation();
    return vlAutoreleasedIfInit(animation, animation->init());
}

VLAnimation* VLAnimation::createWithSpriteFrames(VLArray* spriteFrames, float seconds)
{
    auto* animation = new VLAnimation();
    return vlAutoreleasedIfInit(animation, animation->initWithSpriteFrames(spriteFrames, seconds));
}

VLAnimation* VLAnimation::create(VLArray* animationFrames, float seconds, unsigned int count)
{
    auto* animation = new VLAnimation();
    return vlAutoreleasedIfInit(animation, animation->initWithAnimationFrames(animationFrames, seconds, count));
}

bool VLAnimation::init()
{
    // A null list still yields an empty array and one loop, so frames can be added straight after
    // create().
    return initWithSpriteFrames(nullptr, 0);
}

bool VLAnimation::initWithSpriteFrames(VLArray* spriteFrames, float seconds)
{
    loops = 1;
    delayPerUnit = seconds;
    totalDelayUnits = 0;
    // The new array and the zeroed total must be in place before the loop, because addSpriteFrame
    // appends to one and counts in the other. Three sprite frames at 0.1 seconds give a total of 3
    // units and a duration of 0.3 seconds. If the type check below fails, the animation stays
    // valid but empty.
    setFrames(VLArray::create());
    VL_RETURN_FALSE_IF(spriteFrames && !spriteFrames->holdsOnly<VLSpriteFrame>(), "an animation of sprite frames only");
    if (spriteFrames) {
        for (VLObject* frame : *spriteFrames) {
            addSpriteFrame(static_cast<VLSpriteFrame*>(frame));
        }
    }
    return true;
}

bool VLAnimation::initWithAnimationFrames(VLArray* animationFrames, float seconds, unsigned int count)
{
    delayPerUnit = seconds;
    loops = count;
    totalDelayUnits = 0;
    // A separate array around the same steps: adding a frame to one animation later does not
    // lengthen the other, while a change to a shared step shows in both.
    VLArray* shared = VLArray::create();
    if (animationFrames) {
        // The same frame objects: a copy of the animation plays the same steps.
        shared->addObjectsFromArray(animationFrames);
        for (VLObject* frame : *animationFrames) {
            // Each element must be a VLAnimationFrame. Steps of 1, 2.5 and 1 units total 4.5,
            // which at 0.2 seconds per unit lasts 0.9 seconds for one loop.
            totalDelayUnits += static_cast<VLAnimationFrame*>(frame)->getDelayUnits();
        }
    }
    // Done last, so the old array is let go only after the argument, which may be that same array,
    // has been read.
    setFrames(shared);
    return true;
}

void VLAnimation::addSpriteFrame(VLSpriteFrame* frame)
{
    VL_RETURN_IF(!frame, , "no sprite frame");
    auto* step = new VLAnimationFrame();
    step->initWithSpriteFrame(frame, 1, nullptr);
    frames->addObject(step);
    step->release();
    totalDelayUnits += 1;
}

void VLAnimation::addSpriteFrameWithFileName(const char* file)
{
    VLTexture2D* texture = file ? VLTextureCache::sharedTextureCache()->addImage(file) : nullptr;
    // Covers both a null name and a failed load. The message substitutes a text for null because
    // printing a null string with %s is undefined.
    VL_RETURN_IF(!texture, , "cannot load the image %s", file ? file : "(null)");
    const VLSize size = texture->getContentSize();
    addSpriteFrameWithTexture(texture, VLRect(0, 0, size.width, size.height));
}

void VLAnimation::addSpriteFrameWithTexture(VLTexture2D* texture, const VLRect& rect)
{
    VL_RETURN_IF(!texture, , "no texture");
    addSpriteFrame(VLSpriteFrame::createWithTexture(texture, rect));
}

void VLAnimation::setFrames(VLArray* animationFrames)
{
    if (animationFrames != frames) {
        vlSetRetained(frames, animationFrames);
    }
}

VLObject* VLAnimation::copyWithZone(VLZone* zone)
{
    auto* copy = (zone && zone->copyObject) ? static_cast<VLAnimation*>(zone->copyObject) : new VLAnimation();
    copy->initWithAnimationFrames(frames, delayPerUnit, loops);
    // Not a parameter of the init method, so it has to be carried over separately. The total needs
    // no such step, since init sums it again.
    copy->setRestoreOriginalFrame(restoreOriginalFrame);
    return copy;
}

}  // namespace vela
