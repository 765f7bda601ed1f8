#pragma once

#include "seams/Notice.h"

#include <string>

namespace pb {
class ImPlayerInfo;
}

// Whom a private chat opened from the friends panel talks to.
struct PrivateChatTarget {
    std::string charId;
    std::string charName;
};

// The notices of the social views.
namespace SocialViewNotices {
// Opens the chat panel (in place of the hall's mini chat).
inline constexpr Notice<> kShowChatView{"ShowChatView"};
// Opens the chat panel on a private chat with the player.
inline constexpr Notice<const PrivateChatTarget*> kShowPrivateChat{"ShowPrivateChat"};
// Opens the friends panel; its rows close it.
inline constexpr Notice<> kShowFriendPanel{"ShowFriendPanel"};
inline constexpr Notice<> kHideFriendPanel{"HideFriendPanel"};
// The player the friends panel's tab selects, for its player card; null when the tab's list is empty.
inline constexpr Notice<const pb::ImPlayerInfo*> kUpdateFriendAvatar{"updateFriendAvatar"};
// Closes the social screens' container (CSocialPanel) while it is on the scene.
inline constexpr Notice<> kCloseSocialPanel{"CLOSE_SOCIAL_PANEL"};
// Opens the gift and greeting messages; the friends panel's gifts tab posts it.
inline constexpr Notice<> kShowGiftMessagePanel{"ShowGiftMessagePanel"};
// Opens the presents for the friend IMData::presentPopularityFromId names.
inline constexpr Notice<> kShowPresentGiftPanel{"ShowPresentGiftPanel"};
}  // namespace SocialViewNotices
