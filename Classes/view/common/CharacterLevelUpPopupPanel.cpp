/*
 * Takes its numbers from the player's record once, in init, and does not follow later changes.
 * init needs the layout, the turning widget, the close button and all eight labels; one missing
 * makes it fail. Movement starts in onEnter, and the level-up notice goes out from onExit, so it
 * is posted however the view is removed.
 */
#include "view/common/CharacterLevelUpPopupPanel.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "manager/ViewManager.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"

#include <string>

using vela::VLPoint;

bool CharacterLevelUpPopupPanel::init()
{
    if (!BaseTouchLayer::init(ViewDepths::kPopup.touchPriority)) {
        return false;
    }
    addDimLayer();
    // The order matters: the widgets can be found only after the layout has loaded, and the chain
    // stops at the first failure.
    if (!loadLayout("ui/character_level_up_popup_panel.json", ViewDepths::kPopup.widgetPriority()) ||
        !bind(turning, "rotate_effect") || !onTap("button_close", [this] { close(); })) {
        return false;
    }
    centreLayoutRoot();
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    // Wide, so that a hostile level at either end of int does not overflow.
    const long long level = record.level();
    // The old values are derived from the new ones, for a rise of one level. Level 30 with power
    // 150 shows 29 to 30 for both levels, 120 to 150 for power and 129 to 130 for the limit.
    const long long power = record.actionpower();
    return fill("character_level_1", level - 1) && fill("character_level_2", level) && fill("sinew_1", power - level) &&
           fill("sinew_2", power) && fill("general_level_1", level - 1) && fill("general_level_2", level) &&
           fill("sinew_limit_1", level + 99) && fill("sinew_limit_2", level + 100);
}

// Returns false when the layout has no label of that name, which stops the chain in init.
bool CharacterLevelUpPopupPanel::fill(const char* label, long long value)
{
    vela::ui::Label* text = nullptr;
    if (!bind(text, label)) {
        return false;
    }
    text->setText(std::to_string(value));
    return true;
}

void CharacterLevelUpPopupPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    // Started on screen only: an action on a node that never enters would
    // hold it for ever.
    turning->stopAllActions();
    // One turn takes four seconds. Stopping earlier actions first keeps a second entry from adding
    // another rotation and doubling the speed.
    turning->runAction(vela::VLRepeatForever::create(vela::VLRotateBy::create(4.0f, 360.0f)));
    ViewManager::runPopupViewAction(this, nullptr);
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
}

void CharacterLevelUpPopupPanel::onExit()
{
    // Posted before the base class takes the view down, so listeners run while that is still to
    // come.
    ModelNotices::kCharacterLevelUp.post();
    BaseTouchLayer::onExit();
}
