#include "view/common/CommonRoutes.h"

#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "view/common/BlockViews.h"

void registerCommonRoutes(RouteTable& routes)
{
    routes.setViewMaker(ManagerNotices::kShowAsynchronousBlockView.name,
                        [] { return AsynchronousBlockView::create(); });
    routes.setViewMaker(ManagerNotices::kShowServerReconnectBlockView.name,
                        [] { return ServerReconnectBlockView::create(); });
}
