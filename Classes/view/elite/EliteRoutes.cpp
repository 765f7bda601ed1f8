/*
 * Ties each elite view's route to the function that creates it and to the notice that opens it, so
 * that posting the notice shows the view.
 */
#include "view/elite/EliteRoutes.h"

#include "manager/RouteTable.h"
#include "view/elite/AshvaneEliteView.h"
#include "view/elite/AshvaneModeView.h"
#include "view/elite/EliteNotices.h"

void registerEliteRoutes(RouteTable& routes)
{
    routes.addView(EliteRoutes::kAshvaneModeView, &AshvaneModeView::create);
    routes.openOn(EliteNotices::kShowAshvaneModeView, EliteRoutes::kAshvaneModeView);
    routes.addView(EliteRoutes::kAshvaneEliteView, &AshvaneEliteView::create);
    routes.openOn(EliteNotices::kShowAshvaneEliteView, EliteRoutes::kAshvaneEliteView);
}
