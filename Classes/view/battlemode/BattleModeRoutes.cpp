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
#include <utility>

namespace {

// The routes of the instance-mode panels the acquisition view names by their classes.
const std::pair<const char*, Route> kInstanceModeRoutes[] = {
    {"StreetOverlordModeView", BattleModeRoutes::kStreetOverlordView},
    // The chapters' views register the live seal's panel under its class's name.
    {"SatanSealPanel", Route{"SatanSealPanel"}},
};

}  // namespace

void registerBattleModeRoutes(RouteTable& routes)
{
    // No instance-mode chooser exists: the named panel opens on the running
    // scene when a route makes it, and a panel without one is logged.
    routes.route(TipsNotices::kSwitchToInstanceMode, [&routes](const char* panel) {
        const std::string name = panel ? panel : "";
        for (const auto& [named, route] : kInstanceModeRoutes) {
            if (name == named && routes.openView(route)) {
                return;
            }
        }
        vela::VLLog("no instance-mode view \"%s\" to switch to", name.c_str());
    });
    routes.addView(BattleModeRoutes::kStreetOverlordView, &StreetOverlordModeView::create);
    routes.addView(BattleModeRoutes::kStreetOverlordRulePanel, &StreetOverlordRulePanel::create);
    routes.addView(BattleModeRoutes::kStreetRushTreaseChestsView, &StreetRushTreaseChestsView::create);
    routes.addView(BattleModeRoutes::kSelectGarrisonGeneralView, &SelectGarrisonGeneralView::create);
    routes.addView(BattleModeRoutes::kTranscripBossRushModeView, &CBossRushModeView::create);
    routes.addView(BattleModeRoutes::kCBossRushReadyPanel, &CBossRushReadyPanel::create);
    routes.addView(BattleModeRoutes::kCBossRushShopView, &CBossRushShopView::create);
    routes.addView(BattleModeRoutes::kCBossRushModeRulePanel, &CBossRushModeRulePanel::create);
    routes.addView(BattleModeRoutes::kTranscripGeneralBattleModeView, &CGeneralBattleModeView::create);
}
