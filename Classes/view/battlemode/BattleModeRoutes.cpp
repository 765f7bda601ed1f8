/*
 * Registers how the battle-mode screens are reached, in two ways. The switch notice carries a
 * panel's name, which is looked up in a small table to find the scene that replaces the current
 * one. The other views are registered by route with their create functions, which take no
 * argument, so nothing is built until a route asks for it.
 */
#include "view/battlemode/BattleModeRoutes.h"

#include "manager/RouteTable.h"
#include "model/ModelViews.h"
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

// The scenes of the instance-mode panels the acquisition view names by their classes: the chooser with the panel.
const std::pair<const char*, const SceneName*> kInstanceModeScenes[] = {
    {"StreetOverlordModeView", &SceneNames::kStreetRush},
    {"SatanSealPanel", &SceneNames::kLiveSeal},
};

}  // namespace

void registerBattleModeRoutes(RouteTable& routes)
{
    // The named panel comes over the instance-mode chooser, in a scene of their own; another name is logged.
    routes.route(TipsNotices::kSwitchToInstanceMode, [](const char* panel) {
        // A null name becomes an empty string, which matches no entry and ends at the log line. As
        // a std::string it is compared with the table by its characters, not by pointer.
        const std::string name = panel ? panel : "";
        for (const auto& [named, scene] : kInstanceModeScenes) {
            if (name == named) {
                ModelViews::current().replaceScene(*scene);
                return;
            }
        }
        vela::VLLog("no instance-mode view \"%s\" to switch to", name.c_str());
    });
    routes.addView(BattleModeRoutes::kStreetOverlordView, &StreetOverlordModeView::create);
    routes.addView(BattleModeRoutes::kStreetOverlordRulePanel, &StreetOverlordRulePanel::create);
    routes.addView(BattleModeRoutes::kStreetRushTreaseChestsView, &StreetRushTreaseChestsView::create);
    routes.addView(BattleModeRoutes::kSelectGarrisonGeneralView, &SelectGarrisonGeneralView::create);
    // The route's name differs from the class it builds here, as it does for the general battle
    // mode below, so a search for one does not find the other.
    routes.addView(BattleModeRoutes::kTranscripBossRushModeView, &CBossRushModeView::create);
    routes.addView(BattleModeRoutes::kCBossRushReadyPanel, &CBossRushReadyPanel::create);
    routes.addView(BattleModeRoutes::kCBossRushShopView, &CBossRushShopView::create);
    routes.addView(BattleModeRoutes::kCBossRushModeRulePanel, &CBossRushModeRulePanel::create);
    routes.addView(BattleModeRoutes::kTranscripGeneralBattleModeView, &CGeneralBattleModeView::create);
}
