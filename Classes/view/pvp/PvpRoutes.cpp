/*
 * Ties the find-opponent view's route to the function that creates it.
 */
#include "view/pvp/PvpRoutes.h"

#include "manager/RouteTable.h"
#include "view/pvp/PVPFindOpponentModeView.h"

void registerPvpRoutes(RouteTable& routes)
{
    routes.addView(PvpRoutes::kPVPFindOpponentModeView, &PVPFindOpponentModeView::create);
}
