#pragma once

#include "seams/Notice.h"

// The notices of the activity views.
namespace ActivityNotices {
// Takes the activity centre off the scene (it is kept for the next showing).
inline constexpr Notice<> kRemoveActivityCenter{"RemoveActivityCenter"};
}  // namespace ActivityNotices
