#include "battle/layer/ui/BattleStarPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "cocoa/VLString.h"

using namespace vela;

CBattleStarPanel* CBattleStarPanel::create(const ConditionsData& conditions, int section)
{
    auto* panel = new CBattleStarPanel();
    return vlAutoreleasedIfInit(panel, panel->init(conditions, section));
}

int CBattleStarPanel::starKind(const ConditionsData& conditions, int section)
{
    const int inChapter = section % 100;
    if (inChapter == 3) {
        return conditions.chapter == 1 ? 1 : 2;
    }
    return inChapter == 7 ? 3 : 1;
}

bool CBattleStarPanel::init(const ConditionsData& given, int givenSection)
{
    if (!TouchGroup::init()) {
        return false;
    }
    innerGroup = ui::TouchGroup::create();
    addChild(innerGroup);
    section = givenSection;
    conditions = given;
    if (!layout.load("CBattleStarPanel", "ui/pve_battle_star_panel.json")) {
        return true;  // logged: the battle goes on without its stars
    }
    ui::Widget* root = layout.root();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    root->setPosition(
        VLPoint((visible.width - root->getSize().width) / 2, (visible.height - root->getSize().height) / 2));
    layout.attachTo(innerGroup, 0);
    starButton = layout.find<ui::ImageView>("star_button");
    if (starButton) {
        starButton->setTouchEnabled(true);
    }
    const int kind = starKind(conditions, section);
    const std::string star = VLString::createWithFormat("ui/pve_star/star_small_%d.png", kind)->getCString();
    const std::string background =
        VLString::createWithFormat("ui/pve_star/star_bg_%d.png", kind == 3 ? 2 : 1)->getCString();
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i + 1);
        starBackgrounds[i] = starButton ? layout.findIn<ui::ImageView>(starButton, ("bg_" + index).c_str()) : nullptr;
        stars[i] =
            starBackgrounds[i] ? layout.findIn<ui::ImageView>(starBackgrounds[i], ("star" + index).c_str()) : nullptr;
        if (stars[i]) {
            stars[i]->loadTexture(star.c_str());
        }
        if (starBackgrounds[i]) {
            starBackgrounds[i]->loadTexture(background.c_str());
        }
    }
    return true;
}

void CBattleStarPanel::setTransparentBg(bool transparent)
{
    transparentBg = transparent;
    if (starButton) {
        starButton->loadTexture(transparent ? "ui/pve_star/star_button_1.png" : "ui/pve_star/star_button.png");
    }
}

void CBattleStarPanel::setVisiableStar(bool star1, bool star2, bool star3)
{
    const bool shown[3] = {star1, star2, star3};
    for (int i = 0; i < 3; ++i) {
        if (stars[i]) {
            stars[i]->setVisible(shown[i]);
        }
        if (transparentBg && starBackgrounds[i]) {
            starBackgrounds[i]->setVisible(shown[i]);
        }
    }
}

void CBattleStarPanel::setTouchPriority(int priority)
{
    innerGroup->setTouchPriority(priority);
}
