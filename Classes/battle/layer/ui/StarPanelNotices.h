#pragma once

#include "seams/Notice.h"

// The star conditions' detail panel was closed: whoever opened it may open
// another.
namespace StarPanelNotices {
inline constexpr Notice<> kUpdateStarPanel{"UpdateStarPanel"};
}  // namespace StarPanelNotices
