#include "scene/SceneRoutes.h"

#include "manager/RouteTable.h"
#include "scene/Hall/HallScene.h"
#include "scene/Hall/HallSceneNotices.h"
#include "view/hall/HallNotices.h"

void registerSceneRoutes(RouteTable& routes)
{
    routes.routeSceneSwitch(HallNotices::kSwitchToHall.name, &HallScene::scene);
    // The sign-in view of the activity panel, which is not built yet.
    routes.notBuilt({HallSceneNotices::kActivityPanelShowSignInView.name});
}
