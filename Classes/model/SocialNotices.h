#pragma once

#include "manager/ManagerNotices.h"
#include "seams/Notice.h"

namespace pb {
class CharacterTaskDef;
class ImPlayerInfo;
class msg_chatMsg;
}  // namespace pb
namespace vela {
class VLArray;
class VLBool;
class VLInteger;
class VLString;
}  // namespace vela

// The notifications of the social, activity and task model for the views
// (friends, chat, gifts and greetings, the guide's progress, activities,
// sign-in and tasks). Records and texts are read only during the post.
namespace SocialNotices {

inline constexpr Notice<> kRefreshGainGift{"RefreshGainGift"};
inline constexpr Notice<> kUpdateFriendList{"UpdateFriendList"};
using ManagerNotices::kUpdateAddFriendRequestList;  // observed by the reminders too
// With a VLInteger of the friend page to show (3: the requests).
inline constexpr Notice<vela::VLInteger*> kRefreshFriendList{"RefreshFriendList"};
// The player found, an empty record when none was.
inline constexpr Notice<const pb::ImPlayerInfo*> kPostFindFriendResult{"PostFindFriendResult"};
// The friend as still held, just before the record goes.
inline constexpr Notice<const pb::ImPlayerInfo*> kRemoveFriend{"REMOVE_FRIEND"};
using ManagerNotices::kUpdateGiftInfo;  // observed by the reminders too
inline constexpr Notice<const pb::msg_chatMsg*> kPostChatMessage{"PostChatMessage"};
inline constexpr Notice<> kSendGiftSuccess{"SendGiftSuccess"};
// With the sender's character id.
using ManagerNotices::kGainGiftSuccess;         // observed by the reminders too
using ManagerNotices::kUpdateFriendRegardInfo;  // observed by the reminders too
inline constexpr Notice<> kUpdateRecommendFriends{"UpdateRecommendFriends"};

// With false (null) when the guide's progress arrived: the hall takes its own
// blocking view away. A set flag (a script may post one) does nothing.
inline constexpr Notice<bool> kShowHallAsynchronousBlockView{"SHOW_HALL_ASYNCHRONOUS_BLOCK_VIEW"};
// With the name of each unlocked module, each time the modules arrive.
using ManagerNotices::kActivateModule;  // observed by the reminders too

// The activity list: a player record changed (with its template id), or the
// general activity arrived (with none).
inline constexpr Notice<vela::VLInteger*> kActivityProxyUpdate{"ActivityProxyUpdate"};
// With the template id whose prize was gained.
using ManagerNotices::kActivityGainSucceed;  // observed by the reminders too
inline constexpr Notice<> kActivityGeneralUpdate{"ActivityGeneralUpdate"};
// With the VLIntegers of the template ids whose daily records went.
inline constexpr Notice<vela::VLArray*> kActivityProxyDailyReset{"ActivityProxyDailyReset"};
// Prize mails: after each list (with a VLBool of true), with the id of a mail claimed.
inline constexpr Notice<vela::VLBool*> kActivityNewPrizeMail{"ActivityNewPrizeMail"};
using ManagerNotices::kActivityGainMailPrize;  // observed by the reminders too
inline constexpr Notice<> kActivityExchangeCDKeySucceed{"ActivityExchangeCDKeySucceed"};
// The activity centre: its counters arrived; a prize gained, with the
// activity type of its page (7 free action power, 15 month card, 16 life-long member).
inline constexpr Notice<> kActivityRefresh{"ActivityRefresh"};
inline constexpr Notice<vela::VLInteger*> kActivityGainRewardSuccess{"ActivityGainRewardSuccess"};
inline constexpr Notice<> kActivityOpenMonthCardVip{"ActivityOpenMonthCardVip"};
inline constexpr Notice<> kActivityGainMonthCardVipPrizeSucceed{"ActivityGainMonthCardVipPrizeSucceed"};
inline constexpr Notice<> kUpdateFirstSevenDayPrizeRecord{"UPDATE_FIRST_SEVEN_DAY_PRIZE_RECORD"};
inline constexpr Notice<> kGainFirstSevenDaySucceed{"GAIN_FIRST_SEVEN_DAY_SUCCEED"};
inline constexpr Notice<> kGainFirstSevenDayFailed{"GAIN_FIRST_SEVEN_DAY_FAILED"};
inline constexpr Notice<> kForceRemoveModuleActivationView{"FORCE_REMOVE_MODULE_ACTIVATION_VIEW"};

// Sign-in: the records arrived; the day's prize state arrived or the prize was gained.
using ManagerNotices::kRefreshSignInPrizeGainRecord;  // observed by the reminders too
using ManagerNotices::kRefreshSignInRecord;           // observed by the reminders too

// Tasks: the character's tasks changed; a prize was gained (with the task,
// whose row the panel removes); a prize request failed (the buttons are
// touchable again).
using ManagerNotices::kUpdateTaskInfo;  // observed by the reminders too
inline constexpr Notice<const pb::CharacterTaskDef*> kRemoveTaskItemInTaskPanel{"REMOVE_TASK_ITEM_IN_TASK_PANEL"};
inline constexpr Notice<> kEnableGainTaskPrizeButtonTouch{"ENABLE_GAIN_TASK_PRIZE_BUTTON_TOUCH"};

}  // namespace SocialNotices
