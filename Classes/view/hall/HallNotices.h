#pragma once

#include "seams/Notice.h"

// The notices that open the hall's heads-up display.
namespace HallNotices {
inline constexpr Notice<> kShowCharacterInfoView{"ShowCharacterInfoView"};
inline constexpr Notice<> kShowSettingPanel{"ShowSettingPanel"};
}  // namespace HallNotices
