#include "view/ViewRoutes.h"

#include "tips/TipsRoutes.h"
#include "view/common/CommonRoutes.h"

void registerViewRoutes(RouteTable& routes)
{
    registerTipsRoutes(routes);
    registerCommonRoutes(routes);
}
