#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "manager/WealthSeams.h"

namespace vela::ui {
class Label;
}
class CBossRushMapView;
class CBossRushModeRulePanel;
class CBossRushShopView;

// The boss rush's screen: a dimmed layer over the scene with the map of the
// ten boss cities and their boxes, the player's action power and tickets,
// the resets left today and the buttons of the rules, the shop, the reset
// and closing. It reads the mode's state from CBattleModeProxy and sends
// its requests; the rules panel and the shop are made on their first show,
// kept for the stay and added again on each later show. Main thread only.
class CBossRushModeView : public BaseView<vela::ui::TouchGroup> {
public:
    static CBossRushModeView* create() { return vela::vlCreate<CBossRushModeView>(); }
    ~CBossRushModeView() override;
    const char* viewName() const override { return "TranscripBossRushModeView"; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The tickets of the player record, on both ticket labels.
    void updateBossRushTicket();
    // The resets left, then the map drawn from the current war map.
    void onUpdateResetCount();
    // The strip of action power, tickets and the shop button hides while the shop is open.
    void onShowShop(bool shown);
    void onResetHandler();
    void onConfirmReset(ConfirmBoxResultType result);
    void onShowRuleHandler();
    void onShowShopHandler();

    CBossRushMapView* mapView() const { return map; }
    CBossRushShopView* shopView() const { return shop; }
    CBossRushModeRulePanel* rulePanel() const { return rules; }

private:
    void forgetPanels();

    vela::ui::Label* resetLabel = nullptr;
    // The strip at the foot of the screen: action power, tickets, the shop button.
    vela::ui::Widget* actionPower = nullptr;
    vela::ui::Widget* tickets = nullptr;
    vela::ui::Widget* shopButton = nullptr;
    vela::ui::Label* actionPowerLabels[2] = {};
    vela::ui::Label* ticketLabels[2] = {};
    CBossRushModeRulePanel* rules = nullptr;  // retained
    CBossRushShopView* shop = nullptr;        // retained
    CBossRushMapView* map = nullptr;
};
