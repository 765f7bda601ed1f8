#pragma once

#include "seams/Notice.h"

namespace pb {
class BattlePlayerDef;
class msg_BattleResultBro;
class msg_GameLotteryEndBro;
class msg_SelectGameAwardBro;
}  // namespace pb

// The battle controller's notices.
namespace BattleNetNotices {
// The battle ended out of step with the other clients, at this logic frame
// (its state file written, see BattleStateCheck).
inline constexpr Notice<int> kBattleDesync{"BATTLE_DESYNC"};
// The server's result of the running battle, during the post only.
inline constexpr Notice<const pb::msg_BattleResultBro*> kBattleResult{"BATTLE_RESULT_BRO"};
// The award draw after a battle, during the post only.
inline constexpr Notice<const pb::msg_SelectGameAwardBro*> kOpenDrawCardResult{"OPEN_DRAW_CARD_RESULT"};
inline constexpr Notice<const pb::msg_GameLotteryEndBro*> kDrawCardEnd{"ON_PVP_DRAW_CARD_END"};
// Another player of the server-run battle now loading, during the post only.
inline constexpr Notice<const pb::BattlePlayerDef*> kPostPvpMatchPlayerInfo{"PostPVPMatchPlayerInfoBattleNet"};
// A story battle was accepted and loads: the formation panel it was started from closes.
inline constexpr Notice<> kRemoveBattleFormationPanel{"REMOVE_BATTLE_FORMATION_PANEL"};
// A story, general or boss-rush battle was won (the PVE chapter map plays its pass).
inline constexpr Notice<> kPvePlayNewPassAni{"PvePlayNewPassAni"};
}  // namespace BattleNetNotices
