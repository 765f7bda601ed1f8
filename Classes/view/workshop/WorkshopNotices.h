#pragma once

#include "seams/Notice.h"

// The notices between the workshop's cells and their panels.
namespace WorkshopNotices {
// A gem of the synthesis panel's list was tapped: its item id.
inline constexpr Notice<const char*> kGemSelect{"GemSelect"};
// A material's icon of the synthesis panel reached the result slot.
inline constexpr Notice<> kGemAnimationSucceed{"GemAnimationSuceed"};
}  // namespace WorkshopNotices
