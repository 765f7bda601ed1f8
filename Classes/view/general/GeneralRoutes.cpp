#include "view/general/GeneralRoutes.h"

#include "manager/RouteTable.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleListPanel.h"
#include "view/general/UpgradeStarView.h"
#include "view/hall/HallNotices.h"

using vela::VLString;

void registerGeneralRoutes(RouteTable& routes)
{
    routes.addView(GeneralRoutes::kRoleListPanel, &RoleListPanel::create);
    routes.openOn(HallNotices::kShowGeneralPanel, GeneralRoutes::kRoleListPanel);
    routes.addView(GeneralRoutes::kUpgradeStarView, GeneralNotices::kShowUpgradeStarView,
                   [](VLString* id) { return UpgradeStarView::create(id ? id->getCString() : ""); });
    routes.openOn(GeneralNotices::kShowUpgradeStarView, GeneralRoutes::kUpgradeStarView);
}
