#include "view/pvp/PvpRoutes.h"

#include "manager/RouteTable.h"
#include "view/pvp/PVPFindOpponentModeView.h"

void registerPvpRoutes(RouteTable& routes)
{
    routes.addView("PVPFindOpponentModeView", &PVPFindOpponentModeView::create);
}
