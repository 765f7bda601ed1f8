#include "tips/TipsRoutes.h"

#include "manager/RouteTable.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"

void registerTipsRoutes(RouteTable& routes)
{
    routes.addView("AlertBox", [] { return AlertBox::create(); });
    routes.addView("CommonAlert", [] { return CommonAlert::create(); });
}
