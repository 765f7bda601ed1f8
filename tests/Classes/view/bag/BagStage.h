#pragma once

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "VLDirector.h"

#include "base/BaseAutoExtendScrollView.h"
#include "base/BaseTabGroup.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "mediator/ApplicationMediator.h"
#include "tips/PopupTips2.h"
#include "view/bag/BagCell.h"
#include "view/bag/BagPanel2.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"

namespace vela::test {

// Frames past the toolbar's unfolding block, a panel's fade or the tips' slide.
constexpr int kSettleFrames = 15;

// The bag as the hall's bag button opens it, or null.
inline BagPanel2* openBag(ViewStage& stage)
{
    HallNotices::kShowToolBar.post();
    auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
    if (!bar) {
        return nullptr;
    }
    stage.step(kSettleFrames);
    stage.tap(bar->button(Toolbar::kCharacter));
    stage.step(kSettleFrames);
    return topView<BagPanel2>();
}

// The cell showing the grid's index (its row in the grid's reused rows), or null.
inline BagCell* bagCellAt(BagPanel2* bag, unsigned index)
{
    return static_cast<BagCell*>(bag->grid()->itemAt(static_cast<int>(index)));
}

// A tap on the bag's tab of the tag.
inline void tapBagTab(ViewStage& stage, BagPanel2* bag, int tag)
{
    for (unsigned i = 0; i < bag->getChildren()->count(); ++i) {
        if (auto* tabs = dynamic_cast<BaseTabGroup*>(bag->getChildren()->objectAtIndex(i))) {
            for (BaseTab* tab : tabs->getTabs()) {
                if (tab->getTag() == tag) {
                    stage.tap(ViewStage::centreOf(tab));
                }
            }
        }
    }
    stage.step();
}

// A touch on the bag's cell, which slides its tips in; their button of the name, or null.
inline ui::Widget* bagTipsButton(ViewStage& stage, BagPanel2* bag, unsigned cell, const char* button)
{
    const VLPoint at = ViewStage::centreOf(bagCellAt(bag, cell));
    stage.press(at);
    stage.release(at);
    stage.step(kSettleFrames);
    return bag->shownTips() ? bag->shownTips()->button(button) : nullptr;
}

}  // namespace vela::test
