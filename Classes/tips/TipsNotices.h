#pragma once

#include "seams/Notice.h"

#include <string>

namespace pb {
class CharacterGoodsItemDef;
}

// What the equipment workshop opens on: the leader's piece (goods item id,
// the general id empty) or a general's piece (general id and equipment id),
// its page, and the z-order it takes on the running scene (`last`). A
// record built as it is names the leader and the strengthening page at
// z-order 0. It lives only during the post that carries it.
struct SwitchEquip {
    static constexpr int kStrengthenPage = 0;
    static constexpr int kQualityPage = 1;
    static constexpr int kInlayPage = 2;
    static constexpr int kFashionPage = 3;

    std::string goodsItemId;
    std::string generalId;
    int equipId = 0;
    int page = kStrengthenPage;
    int last = 0;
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
