#include "view/hall/HallRoutes.h"

#include "base/ViewDepths.h"
#include "manager/RouteTable.h"
#include "view/hall/CharacterInfoView.h"
#include "view/hall/HallNotices.h"
#include "view/hall/SettingPanel.h"

void registerHallRoutes(RouteTable& routes)
{
    // The header is one for the hall's life, under every panel.
    routes.keepView("CharacterInfoView", &CharacterInfoView::create, ViewDepths::kHall.zOrder);
    routes.route(HallNotices::kShowCharacterInfoView, [&routes] { routes.showKeptView("CharacterInfoView", true); });
    routes.addView("SettingPanel", &SettingPanel::create);
    routes.openOn(HallNotices::kShowSettingPanel, "SettingPanel");
}
