/*
 * Changes a node's visibility, flip or position in a single call. A directly run action gets step,
 * which passes a fixed progress of 1 to update, and the subclasses do their work in update alone,
 * ignoring the value. The target must therefore be set before either is called. Actions with
 * settings copy them by passing them to the copy's initialiser.
 */
#include "actions/VLActionInstant.h"

#include "base_nodes/VLNode.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

namespace vela {

VLObject* VLActionInstant::copyWithZone(VLZone* zone)
{
    return vlCopyAction<VLActionInstant, VLFiniteTimeAction>(this, zone);
}

bool VLActionInstant::isDone()
{
    // True even before step has run, so this does not tell whether the action has acted.
    return true;
}

void VLActionInstant::step(float)
{
    update(1);
}

void VLActionInstant::update(float) {}

VLActionInstant* VLActionInstant::reverse()
{
    // Used as it stands by the classes without their own reverse: a reversed VLPlace puts the
    // target at the same position again, not back where it was.
    return vlAutoreleasedCopy(this);
}

VLShow* VLShow::create()
{
    return vlAutoreleased(new VLShow());
}

VLObject* VLShow::copyWithZone(VLZone* zone)
{
    return vlCopyAction<VLShow, VLActionInstant>(this, zone);
}

void VLShow::update(float)
{
    target->setVisible(true);
}

VLActionInstant* VLShow::reverse()
{
    // The opposite action, not a restored state: a node that was visible before both ran ends up
    // hidden.
    return VLHide::create();
}

VLHide* VLHide::create()
{
    return vlAutoreleased(new VLHide());
}

VLObject* VLHide::copyWithZone(VLZone* zone)
{
    return vlCopyAction<VLHide, VLActionInstant>(this, zone);
}

void VLHide::update(float)
{
    target->setVisible(false);
}

VLActionInstant* VLHide::reverse()
{
    return VLShow::create();
}

VLToggleVisibility* VLToggleVisibility::create()
{
    return vlAutoreleased(new VLToggleVisibility());
}

VLObject* VLToggleVisibility::copyWithZone(VLZone* zone)
{
    return vlCopyAction<VLToggleVisibility, VLActionInstant>(this, zone);
}

void VLToggleVisibility::update(float)
{
    // Depends on the state found at that moment, so a second run undoes the first.
    target->setVisible(!target->isVisible());
}

VLFlipX* VLFlipX::create(bool x)
{
    VLFlipX* action = new VLFlipX();
    return vlAutoreleasedIfInit(action, action->initWithFlipX(x));
}

bool VLFlipX::initWithFlipX(bool x)
{
    flipX = x;
    return true;
}

VLObject* VLFlipX::copyWithZone(VLZone* zone)
{
    VLFlipX* copy = vlCopyAction<VLFlipX, VLActionInstant>(this, zone);
    copy->initWithFlipX(flipX);
    return copy;
}

void VLFlipX::update(float)
{
    // The cast gives null for a target that is no sprite, and the action then ends without effect.
    auto* sprite = dynamic_cast<VLSprite*>(target);
    VL_RETURN_IF(!sprite, , "only a sprite can be flipped");
    sprite->setFlipX(flipX);
}

VLActionInstant* VLFlipX::reverse()
{
    // Sets the opposite flag whatever the sprite's state was before: the reverse of create(true)
    // unflips even a sprite that was flipped beforehand.
    return create(!flipX);
}

VLFlipY* VLFlipY::create(bool y)
{
    VLFlipY* action = new VLFlipY();
    return vlAutoreleasedIfInit(action, action->initWithFlipY(y));
}

bool VLFlipY::initWithFlipY(bool y)
{
    flipY = y;
    return true;
}

VLObject* VLFlipY::copyWithZone(VLZone* zone)
{
    VLFlipY* copy = vlCopyAction<VLFlipY, VLActionInstant>(this, zone);
    copy->initWithFlipY(flipY);
    return copy;
}

void VLFlipY::update(float)
{
    auto* sprite = dynamic_cast<VLSprite*>(target);
    VL_RETURN_IF(!sprite, , "only a sprite can be flipped");
    // Sets a state and does not toggle it, so repeating the action changes nothing more.
    sprite->setFlipY(flipY);
}

VLActionInstant* VLFlipY::reverse()
{
    return create(!flipY);
}

VLPlace* VLPlace::create(const VLPoint& position)
{
    VLPlace* action = new VLPlace();
    return vlAutoreleasedIfInit(action, action->initWithPosition(position));
}

bool VLPlace::initWithPosition(const VLPoint& where)
{
    position = where;
    return true;
}

VLObject* VLPlace::copyWithZone(VLZone* zone)
{
    VLPlace* copy = vlCopyAction<VLPlace, VLActionInstant>(this, zone);
    copy->initWithPosition(position);
    return copy;
}

void VLPlace::update(float)
{
    target->setPosition(position);
}

}  // namespace vela
