/*
 * Registers the battle formation panel as a view and has its notice open it, so the posted set-up
 * reaches the panel's factory as a pointer.
 */
#include "view/formation/FormationRoutes.h"

#include "manager/RouteTable.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/formation/FormationNotices.h"

void registerFormationRoutes(RouteTable& routes)
{
    routes.addView(FormationRoutes::kBattleFormationPanel, FormationNotices::kShowBattleFormationPanel,
                   [](const FormationSetUp* setUp) { return BattleFormationPanel::create(setUp); });
    routes.openOn(FormationNotices::kShowBattleFormationPanel, FormationRoutes::kBattleFormationPanel);
}
