#include "view/activity/ActivityRoutes.h"

#include "manager/RouteTable.h"
#include "view/activity/SignInPanel2.h"
#include "view/hall/HallNotices.h"

void registerActivityRoutes(RouteTable& routes)
{
    routes.addView(ActivityRoutes::kSignInPanel2, &SignInPanel2::create);
    routes.openOn(HallNotices::kActivityPanelShowSignInView, ActivityRoutes::kSignInPanel2);
}
