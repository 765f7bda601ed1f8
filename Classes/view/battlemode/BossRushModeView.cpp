/*
 * Runs the boss-rush screen: init binds the layout, puts the map in its scroll area and fills the
 * labels, and onEnter starts the slide and listens for notices. A reset goes from the button
 * through a confirm box to the proxy, and the success notice, not the tap, refreshes the count and
 * the map. The rules panel and the shop are made on demand, held by a retain of their own and
 * given up on exit or destruction. The shop reports by notice when it comes and goes, and the foot
 * strip follows.
 */
#include "view/battlemode/BossRushModeView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionTransform.h"
#include "manager/LanguageManager.h"
#include "model/BattleModeNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy.h"
#include "tips/TipsManager.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/battlemode/BossRushMapView.h"
#include "view/battlemode/BossRushModeRulePanel.h"
#include "view/battlemode/BossRushShopView.h"

#include <string>

using namespace vela;

namespace {

constexpr float kSlideSeconds = 0.2f;

}  // namespace

CBossRushModeView::~CBossRushModeView()
{
    // This runs again after onExit has done the same, so it relies on both pointers being null by
    // then; otherwise the panels would be released twice.
    forgetPanels();
}

// Gives back this view's own retains. A panel still on the stage is also held by its parent.
void CBossRushModeView::forgetPanels()
{
    vlReleaseNull(rules);
    vlReleaseNull(shop);
}

bool CBossRushModeView::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::ScrollView* scroll = nullptr;
    ui::Label* tip = nullptr;
    ui::Widget* background = nullptr;
    ui::Widget* resetBackground = nullptr;
    // The chain stops at the first failure and its order matters: the background is bound before
    // the widgets sought in it, and both foot groups before their labels.
    if (!loadLayout("ui/boss_rush_view.json") || !bind(background, "bg") || !bindIn(scroll, background, "map_scroll") ||
        !bindIn(tip, background, "actionpower_tip") || !bindIn(resetBackground, background, "reset_text_bg") ||
        !bindIn(resetLabel, resetBackground, "reset_text") || !bind(actionPower, "actionpower_bg") ||
        !bind(tickets, "ticket_bg") || !bind(shopButton, "shop_btn") ||
        !bindIn(actionPowerLabels[0], actionPower, "actionpower_txt1") ||
        !bindIn(actionPowerLabels[1], actionPower, "actionpower_txt2") ||
        !bindIn(ticketLabels[0], tickets, "ticket_txt1") || !bindIn(ticketLabels[1], tickets, "ticket_txt2") ||
        !onTap("close_btn", [this] { close(); }) || !onTap("reset_btn", [this] { onResetHandler(); }) ||
        !onTap("rule_btn", [this] { onShowRuleHandler(); }) || !onTap("shop_btn", [this] { onShowShopHandler(); })) {
        return false;
    }
    map = CBossRushMapView::create(this);
    if (!map) {
        return false;
    }
    scroll->addChild(map);
    scroll->setInnerContainerSize(map->getSize());
    tip->setText(LanguageManager::translate("BOSS_RUSH_TIPS1"));
    // Comes after the map is made, so that this one call both fills the label and draws the map.
    onUpdateResetCount();

    ui::Widget* root = layoutRoot();
    // Half the height the screen has beyond the layout, which is also the y where onEnter brings
    // the root to rest. With a screen of 800 and a layout of 720, d is 40: the strip sits at 15 in
    // the root and so at 55 on the screen.
    const float d = (visible.height - root->getSize().height) / 2;
    actionPower->setPosition(VLPoint(215, 55 - d));
    tickets->setPosition(VLPoint(580, 55 - d));
    shopButton->setPosition(VLPoint(878, 55 - d));
    const std::string power = std::to_string(PlayerInfoData::getInstance()->getCharDef().actionpower());
    for (ui::Label* label : actionPowerLabels) {
        label->setText(power);
    }
    updateBossRushTicket();
    root->setPosition(VLPoint(0, visible.height));
    setTouchPriority(ViewDepths::kPanel.touchPriority);
    return true;
}

void CBossRushModeView::onEnter()
{
    BaseView::onEnter();
    // The screen slides in from the top (an action started off the stage would hold the view).
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    ui::Widget* root = layoutRoot();
    root->runAction(VLMoveTo::create(kSlideSeconds, VLPoint(0, (height - root->getSize().height) / 2)));
    observe(BattleModeNotices::kResetBossRushSucceed, [this] { onUpdateResetCount(); });
    observe(BattleModeViewNotices::kShowBossRushShop, [this](bool shown) { onShowShop(shown); });
    // The shop updates its own labels on the same notice; this keeps the hidden strip right for
    // when the shop closes.
    observe(BattleModeNotices::kBuyBossRushGoodsSucceed, [this] { updateBossRushTicket(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
}

void CBossRushModeView::onExit()
{
    BaseView::onExit();
    forgetPanels();
}

void CBossRushModeView::updateBossRushTicket()
{
    const std::string tickets = std::to_string(PlayerInfoData::getInstance()->getCharDef().bossrushticket());
    for (ui::Label* label : ticketLabels) {
        if (label) {
            label->setText(tickets);
        }
    }
}

void CBossRushModeView::onUpdateResetCount()
{
    if (resetLabel) {
        resetLabel->setText(LanguageManager::translate("BOSSRUSH_DAILY_RESET_COUNT_TIP",
                                                       CBattleModeProxy::getInstance()->getLeftBossRushResetCount()));
    }
    if (map) {
        map->resetStatus();
    }
}

void CBossRushModeView::onShowShop(bool shown)
{
    for (ui::Widget* widget : {actionPower, tickets, shopButton}) {
        widget->setVisible(!shown);
    }
}

void CBossRushModeView::onResetHandler()
{
    // Without a reset left no request can be sent from here: the player gets a box with one of two
    // explanations, chosen by VIP level.
    if (CBattleModeProxy::getInstance()->getLeftBossRushResetCount() >= 1) {
        TipsManager::showAlertBox(
            LanguageManager::translate("BOSSRUSH_RESET_TIP"), this,
            [this](ConfirmBoxResultType result) { onConfirmReset(result); }, TipsManager::kConfirmCaption, true,
            TipsManager::kCancelCaption, nullptr);
        return;
    }
    const std::string text =
        PlayerInfoData::getInstance()->getCharDef().viplevel() <= CBattleModeProxy::kResetVipLevel
            ? LanguageManager::translate("BOSSRUSH_DAILY_RESET_COUNT_LIMIT", CBattleModeProxy::kResetVipLevel)
            : LanguageManager::translate("BOSSRUSH_DAILY_RESET_VIP_COUNT_LIMIT");
    TipsManager::showAlertBox(text, nullptr, nullptr, TipsManager::kConfirmCaption, false, TipsManager::kCancelCaption,
                              nullptr);
}

void CBossRushModeView::onConfirmReset(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        CBattleModeProxy::getInstance()->sendResetBossRushModeMsg();
    }
}

void CBossRushModeView::onShowRuleHandler()
{
    if (!rules) {
        vlSetRetained(rules, CBossRushModeRulePanel::create());
    }
    // A second tap while the panel is shown must not add it again, as it already has a parent. If
    // creation failed, this tap shows nothing and the next one tries again.
    if (rules && !rules->getParent()) {
        addChild(rules);
    }
}

void CBossRushModeView::onShowShopHandler()
{
    if (!shop) {
        vlSetRetained(shop, CBossRushShopView::create());
    }
    if (shop && !shop->getParent()) {
        // Entering the stage makes the shop post its notice, which comes back to onShowShop and
        // hides the strip.
        addChild(shop);
    }
}
