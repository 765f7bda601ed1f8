/*
 * Ties the hall switch notification to the function that makes the hall scene.
 */
#include "scene/SceneRoutes.h"

#include "manager/RouteTable.h"
#include "scene/Hall/HallScene.h"
#include "view/hall/HallNotices.h"

void registerSceneRoutes(RouteTable& routes)
{
    routes.routeSceneSwitch(HallNotices::kSwitchToHall.name, &HallScene::scene);
}
