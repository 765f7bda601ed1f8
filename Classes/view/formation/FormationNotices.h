#pragma once

#include "seams/Notice.h"

#include <string>

namespace pb {
class PveMap;
}  // namespace pb
class TouchGeneralIcoNotification;

// What the formation panel is opened for: the battle mode (a pb::BattleMode
// value), the formation edited (1 the line-up of every battle but street
// rush, 2 the arena's defending squad, 0 none), the section's map (copied;
// null for modes without one), and the arena opponent and street-rush
// building by their ids, looked up when the battle starts.
struct FormationSetUp {
    int battleMode = 1;
    int formationId = 1;
    const pb::PveMap* map = nullptr;
    std::string rankOpponentId;
    int targetBuildingPos = 0;
};

// The formation panel's notices.
namespace FormationNotices {
// Opens the panel on the running scene, read during the post only (null: a
// story line-up without a section).
inline constexpr Notice<const FormationSetUp*> kShowBattleFormationPanel{"ShowBattleFormationPanel"};
// A general's head was tapped (in the list or a war slot).
inline constexpr Notice<TouchGeneralIcoNotification*> kFormationTouchGeneralIco{"FormationTouchGeneralIco"};
// The switch-soldier control: opens the soldier panel, whose screen is the chapters' (the PVE views).
inline constexpr Notice<> kShowSectionSoliderPanel{"ShowSectionSoliderPanel"};
// Another view set a new war soldier: the panel shows it and redraws.
inline constexpr Notice<> kSetWarSoldierSucceed{"SetWarSoldierSucceed"};
// The PVP opponent search starts matching.
inline constexpr Notice<> kStartMatchBattle{"StartMatchBattle"};
// The advice to raise the fight power for the section (read during the post
// only), when the line-up is too weak for it.
inline constexpr Notice<const pb::PveMap*> kShowPromoteFightPowerPanel{"ShowPromoteFightPowerPanel"};
}  // namespace FormationNotices
