#pragma once

#include "seams/Notice.h"

// The notices of the elite views.
namespace EliteNotices {
// Opens the elite season's mode view.
inline constexpr Notice<> kShowAshvaneModeView{"ShowAshvaneModeView"};
// Opens the elite season's information view.
inline constexpr Notice<> kShowAshvaneEliteView{"ShowAshvaneEliteView"};
// The honour shop entered (true) or left the scene: the mode view opens one at a time.
inline constexpr Notice<bool> kAshvaneShopVisible{"ashvane_shop_visible"};
}  // namespace EliteNotices
