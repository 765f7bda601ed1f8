#include "view/common/CommonRoutes.h"

#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "mediator/ApplicationMediator.h"
#include "view/common/BlockViews.h"

namespace {

// Back from the network settings: the reconnect view on screen tries again
// with another ten seconds, or comes back.
void wirelessSettingBack()
{
    const char* const name = ManagerNotices::kShowServerReconnectBlockView.name;
    auto* view = dynamic_cast<ServerReconnectBlockView*>(ApplicationMediator::getInstance()->keptView(name));
    if (view && view->getParent()) {
        view->retry();
    } else {
        ManagerNotices::kShowServerReconnectBlockView.post(true);
    }
}

}  // namespace

void registerCommonRoutes(RouteTable& routes)
{
    routes.setViewMaker(ManagerNotices::kShowAsynchronousBlockView.name,
                        [] { return AsynchronousBlockView::create(); });
    routes.setViewMaker(ManagerNotices::kShowServerReconnectBlockView.name,
                        [] { return ServerReconnectBlockView::create(); });
    routes.route(ManagerNotices::kWirelessSettingBack, wirelessSettingBack);
}
