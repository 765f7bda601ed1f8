#pragma once

#include "seams/Notice.h"
#include "tips/TipsNotices.h"

namespace vela {
class VLString;
}

// The notices between the workshop's cells and their panels.
namespace WorkshopNotices {
// A gem of the synthesis panel's list was tapped: its item id.
inline constexpr Notice<const char*> kGemSelect{"GemSelect"};
// A material's icon of the synthesis panel reached the result slot.
inline constexpr Notice<> kGemAnimationSucceed{"GemAnimationSuceed"};
// The workshop on screen moves to the record's target and shows its page.
inline constexpr Notice<const SwitchEquip*> kSwitchEquipUpgradeViewTag{"SwitchEquipUpgradeViewTag"};
// The workshop on screen selects the record's piece, on the page it shows.
inline constexpr Notice<const SwitchEquip*> kSwitchSelectEquip{"SwitchSelectEquip"};
// The workshop, made if it was not yet but not shown, selects the general of the id (empty: the
// leader); its next showing without a record starts on him.
inline constexpr Notice<vela::VLString*> kSelectGeneral{"SELECT_GENERAL"};
// The suit view was closed by its button.
inline constexpr Notice<> kCloseEquipSuitView{"close_equip_suit_view"};
}  // namespace WorkshopNotices
