#pragma once

#include "seams/Notice.h"

// The notices of the arena views.
namespace ArenaViewNotices {
// Opens the new rank panel.
inline constexpr Notice<> kShowNewRankPanel{"ShowNewRankPanel"};
}  // namespace ArenaViewNotices
