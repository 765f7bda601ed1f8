#include "tips/TipsRoutes.h"

#include "manager/RouteTable.h"
#include "model/ModelNotices.h"
#include "model/PveNotices.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "tips/ExperienceGoodsUseView.h"
#include "tips/TipsNotices.h"

void registerTipsRoutes(RouteTable& routes)
{
    routes.addView("AlertBox", [] { return AlertBox::create(); });
    routes.addView("CommonAlert", [] { return CommonAlert::create(); });
    routes.addView("ExperienceGoodsUseView", TipsNotices::kShowExperienceGoodsUseView,
                   [](int goodsTemplateId) { return ExperienceGoodsUseView::create(goodsTemplateId); });
    routes.openOn(TipsNotices::kShowExperienceGoodsUseView, "ExperienceGoodsUseView");
    // What the tips and the equipment's flows open that is not built yet.
    routes.notBuilt({TipsNotices::kShowGemSyntheticPanel.name, PveNotices::kShowPveSectionInfoView.name,
                     ModelNotices::kShowEquipSuitView.name});
}
