#pragma once

#include "seams/Notice.h"

namespace pb {
class PveMap;
class msg_StartBattlefieldRaidsRes;
class msg_StartTowerBattlefieldRaidsRes;
}  // namespace pb
namespace vela {
class VLInteger;
}  // namespace vela

// What opens a section's detail: the section's map; whether the chapter
// map's scene opens first; the flag the detail view's setSectionInfo takes
// (its mode tab chosen); the flag kept in the PVE data, read when a battle
// started from outside the chapter map ends.
struct ShowSectionInfoViewInfo {
    pb::PveMap* pveMap = nullptr;
    bool openPveScene = false;
    bool selectModeTab = false;
    bool returnAfterBattle = false;
};

// The notifications of the single-player chapters and their star shop,
// posted by PVEProxy for the chapter map, the section and sweep views and
// the rookie guide. Replies and maps are read only during the post.
namespace PveNotices {

// Opens a section's detail; the record lives only during the post.
inline constexpr Notice<const ShowSectionInfoViewInfo*> kShowPveSectionInfoView{"ShowPveSectionInfoView"};
// Opens the earn-gold mode's view (the activity views'), from the instance-mode chooser's card.
inline constexpr Notice<> kShowEarnGoldView{"ShowEarnGoldView"};

// The player's records arrived.
inline constexpr Notice<> kUpdateSectionPassRecord{"UpdateSectionPassRecord"};
inline constexpr Notice<> kUpdatePveBattleRecord{"UPDATE_PVE_BATTLE_RECORD"};
inline constexpr Notice<> kUpdateFriendChapterInfo{"PVEProxyUpdateFriendChapterInfo"};

// Sweeps, with their awards.
inline constexpr Notice<const pb::msg_StartBattlefieldRaidsRes*> kStartBattlefieldRaidsSucceed{
    "PVEProxyStartBattlefieldRaidsSucceed"};
inline constexpr Notice<const pb::msg_StartTowerBattlefieldRaidsRes*> kStartTowerBattlefieldRaidsSucceed{
    "StartTowerBattlefieldRaidsSucceed"};
// A section's battles of the day were reset, with the section.
inline constexpr Notice<const pb::PveMap*> kResetBattleTimesSucceed{"ResetBattleTimesSucceed"};

// The mystery award battle, the corpse and live modes' entries, the star prizes (with the prize id).
inline constexpr Notice<> kActivationMysteryAwardBattle{"PVEProxyActivationMysteryAwardBattleNotification"};
inline constexpr Notice<> kBuyCorpseBattleTimeSuccess{"BUY_COPSE_BATTLE_TIME_SUCCESS"};
inline constexpr Notice<> kBuyLiveModeEnterCountSuccess{"BuyLiveModeEnterCountSuccess"};
inline constexpr Notice<vela::VLInteger*> kGainPveStarPrizeSuccess{"GAIN_PVE_STAR_PRIZE_SUCCESS"};

// The star shop's goods were replaced, and a purchase went through.
inline constexpr Notice<> kUpdateShopItem{"PVEProxyUpdateShopItem"};
inline constexpr Notice<> kBuyStarShopGoodsSucceed{"PVEProxyBuyStarShopGoodsSucceed"};

}  // namespace PveNotices
