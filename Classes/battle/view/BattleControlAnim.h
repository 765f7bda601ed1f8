#pragma once

#include "Armature/VLArmature.h"

// The battle's armature: it advances on the display clock, or, once asked
// (setUseSyncUpdate), only on the logic steps its owner hands it; neither
// clock moves it while a skill cast pauses the battle's animations. Asked
// to (setPlayCompleteRemove), it leaves its parent when its movement
// completes or loops, or goes back to the battle cache (setCacheAnim),
// which hands it on with its switches reset.
// Main thread only.
class BattleControlAnim : public vela::extension::VLArmature {
public:
    // An armature of a registered name, autoreleased; null when none is.
    static BattleControlAnim* create(const char* name);

    void update(float dt) override;
    void syncUpdate(float dt);

    void setPlayCompleteRemove();
    void setCacheAnim() { cache = true; }
    void setUseSyncUpdate() { syncDriven = true; }
    bool isUseSyncUpdate() const { return syncDriven; }
    // As made: the display clock, no movement callback, staying at the end;
    // the cache does this before it hands the armature to its next user.
    void resetSwitches();

private:
    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* movement);

    bool removeOnComplete = false;
    bool cache = false;
    bool syncDriven = false;
};
