#pragma once

#include "seams/Notice.h"

#include <string>

namespace pb {
class CharacterGoodsItemDef;
}

// The equipment workshop's pages, by tab; kNoPage (never posted) means no page shown yet.
enum EquipUpgradeViewTag { kStrengthenTag = 0, kQualityTag = 1, kGemInlayTag = 2, kChangeFashionTag = 3, kNoPage = 4 };

// What the equipment workshop opens on: a general's piece (general id and
// equipment id) or the leader's (the general id empty, the piece by goods
// item id), the page, an EquipUpgradeViewTag, and the z-order the workshop
// takes on the running scene when it opens. A record built as it is names
// the leader and the strengthening page at z-order 0. It lives only during
// the post that carries it.
struct SwitchEquip {
    std::string generalId;
    std::string goodsItemId;
    int equipId = 0;
    int page = kStrengthenTag;
    int zOrder = 0;
};

// The tips' own notices.
namespace TipsNotices {

// Closes the pop-up tips layer on screen (the item tips' workshop buttons post it).
inline constexpr Notice<> kHideTipsLayer{"HIDE_TIPS_LAYER"};
// The goods pop-ups' answers: sell the item (read during the post), synthesize gems of a template id.
inline constexpr Notice<const pb::CharacterGoodsItemDef*> kShowPaymentPanelWithSellGoodsMode{
    "ShowPaymentPanelWithSellGoodsMode"};
// Opens the split of a stack of general cards (the tips' split button).
inline constexpr Notice<const pb::CharacterGoodsItemDef*> kShowGeneralCardSplitView{"ShowGeneralCardSplitView"};
inline constexpr Notice<int> kShowGemSyntheticPanel{"SHOW_GEM_SYNTHETIC_PANEL"};
// Opens the experience goods use view for a goods template id (the bag posts it).
inline constexpr Notice<int> kShowExperienceGoodsUseView{"ShowExperienceGoodsUseView"};
// Opens the bag on a tab (the toolbar and the acquisition view post it).
inline constexpr Notice<int> kShowBagPanel{"SHOW_BAG_PANEL"};
// Replaces the scene by the instance-mode chooser's with the mode panel of
// the view name on it (the acquisition view's instance sources).
inline constexpr Notice<const char*> kSwitchToInstanceMode{"SwitchToInstanceMode"};
// Opens the equipment workshop; the record lives only during the post.
inline constexpr Notice<const SwitchEquip*> kShowEquipUpgradePanel{"ShowEquipUpgradePanel"};

}  // namespace TipsNotices
