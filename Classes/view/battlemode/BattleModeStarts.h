#pragma once

#include "seams/InstalledSeam.h"

namespace pb {
class BattlePlayerDef;
}

// Where the battle-mode views hand a battle to the battle controller's start
// by mode. The start-up installs the controller's (ControllerBattleModeStarts);
// while nothing is installed a start is logged and dropped. Main thread only.
//
//     BattleModeStarts::current().startBossRush(boss);
class BattleModeStarts : public InstalledSeam<BattleModeStarts> {
public:
    virtual ~BattleModeStarts() = default;
    virtual void startBossRush(const pb::BattlePlayerDef& boss);
};

// The starts handed to the battle controller (CBattleNet), which builds the
// battle and keeps its own copy of the boss.
class ControllerBattleModeStarts : public BattleModeStarts {
public:
    void startBossRush(const pb::BattlePlayerDef& boss) override;
};
