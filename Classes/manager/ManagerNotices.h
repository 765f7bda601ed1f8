#pragma once

#include "seams/Notice.h"

namespace vela {
class VLInteger;
class VLString;
}  // namespace vela

// The mall's tabs: the tags of its tab buttons, which "ShowMallPanel" carries (0 keeps the tab showing).
enum MallPanelTabTag : int {
    MALL_TAB_KEEP = 0,
    MALL_TAB_EXCHANGE = 1,
    MALL_TAB_PROPS = 2,
    MALL_TAB_FASHION = 3,
    MALL_TAB_RECHARGE = 4,
};

// The notifications the managers post or observe, among them those the
// model posts and the reminders watch, and the views the managers and the
// application ask the mediator for.
namespace ManagerNotices {

// The timer: the day change at the server's midnight, and each full hour (with the hour).
inline constexpr Notice<> kDailyReset{"DailyReset"};
inline constexpr Notice<vela::VLInteger*> kHourReset{"HourReset"};

// A red dot may have changed.
inline constexpr Notice<> kUpdateRemindFlagState{"UpdateRemindFlagState"};

// The model's changes the reminders watch.
inline constexpr Notice<> kUpdatePlayerInfo{"UpdatePlayerInfo"};
inline constexpr Notice<> kUpdatePlayerAvatarInfo{"UpdatePlayerAvatarInfo"};
inline constexpr Notice<> kUpdatePlayerGoodsInfo{"UpdatePlayerGoodsInfo"};
// The bag's cells changed; no model posts it, a guide step may (the views holding goods refresh on it).
inline constexpr Notice<> kUpdatePlayerBagCellInfo{"UpdatePlayerBagCellInfo"};
inline constexpr Notice<> kUpdateSoldierList{"UpdateSoldierList"};
// With the general's id as a plain C string.
inline constexpr Notice<const char*> kGeneralUpgradeLevel{"GeneralProxy2-GeneralUpgradeLevel"};
// With the general's id.
inline constexpr Notice<vela::VLString*> kGeneralUpgradeStarLevel{"GeneralProxy2-GeneralUpgradeStarLevel"};
inline constexpr Notice<vela::VLString*> kGeneralUpgradeSkill{"GeneralProxy2-GeneralUpgradeSkill"};
inline constexpr Notice<> kRefreshSignInPrizeGainRecord{"REFRESH_SIGN_IN_PRIZE_GAIN_RECORD"};
inline constexpr Notice<> kRefreshDrawCardRecordInfo{"REFRESH_DRAW_CARD_RECORD_INFO"};
// Changes of parts whose models are not built yet, which the reminders watch too.
inline constexpr Notice<> kUpdateCharacterSkillInfo{"UpdateCharacterSkillInfo"};
inline constexpr Notice<> kUpdateAddFriendRequestList{"UpdateAddFriendRequestList"};
inline constexpr Notice<> kUpdateTaskInfo{"UpdateTaskInfo"};
// With the module's name as a plain C string.
inline constexpr Notice<const char*> kActivateModule{"ActivateModule"};
// With the activity's template id.
inline constexpr Notice<vela::VLInteger*> kActivityGainSucceed{"ActivityGainSucceed"};
// With the mail's id.
inline constexpr Notice<vela::VLString*> kActivityGainMailPrize{"ActivityGainMailPrize"};
inline constexpr Notice<> kRefreshSignInRecord{"REFRESH_SIGN_IN_RECORD"};
inline constexpr Notice<> kUpdateGiftInfo{"UPDATE_GIFT_INFO"};
inline constexpr Notice<> kUpdateFriendRegardInfo{"UPDATE_FRIEND_REGARD_INFO"};
inline constexpr Notice<> kUpdatePlayerActivityList{"UPDATE_PLAYER_ACTIVITY_LIST"};
// With the sender's character id.
inline constexpr Notice<vela::VLString*> kGainGiftSuccess{"GainGiftSuccess"};

// The overlays the mediator keeps: shown while the flag is on.
inline constexpr Notice<bool> kEnableTouchMask{"EnableTouchMask"};
inline constexpr Notice<bool> kShowAsynchronousBlockView{"ShowAsynchronousBlockView"};
inline constexpr Notice<bool> kShowServerReconnectBlockView{"ShowServerReconnectBlockView"};
// The mall on a tab (a MallPanelTabTag), and the VIP view, after a confirm box for want of wealth.
inline constexpr Notice<int> kShowMallPanel{"ShowMallPanel"};
inline constexpr Notice<> kShowVipView{"ShowVIPView"};
// The activity list, from the views of any feature (the mall's first-recharge pop-up among them).
inline constexpr Notice<> kShowCActivityPanel{"ShowCActivityPanel"};
// The player is back from the device's network settings: reconnect again.
inline constexpr Notice<> kWirelessSettingBack{"WirelessSettingBack"};
// The player asks to leave the game: a box confirms it.
inline constexpr Notice<> kExitApplication{"ExitApplication"};
// Closes the alert box on screen, however it was opened.
inline constexpr Notice<> kCloseAlertBox{"CLOSE_ALERT_BOX"};

}  // namespace ManagerNotices
