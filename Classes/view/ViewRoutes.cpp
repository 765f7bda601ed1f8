#include "view/ViewRoutes.h"

#include "tips/TipsRoutes.h"
#include "view/common/CommonRoutes.h"
#include "view/hall/HallRoutes.h"
#include "view/login/LoginRoutes.h"
#include "view/pvp/PvpRoutes.h"

void registerViewRoutes(RouteTable& routes)
{
    registerTipsRoutes(routes);
    registerCommonRoutes(routes);
    registerLoginRoutes(routes);
    registerHallRoutes(routes);
    registerPvpRoutes(routes);
}
