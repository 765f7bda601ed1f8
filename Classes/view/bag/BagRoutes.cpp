/*
 * Ties the show-bag notice to the bag panel's route, with the notice's tab number handed to
 * BagPanel2::create.
 */
#include "view/bag/BagRoutes.h"

#include "manager/RouteTable.h"
#include "tips/TipsNotices.h"
#include "view/bag/BagPanel2.h"

void registerBagRoutes(RouteTable& routes)
{
    routes.addView(BagRoutes::kBagPanel2, TipsNotices::kShowBagPanel, [](int tab) { return BagPanel2::create(tab); });
    routes.openOn(TipsNotices::kShowBagPanel, BagRoutes::kBagPanel2);
}
