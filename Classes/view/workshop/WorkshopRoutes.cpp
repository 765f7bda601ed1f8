#include "view/workshop/WorkshopRoutes.h"

#include "manager/RouteTable.h"
#include "tips/TipsNotices.h"
#include "view/workshop/GemSyntheticPanel.h"

void registerWorkshopRoutes(RouteTable& routes)
{
    routes.addView(WorkshopRoutes::kGemSyntheticPanel, TipsNotices::kShowGemSyntheticPanel,
                   [](int templateId) { return GemSyntheticPanel::create(templateId); });
    routes.openOn(TipsNotices::kShowGemSyntheticPanel, WorkshopRoutes::kGemSyntheticPanel);
}
