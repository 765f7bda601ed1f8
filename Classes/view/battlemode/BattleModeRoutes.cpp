#include "view/battlemode/BattleModeRoutes.h"

#include "manager/RouteTable.h"
#include "view/battlemode/BossRushModeRulePanel.h"
#include "view/battlemode/BossRushModeView.h"
#include "view/battlemode/BossRushReadyPanel.h"
#include "view/battlemode/BossRushShopView.h"
#include "view/battlemode/GeneralBattleModeView.h"
#include "view/battlemode/SelectGarrisonGeneralView.h"
#include "view/battlemode/StreetOverlordModeView.h"
#include "view/battlemode/StreetOverlordRulePanel.h"
#include "view/battlemode/StreetRushTreaseChestsView.h"

void registerBattleModeRoutes(RouteTable& routes)
{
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
