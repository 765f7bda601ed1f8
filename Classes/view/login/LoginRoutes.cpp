/*
 * Ties each login view's route to its factory and to the notice that opens it, so senders need not
 * know the view classes.
 */
#include "view/login/LoginRoutes.h"

#include "manager/RouteTable.h"
#include "model/login/LoginNotices.h"
#include "view/login/AnnouncementPanel.h"
#include "view/login/ZoneListView.h"

void registerLoginRoutes(RouteTable& routes)
{
    routes.addView(LoginRoutes::kZoneListView, &ZoneListView::create);
    routes.addView(LoginRoutes::kAnnouncementPanel, &AnnouncementPanel::create);
    routes.openOn(LoginNotices::kShowZoneListView, LoginRoutes::kZoneListView);
    routes.openOn(LoginNotices::kShowAnnouncementPanel, LoginRoutes::kAnnouncementPanel);
}
