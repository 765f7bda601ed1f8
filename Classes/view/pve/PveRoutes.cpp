#include "view/pve/PveRoutes.h"

#include "manager/RouteTable.h"
#include "model/PveNotices.h"
#include "view/pve/PVESectionInfoView.h"

void registerPveRoutes(RouteTable& routes)
{
    routes.addView(PveRoutes::kPVESectionInfoView, PveNotices::kShowPveSectionInfoView,
                   [](const ShowSectionInfoViewInfo* info) -> PVESectionInfoView* {
                       PVESectionInfoView* view = PVESectionInfoView::create();
                       if (view && info) {
                           view->setSectionInfo(info->pveMap, info->selectModeTab);
                       }
                       return view;
                   });
    routes.openOn(PveNotices::kShowPveSectionInfoView, PveRoutes::kPVESectionInfoView);
}
