#include "view/login/LoginRoutes.h"

#include "manager/RouteTable.h"
#include "model/login/LoginNotices.h"
#include "view/login/AnnouncementPanel.h"
#include "view/login/ZoneListView.h"

void registerLoginRoutes(RouteTable& routes)
{
    routes.addView("ZoneListView", &ZoneListView::create);
    routes.addView("AnnouncementPanel", &AnnouncementPanel::create);
    routes.openOn(LoginNotices::kShowZoneListView, "ZoneListView");
    routes.openOn(LoginNotices::kShowAnnouncementPanel, "AnnouncementPanel");
}
