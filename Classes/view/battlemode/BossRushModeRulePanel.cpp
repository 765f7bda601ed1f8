/*
 * Loads the rules layout, centres it over a dim layer and fills the labels rult1_txt to rult5_txt
 * with the translations of the same number. init fails if the layout, the close button or one of
 * the labels is missing.
 */
#include "view/battlemode/BossRushModeRulePanel.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "manager/LanguageManager.h"

using namespace vela;

bool CBossRushModeRulePanel::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::Widget* inner = nullptr;
    if (!loadLayout("ui/boss_rush_rule_panel.json") || !bind(inner, "inner_bg") ||
        !onTap("close_btn", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    root->setPosition(centredIn(visible, size));
    for (int rule = 1; rule <= 5; ++rule) {
        ui::Label* text = nullptr;
        const std::string name = "rult" + std::to_string(rule) + "_txt";
        if (!bindIn(text, inner, name.c_str())) {
            return false;
        }
        text->setText(LanguageManager::translate("BOSS_RUSH_BATTLE_RULT" + std::to_string(rule)));
    }
    setTouchPriority(ViewDepths::kPopup.touchPriority);
    return true;
}

void CBossRushModeRulePanel::onEnter()
{
    BaseView::onEnter();
    // Starting from nothing, the panel grows to 1.2 in 0.2 seconds and settles at 1.0 in another
    // 0.1.
    setScale(0);
    runAction(VLSequence::create(VLScaleTo::create(0.2f, 1.2f), VLScaleTo::create(0.1f, 1.0f), nullptr));
}

bool CBossRushModeRulePanel::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    // The group still passes the touch to widgets such as the close button; its answer is dropped,
    // since true claims touches that hit none.
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}
