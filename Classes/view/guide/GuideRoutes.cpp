#include "view/guide/GuideRoutes.h"

#include "manager/RouteTable.h"
#include "platform/VLCommon.h"
#include "view/guide/GuideNotices.h"

void registerGuideRoutes(RouteTable& routes)
{
    routes.route(GuideNotices::kShowView, [&routes](const char* name) {
        if (!name || !*name) {
            vela::VLLog("ShowView: no view named");
            return;
        }
        routes.openView(Route(name));
    });
}
