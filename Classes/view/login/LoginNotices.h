#pragma once

#include "seams/Notice.h"

// The notices of the login's views: the recent zones changed, and a zone was
// chosen in the zone list (the enter-game scene shows it).
namespace LoginNotices {
inline constexpr Notice<> kUpdateAllLoginRecords{"UpdateAllLoginRecords"};
inline constexpr Notice<> kUpdateEnterGameSceneLabelInfo{"UpdateEnterGameSceneLabelInfo"};
}  // namespace LoginNotices
