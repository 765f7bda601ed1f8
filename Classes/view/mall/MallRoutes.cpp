/*
 * Ties the notices that ask for shop views to the code that builds those views. Most views are
 * registered with a factory and, where a notice should open them, bound to it; the mall is kept
 * and shown again, and two purchase dialogs are built directly in their notice's handler. The
 * handlers run when a notice is posted, not during registration. Item and template payloads arrive
 * const and are cast, because the views' factories take mutable pointers.
 */
#include "view/mall/MallRoutes.h"

#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "manager/SceneManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/PopupNotices.h"
#include "model/proxy/BattleModeProxy.h"
#include "pb/battle_mode.pb.h"
#include "pb/goods.pb.h"
#include "tips/TipsNotices.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/mall/CardShopPanel.h"
#include "view/mall/DrawCardEffectView.h"
#include "view/mall/FirstRechargePrizePanel.h"
#include "view/mall/GeneralCardSplitView.h"
#include "view/mall/GoodsSellView.h"
#include "view/mall/MallBuyTryFashionView.h"
#include "view/mall/MallNotices.h"
#include "view/mall/MallPanel.h"
#include "view/mall/PaymentPanel.h"
#include "view/mall/PopupSellRubbishGoodsPanel.h"

#include <algorithm>

void registerMallRoutes(RouteTable& routes)
{
    // One mall for the game's life: a request shows it on the tab asked for (0: the tab it had).
    routes.keepView(MallRoutes::kMallPanel, &MallPanel::create, ViewDepths::kPanel.zOrder);
    // The handler keeps a reference to the table, so the table must outlive its routes.
    routes.route(ManagerNotices::kShowMallPanel, [&routes](int tab) {
        // The mall is shown before it is looked up, so that the first request also finds one to
        // switch.
        routes.showKeptView(MallRoutes::kMallPanel, true);
        ApplicationMediator* mediator = ApplicationMediator::getInstance();
        if (auto* mall =
                dynamic_cast<MallPanel*>(mediator ? mediator->keptView(MallRoutes::kMallPanel.name) : nullptr)) {
            // The number is cast unchecked, since showViewByTag ignores 0 and values outside its
            // tabs.
            mall->showViewByTag(static_cast<MallPanelTabTag>(tab));
        }
    });
    // A null template still gives a dialog: it has no validity chosen, a grey confirm and nothing
    // to send.
    routes.addView(MallRoutes::kPaymentPanel, MallNotices::kShowPaymentPanelWithBuyGoodsMode,
                   [](const pb::GoodsTemplateDef* goods) {
                       return PaymentPanel::createWithBuyMode(const_cast<pb::GoodsTemplateDef*>(goods));
                   });
    // addView only says how the view is built from the payload; this makes posting the notice open
    // it. Views registered without such a line, like the pop-ups further down, are reached by
    // their route or by code that creates them.
    routes.openOn(MallNotices::kShowPaymentPanelWithBuyGoodsMode, MallRoutes::kPaymentPanel);
    // A renewal needs its item, so it has no route of its own; it lands where a purchase does.
    routes.route(MallNotices::kShowPaymentPanelWithRenewGoodsMode, [](const pb::CharacterGoodsItemDef* item) {
        // No dialog comes up without an item, without a running scene, or when the item's template
        // is unknown, for which createWithRenewMode gives null.
        vela::VLScene* scene = vela::VLDirector::sharedDirector()->getRunningScene();
        PaymentPanel* dialog =
            item && scene ? PaymentPanel::createWithRenewMode(const_cast<pb::CharacterGoodsItemDef*>(item)) : nullptr;
        if (dialog) {
            scene->addChild(dialog, dialog->viewDepth().zOrder);
        }
    });
    routes.addView(MallRoutes::kCardShopPanel, &CardShopPanel::create);
    routes.openOn(MallNotices::kActivityPanelShowDrawCardView, MallRoutes::kCardShopPanel);
    // A draw's result, from the draw-card proxy's reply.
    routes.addView(MallRoutes::kDrawCardEffectView, PopupNotices::kShowDrawCardEffect,
                   [](const PopupNotices::CardDraw* draw) {
                       // The payload is null when the view is opened by its route alone: it then
                       // takes the form of a draw that is not advanced and gets no cards.
                       DrawCardEffectView* view = DrawCardEffectView::create(draw && draw->advanced);
                       if (view && draw) {
                           view->setCardInfo(draw->cards);
                       }
                       return view;
                   });
    routes.openOn(PopupNotices::kShowDrawCardEffect, MallRoutes::kDrawCardEffectView);
    // The boss-rush shop's goods, by their id in the shop the battle-mode proxy holds.
    routes.route(BattleModeViewNotices::kShowPaymentPanelWithBuyBossRushMode, [](int goodsId) {
        // The entry found lies in the proxy's own list. That is enough here, because the factory
        // copies its id, price and count into the dialog's offer and does not keep the pointer.
        const auto& shop = CBattleModeProxy::getInstance()->getBossRushShopGoods();
        const auto found = std::find_if(shop.begin(), shop.end(), [goodsId](const pb::BossRushShopGoodsDef& goods) {
            return goods.goodsid() == goodsId;
        });
        SceneManager::getInstance()->addToRunSceneCommon(
            PaymentPanel::createWithBuyBossRushMode(found == shop.end() ? nullptr : &*found),
            ViewDepths::kPopup.zOrder);
    });
    // The mall's pop-ups, which the mall and its fashion tab open themselves.
    routes.addView(MallRoutes::kMallBuyTryFashionView, &MallBuyTryFashionView::create);
    routes.addView(MallRoutes::kPopupSellRubbishGoodsPanel, &PopupSellRubbishGoodsPanel::create);
    // The factory needs a form, so the route settles on the recharge one; MallPanel chooses
    // between recharge and collect itself when it is entered.
    routes.addView(MallRoutes::kFirstRechargePrizePanel,
                   [] { return FirstRechargePrizePanel::create(FirstRechargePrizePanel::kRecharge); });
    // The sale and the card split of an owned stack, from the item tips.
    routes.addView(MallRoutes::kGoodsSellView, TipsNotices::kShowPaymentPanelWithSellGoodsMode,
                   [](const pb::CharacterGoodsItemDef* item) {
                       return GoodsSellView::create(const_cast<pb::CharacterGoodsItemDef*>(item));
                   });
    routes.openOn(TipsNotices::kShowPaymentPanelWithSellGoodsMode, MallRoutes::kGoodsSellView);
    routes.addView(MallRoutes::kGeneralCardSplitView, TipsNotices::kShowGeneralCardSplitView,
                   [](const pb::CharacterGoodsItemDef* item) {
                       return GeneralCardSplitView::create(const_cast<pb::CharacterGoodsItemDef*>(item));
                   });
    routes.openOn(TipsNotices::kShowGeneralCardSplitView, MallRoutes::kGeneralCardSplitView);
}
