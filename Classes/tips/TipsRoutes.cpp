/*
 * Ties each tips route to the factory that makes its view. The experience goods view is built from
 * the template id its notice carries, and that same notice opens it.
 */
#include "tips/TipsRoutes.h"

#include "manager/RouteTable.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "tips/ExperienceGoodsUseView.h"
#include "tips/TipsNotices.h"

void registerTipsRoutes(RouteTable& routes)
{
    routes.addView(TipsRoutes::kAlertBox, [] { return AlertBox::create(); });
    routes.addView(TipsRoutes::kCommonAlert, [] { return CommonAlert::create(); });
    routes.addView(TipsRoutes::kExperienceGoodsUseView, TipsNotices::kShowExperienceGoodsUseView,
                   [](int goodsTemplateId) { return ExperienceGoodsUseView::create(goodsTemplateId); });
    routes.openOn(TipsNotices::kShowExperienceGoodsUseView, TipsRoutes::kExperienceGoodsUseView);
}
