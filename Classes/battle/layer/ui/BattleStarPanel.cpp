/*
 * Shows three star pictures from a UI layout and keeps them in step with the flags it is given.
 * init fills an inner touch group with the layout, and setVisiableStar then shows or hides the
 * stars by index, passing the same flags to the detail panel while one counts as open. A tap opens
 * that panel and raises detailOpenCount, which blocks further taps until the kUpdateStarPanel
 * notice sets it back to zero. The layout may fail to load, so the button and star pointers can be
 * null and are checked before use.
 */
#include "battle/layer/ui/BattleStarPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "battle/BattleDataManager.h"
#include "battle/layer/ui/PVEStarPanel.h"
#include "battle/layer/ui/StarPanelNotices.h"
#include "platform/VLCommon.h"
#include "utils/Centring.h"

using namespace vela;

CBattleStarPanel* CBattleStarPanel::create(const ConditionsData& conditions, int section)
{
    auto* panel = new CBattleStarPanel();
    return vlAutoreleasedIfInit(panel, panel->init(conditions, section));
}

CBattleStarPanel::~CBattleStarPanel()
{
    // detailPanel holds a reference of its own, so the pointer stays valid after the detail panel
    // has left the scene.
    vlReleaseNull(detailPanel);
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
    root->setPosition(centredIn(visible, root->getSize()));
    layout.attachTo(innerGroup, 0);
    starButton = layout.find<ui::ImageView>("star_button");
    if (starButton) {
        layout.onTap("star_button", [this] { onTouchBgHandler(); });
    }
    const int kind = PVEStarPanel::starKind(conditions, section);
    const std::string star = PVEStarPanel::starPicture(kind);
    const std::string background = PVEStarPanel::starBackground(kind);
    // Layout names count from 1: i = 0 looks for bg_1 and, inside it, star1. A missing background
    // leaves its star null too.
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
        // Without the transparent look the background stays in place when its star goes.
        if (transparentBg && starBackgrounds[i]) {
            starBackgrounds[i]->setVisible(shown[i]);
        }
    }
    // The count decides, not the pointer, because detailPanel still points at a panel that has
    // been closed.
    if (detailOpenCount != 0 && detailPanel) {
        detailPanel->setEnableStar(star1, star2, star3);
    }
}

void CBattleStarPanel::onTouchBgHandler()
{
    if (detailOpenCount != 0 || conditions.chapter == 1 || CBattleDataManager::sharedBattleDataManager()->isPause()) {
        return;
    }
    PVEStarPanel* detail = PVEStarPanel::create(conditions, section);
    VL_RETURN_IF(!detail, , "no star conditions panel");
    vlSetRetained(detailPanel, detail);
    detail->setPosition(VLPoint(-493, -getContentSize().height / 2 + 100));
    addChild(detail);
    ++detailOpenCount;
    bool shown[3];
    for (int i = 0; i < 3; ++i) {
        // A star whose picture is missing counts as shown, so the detail panel does not report a
        // condition lost for want of a picture.
        shown[i] = !stars[i] || stars[i]->isVisible();
    }
    detail->setEnableStar(shown[0], shown[1], shown[2]);
}

void CBattleStarPanel::onUpdateBattleStarPanel()
{
    detailOpenCount = 0;
}

void CBattleStarPanel::onEnter()
{
    TouchGroup::onEnter();
    // The callback captures this, so the subscription lasts only from onEnter to onExit.
    detailClosed = StarPanelNotices::kUpdateStarPanel.observe([this] { onUpdateBattleStarPanel(); });
}

void CBattleStarPanel::onExit()
{
    detailClosed.cancel();
    TouchGroup::onExit();
}

void CBattleStarPanel::setTouchPriority(int priority)
{
    // innerGroup is made in init, which must have run first.
    innerGroup->setTouchPriority(priority);
}
