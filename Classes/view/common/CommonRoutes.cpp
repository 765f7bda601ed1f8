#include "view/common/CommonRoutes.h"

#include "base/ViewDepths.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "manager/SceneManager.h"
#include "view/common/AsynchronousBlockView.h"
#include "view/common/CharacterLevelUpPopupPanel.h"
#include "view/common/ServerReconnectBlockView.h"

void registerCommonRoutes(RouteTable& routes)
{
    routes.toggleView(ManagerNotices::kShowAsynchronousBlockView, "AsynchronousBlockView",
                      &AsynchronousBlockView::create, ViewDepths::kBlockers.zOrder);
    // Where the running scene puts its common views (the PVE scene has its own place).
    routes.toggleView(ManagerNotices::kShowServerReconnectBlockView, "ServerReconnectBlockView",
                      &ServerReconnectBlockView::create, [] { return SceneManager::getInstance()->commonZOrder(-1); });
    routes.addView("CharacterLevelUpPopupPanel", &CharacterLevelUpPopupPanel::create);
}
