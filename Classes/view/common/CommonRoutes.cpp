/*
 * Ties view factories to routes in the table it is given; no view is made here. The two blockers
 * also get the notice that toggles them, while the level-up pop-up is registered by route alone.
 */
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
    // This blocker has a fixed z order, whereas the next one passes a function that asks the scene
    // manager for it.
    routes.toggleView(ManagerNotices::kShowAsynchronousBlockView, CommonRoutes::kAsynchronousBlockView,
                      &AsynchronousBlockView::create, ViewDepths::kBlockers.zOrder);
    // Where the running scene puts its common views (the PVE scene has its own place).
    routes.toggleView(ManagerNotices::kShowServerReconnectBlockView, CommonRoutes::kServerReconnectBlockView,
                      &ServerReconnectBlockView::create, [] { return SceneManager::getInstance()->commonZOrder(-1); });
    routes.addView(CommonRoutes::kCharacterLevelUpPopupPanel, &CharacterLevelUpPopupPanel::create);
}
