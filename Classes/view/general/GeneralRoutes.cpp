#include "view/general/GeneralRoutes.h"

#include "manager/RouteTable.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleListPanel.h"
#include "view/hall/HallNotices.h"

void registerGeneralRoutes(RouteTable& routes)
{
    routes.addView(GeneralRoutes::kRoleListPanel, &RoleListPanel::create);
    routes.openOn(HallNotices::kShowGeneralPanel, GeneralRoutes::kRoleListPanel);
}
