#pragma once

#include <functional>

namespace pb {
class BattlePlayerDef;
}

// Where the battle-mode views hand a battle to the battle controller's start
// by mode. The start-up sets the starter; until then a start is logged and
// dropped. Main thread only.
//
//     BattleModeStarts::startBossRush(boss);
class BattleModeStarts {
public:
    using BossRushStarter = std::function<void(const pb::BattlePlayerDef& boss)>;

    // Null restores the logging default.
    static void setBossRushStarter(BossRushStarter starter);
    static void startBossRush(const pb::BattlePlayerDef& boss);

private:
    static BossRushStarter& bossRushStarter();
};
