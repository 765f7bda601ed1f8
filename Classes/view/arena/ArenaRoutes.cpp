#include "view/arena/ArenaRoutes.h"

#include "manager/RouteTable.h"
#include "view/arena/ArenaViewNotices.h"
#include "view/arena/NewRankPanel.h"

void registerArenaRoutes(RouteTable& routes)
{
    routes.addView(ArenaRoutes::kNewRankPanel, &NewRankPanel::create);
    routes.openOn(ArenaViewNotices::kShowNewRankPanel, ArenaRoutes::kNewRankPanel);
}
