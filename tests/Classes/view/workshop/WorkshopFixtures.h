#pragma once

#include "view/workshop/EquipStrengthenView.h"
#include "view/workshop/EquipUpgradeView.h"

namespace vela::test {

inline constexpr int kHat = 101001;
inline constexpr int kCoat = 103001;
inline constexpr int kGem = 300101;  // what the first quality steps of both pieces cost
// The avatar panel's cells of the leader's hat and clothes.
inline constexpr int kHatSlot = 6;
inline constexpr int kClothesSlot = 2;

// The workshop's strengthening page, or null.
inline EquipStrengthenView* strengthenPage(EquipUpgradeView* workshop)
{
    return workshop ? dynamic_cast<EquipStrengthenView*>(workshop->page(kStrengthenTag)) : nullptr;
}

}  // namespace vela::test
