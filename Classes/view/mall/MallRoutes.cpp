#include "view/mall/MallRoutes.h"

#include "base/ViewDepths.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "mediator/ApplicationMediator.h"
#include "model/PopupNotices.h"
#include "pb/goods.pb.h"
#include "view/mall/CardShopPanel.h"
#include "view/mall/DrawCardEffectView.h"
#include "view/mall/MallNotices.h"
#include "view/mall/MallPanel.h"
#include "view/mall/PaymentPanel.h"

void registerMallRoutes(RouteTable& routes)
{
    // One mall for the game's life: a request shows it on the tab asked for (0: the tab it had).
    routes.keepView(MallRoutes::kMallPanel, &MallPanel::create, ViewDepths::kPanel.zOrder);
    routes.route(ManagerNotices::kShowMallPanel, [&routes](int tab) {
        routes.showKeptView(MallRoutes::kMallPanel, true);
        ApplicationMediator* mediator = ApplicationMediator::getInstance();
        if (auto* mall =
                dynamic_cast<MallPanel*>(mediator ? mediator->keptView(MallRoutes::kMallPanel.name) : nullptr)) {
            mall->showViewByTag(tab);
        }
    });
    routes.addView(MallRoutes::kPaymentPanel, MallNotices::kShowPaymentPanelWithBuyGoodsMode,
                   [](const pb::GoodsTemplateDef* goods) {
                       return PaymentPanel::createWithBuyMode(const_cast<pb::GoodsTemplateDef*>(goods));
                   });
    routes.openOn(MallNotices::kShowPaymentPanelWithBuyGoodsMode, MallRoutes::kPaymentPanel);
    routes.addView(MallRoutes::kCardShopPanel, &CardShopPanel::create);
    routes.openOn(MallNotices::kActivityPanelShowDrawCardView, MallRoutes::kCardShopPanel);
    // A draw's result, from the draw-card proxy's reply.
    routes.addView(MallRoutes::kDrawCardEffectView, PopupNotices::kShowDrawCardEffect,
                   [](const PopupNotices::CardDraw* draw) {
                       DrawCardEffectView* view = DrawCardEffectView::create(draw && draw->advanced);
                       if (view && draw) {
                           view->setCardInfo(draw->cards);
                       }
                       return view;
                   });
    routes.openOn(PopupNotices::kShowDrawCardEffect, MallRoutes::kDrawCardEffectView);
}
