#pragma once

#include "seams/Notice.h"

namespace pb {
class ImPlayerInfo;
class msg_chatMsg;
}  // namespace pb
namespace vela {
class VLInteger;
class VLString;
}  // namespace vela

// The notifications of the social, activity and task model for the views
// (friends, chat, gifts and greetings, the guide's progress, activities,
// sign-in and tasks). Records and texts are read only during the post.
namespace SocialNotices {

inline constexpr Notice<> kRefreshGainGift{"RefreshGainGift"};
inline constexpr Notice<> kUpdateFriendList{"UpdateFriendList"};
inline constexpr Notice<> kUpdateAddFriendRequestList{"UpdateAddFriendRequestList"};
// With a VLInteger of the friend page to show (3: the requests).
inline constexpr Notice<vela::VLInteger*> kRefreshFriendList{"RefreshFriendList"};
// The player found, an empty record when none was.
inline constexpr Notice<const pb::ImPlayerInfo*> kPostFindFriendResult{"PostFindFriendResult"};
// The friend as still held, just before the record goes.
inline constexpr Notice<const pb::ImPlayerInfo*> kRemoveFriend{"REMOVE_FRIEND"};
inline constexpr Notice<> kUpdateGiftInfo{"UPDATE_GIFT_INFO"};
inline constexpr Notice<const pb::msg_chatMsg*> kPostChatMessage{"PostChatMessage"};
inline constexpr Notice<> kSendGiftSuccess{"SendGiftSuccess"};
// With the sender's character id.
inline constexpr Notice<vela::VLString*> kGainGiftSuccess{"GainGiftSuccess"};
inline constexpr Notice<> kUpdateFriendRegardInfo{"UPDATE_FRIEND_REGARD_INFO"};
inline constexpr Notice<> kUpdateRecommendFriends{"UpdateRecommendFriends"};

// The guide's progress arrived: the hall takes its own blocking view away.
inline constexpr Notice<> kShowHallAsynchronousBlockView{"SHOW_HALL_ASYNCHRONOUS_BLOCK_VIEW"};
// With the name of each unlocked module, each time the modules arrive.
inline constexpr Notice<const char*> kActivateModule{"ActivateModule"};

}  // namespace SocialNotices
