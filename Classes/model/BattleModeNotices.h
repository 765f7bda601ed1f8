#pragma once

#include "seams/Notice.h"

namespace pb {
class BattlePlayerDef;
}  // namespace pb
namespace vela {
class VLInteger;
}  // namespace vela

// The notifications of the side battle modes (street rush, boss rush, the
// general mode, the elite season), posted by their proxies for the mode
// views, the formation panel and the section view.
namespace BattleModeNotices {

// Street rush: the buildings arrived; a reset was sent or bought; a garrison
// was set or a prize gained, with the building's position.
inline constexpr Notice<> kUpdateStreetOverlordInfo{"UPDATE_STREET_OVERLORD_INFO"};
inline constexpr Notice<> kDailyStreetRushReset{"DAILY_STREET_RUSH_RESET"};
inline constexpr Notice<> kUpdateStreetOverlordRemainReloadCount{"UPDATE_STREET_OVERLORD_REMAIN_RELOAD_COUNT_INFO"};
inline constexpr Notice<vela::VLInteger*> kSetGarrisonGeneralSuccess{"SET_GARRISON_GENERAL_SUCCESS"};
inline constexpr Notice<vela::VLInteger*> kGainStreetRushPrizeSuccess{"GAIN_STREET_RUSH_PRIZE_SUCCESS"};

// Boss rush: a reset, an opened box, a battle's boss (read during the post),
// the shop's goods and a purchase ("Rsuh" is the name's own).
inline constexpr Notice<> kResetBossRushSucceed{"BattleModeResetBossRushSucceed"};
inline constexpr Notice<> kGainBossRushAwardBoxSucceed{"BattleModeGainBossRushAwardBoxSucceed"};
inline constexpr Notice<const pb::BattlePlayerDef*> kStartBossRushBattle{"BattleModeStartBossRushBattle"};
inline constexpr Notice<> kUpdateBossRushShop{"BattleModeUpdateBossRushShop"};
inline constexpr Notice<> kBuyBossRushGoodsSucceed{"BattleModeBuyBossRsuhGoodsSucceed"};

// The general battle mode: bought entries arrived.
inline constexpr Notice<> kUpdateGeneralBattleModeCount{"BattleModeUpdateGeneralBattleModeCount"};

// The elite season: the honour shop's offer, the honour held, the week's generals.
inline constexpr Notice<> kAshvaneShopItemUpdate{"AshvaneShopItemUpdate"};
inline constexpr Notice<> kUpdateHonour{"UpdateHonour"};
inline constexpr Notice<> kUpdateAshvaneModeWeekGenerals{"UpdateAshvaneModeWeekGenerals"};

}  // namespace BattleModeNotices
