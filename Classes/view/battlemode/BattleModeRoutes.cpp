#include "view/battlemode/BattleModeRoutes.h"

#include "manager/RouteTable.h"
#include "platform/VLCommon.h"
#include "tips/TipsNotices.h"
#include "view/battlemode/BossRushModeRulePanel.h"
#include "view/battlemode/BossRushModeView.h"
#include "view/battlemode/BossRushReadyPanel.h"
#include "view/battlemode/BossRushShopView.h"
#include "view/battlemode/GeneralBattleModeView.h"
#include "view/battlemode/SelectGarrisonGeneralView.h"
#include "view/battlemode/StreetOverlordModeView.h"
#include "view/battlemode/StreetOverlordRulePanel.h"
#include "view/battlemode/StreetRushTreaseChestsView.h"

#include <string>

namespace {

// The route of an instance-mode panel the acquisition view names by its class.
std::string instanceModeRoute(const std::string& panel)
{
    return panel == "StreetOverlordModeView" ? "StreetOverlordView" : panel;
}

}  // namespace

void registerBattleModeRoutes(RouteTable& routes)
{
    // No instance-mode chooser exists: the named panel opens on the running
    // scene when a route makes it, and a panel without one is logged.
    routes.route(TipsNotices::kSwitchToInstanceMode, [&routes](const char* panel) {
        const std::string name = panel ? panel : "";
        if (!routes.openView(instanceModeRoute(name))) {
            vela::VLLog("no instance-mode view \"%s\" to switch to", name.c_str());
        }
    });
    routes.addView("StreetOverlordView", &StreetOverlordModeView::create);
    routes.addView("StreetOverlordRulePanel", &StreetOverlordRulePanel::create);
    routes.addView("StreetRushTreaseChestsView", &StreetRushTreaseChestsView::create);
    routes.addView("SelectGarrisonGeneralView", &SelectGarrisonGeneralView::create);
    routes.addView("TranscripBossRushModeView", &CBossRushModeView::create);
    routes.addView("CBossRushReadyPanel", &CBossRushReadyPanel::create);
    routes.addView("CBossRushShopView", &CBossRushShopView::create);
    routes.addView("CBossRushModeRulePanel", &CBossRushModeRulePanel::create);
    routes.addView("TranscripGeneralBattleModeView", &CGeneralBattleModeView::create);
}
