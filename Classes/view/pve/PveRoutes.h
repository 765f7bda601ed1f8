#pragma once

#include "seams/Route.h"

class RouteTable;

// The single-player chapters' views, by route.
namespace PveRoutes {
inline constexpr Route kPVEView{"PVEView"};
inline constexpr Route kPVESectionInfoView{"PVESectionInfoView"};
inline constexpr Route kTranscripModeChoseView{"TranscripModeChoseView"};
inline constexpr Route kClimbingTowerPanel{"ClimbingTowerPanel"};
inline constexpr Route kSectionSoliderPanel{"SectionSoliderPanel"};
inline constexpr Route kSatanSealPanel{"SatanSealPanel"};
}  // namespace PveRoutes

// The chapters' views: the section detail, opened over the running scene on
// "ShowPveSectionInfoView". Main thread only.
void registerPveRoutes(RouteTable& routes);
