/*
 * Runs an armature on one of two clocks and takes it off the map when its movement ends. The flag
 * syncDriven lets exactly one of update and syncUpdate through, so an owner may call both without
 * moving it twice. The movement callback set by setPlayCompleteRemove does the removal, either
 * directly or through BattleCache, which calls resetSwitches before reuse.
 */
#include "battle/view/BattleControlAnim.h"

#include "battle/BattleControl.h"
#include "battle/view/BattleCache.h"
#include "cocoa/VLKeepAlive.h"

using vela::extension::MovementEventType;

BattleControlAnim* BattleControlAnim::create(const char* name)
{
    auto* anim = new BattleControlAnim();
    return vela::vlAutoreleasedIfInit(anim, name != nullptr && *name != '\0' && anim->init(name));
}

void BattleControlAnim::update(float dt)
{
    if (!syncDriven && !BattleControl::getInstance()->isPauseAnim()) {
        VLArmature::update(dt);
    }
}

void BattleControlAnim::syncUpdate(float dt)
{
    if (syncDriven && !BattleControl::getInstance()->isPauseAnim()) {
        // Calls the base directly, as this class's own update refuses to move a sync-driven
        // armature.
        VLArmature::update(dt);
    }
}

void BattleControlAnim::setPlayCompleteRemove()
{
    removeOnComplete = true;
    getAnimation()->setMovementEventCallFunc(this,
                                             VL_MOVEMENTEVENT_SELECTOR(BattleControlAnim::onMovementEventHandler));
}

void BattleControlAnim::resetSwitches()
{
    removeOnComplete = false;
    cache = false;
    syncDriven = false;
    getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
}

void BattleControlAnim::onMovementEventHandler(vela::extension::VLArmature*, MovementEventType type, const char*)
{
    // A loop's completion counts too, so a looping movement leaves after its first pass.
    // setCacheAnim alone has no effect, because removeOnComplete is tested first.
    if (!removeOnComplete ||
        (type != vela::extension::MOVEMENT_COMPLETE && type != vela::extension::MOVEMENT_LOOP_COMPLETE)) {
        return;
    }
    // Leaving the parent may drop the last reference while this method is still running.
    vela::VLKeepAlive alive(this);
    if (cache) {
        BattleCache::getInstance()->pushAnim(this);
        // pushAnim has already detached the armature and cleared its switches, so nothing is left
        // to do here.
        return;
    }
    getAnimation()->stop();
    removeFromParent();
}
