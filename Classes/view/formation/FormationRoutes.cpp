#include "view/formation/FormationRoutes.h"

#include "manager/RouteTable.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/formation/FormationNotices.h"

void registerFormationRoutes(RouteTable& routes)
{
    routes.addView("BattleFormationPanel", FormationNotices::kShowBattleFormationPanel,
                   [](const FormationSetUp* setUp) { return BattleFormationPanel::create(setUp); });
    routes.openOn(FormationNotices::kShowBattleFormationPanel, "BattleFormationPanel");
    routes.notBuilt({FormationNotices::kShowPromoteFightPowerPanel.name});
}
