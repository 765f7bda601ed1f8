#pragma once

#include "seams/Route.h"

class RouteTable;

// The shop's views, by route.
namespace MallRoutes {
inline constexpr Route kMallPanel{"MallPanel"};
inline constexpr Route kPaymentPanel{"PaymentPanel"};
inline constexpr Route kCardShopPanel{"CardShopPanel"};
inline constexpr Route kDrawCardEffectView{"DrawCardEffectView"};
inline constexpr Route kMallBuyTryFashionView{"MallBuyTryFashionView"};
inline constexpr Route kPopupSellRubbishGoodsPanel{"PopupSellRubbishGoodsPanel"};
inline constexpr Route kFirstRechargePrizePanel{"FirstRechargePrizePanel"};
inline constexpr Route kGoodsSellView{"GoodsSellView"};
inline constexpr Route kGeneralCardSplitView{"GeneralCardSplitView"};
}  // namespace MallRoutes

// The shop views' routes, registered by the start-up. Main thread only.
void registerMallRoutes(RouteTable& routes);
