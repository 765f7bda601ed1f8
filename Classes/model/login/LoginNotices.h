#pragma once

#include "seams/Notice.h"

// The notices of the login's scenes and views: the recent zones changed, a
// zone was chosen in the zone list (the enter-game scene shows it), and the
// scenes' requests to open the zone list and the announcement panel.
namespace LoginNotices {
inline constexpr Notice<> kUpdateAllLoginRecords{"UpdateAllLoginRecords"};
inline constexpr Notice<> kUpdateEnterGameSceneLabelInfo{"UpdateEnterGameSceneLabelInfo"};
inline constexpr Notice<> kShowZoneListView{"ShowZoneListView"};
inline constexpr Notice<> kShowAnnouncementPanel{"ShowAnnouncementPanel"};
}  // namespace LoginNotices
