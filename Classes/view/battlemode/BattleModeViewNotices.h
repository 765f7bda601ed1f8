#pragma once

#include "seams/Notice.h"

class CBossRushSoldierGrid;

// The notices the battle-mode views post to each other.
namespace BattleModeViewNotices {

// The boss-rush ready panel came on screen (true) or left it (false); the map ignores touches meanwhile.
inline constexpr Notice<bool> kShowBossRushReadyPanel{"SHOW_BOSS_RUSH_READY_PANEL"};
// The boss-rush shop came on screen (true) or left it; the mode view hides its strip meanwhile.
inline constexpr Notice<bool> kShowBossRushShop{"ShowBossRushShop"};
// A soldier card of the ready panel was chosen.
inline constexpr Notice<CBossRushSoldierGrid*> kSelectSoldierGrid{"SelectSoldierGrid"};
// Opens the purchase dialog on a boss-rush shop offer, by its goods id.
inline constexpr Notice<int> kShowPaymentPanelWithBuyBossRushMode{"ShowPaymentPanelWithBuyBossRushMode"};
// Opens a street-overlord building's section view, by the building's position.
inline constexpr Notice<int> kShowStreetOverlordSectionInfo{"ShowStreetOverlordSectionInfo"};
// The general battle mode's generals to match changed.
inline constexpr Notice<> kUpdateMatchGenerals{"BattleModeUpdateMatchGenerals"};
// Opens the prize preview of the boss-rush box just opened.
inline constexpr Notice<> kShowBossRushPrizePreview{"ShowBossRushPrizePreview"};

}  // namespace BattleModeViewNotices
