#pragma once

#include "seams/Notice.h"

// The notices of the social views.
namespace SocialViewNotices {
// Opens the chat view.
inline constexpr Notice<> kShowChatView{"ShowChatView"};
}  // namespace SocialViewNotices
