#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"

#include <ctime>
#include <string>

namespace pb {
class BossRushShopGoodsDef;
}
namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// One offer of the boss-rush shop: the goods' quality frame, name and
// count, its price in tickets, its picture and, once bought, the sold
// mark. It keeps the offer's goods id and finds the record in the shop list
// when asked, so a list the proxy replaces leaves no cell pointing into it.
// Main thread only.
class CBossRushShopGoodsItem : public vela::ui::Widget {
public:
    static constexpr int kBargainSecondType = 4011;

    static CBossRushShopGoodsItem* create(const pb::BossRushShopGoodsDef* goods);
    using Widget::init;
    virtual bool init(const pb::BossRushShopGoodsDef* goods);

    int goodsId() const { return id; }
    // The offer in the shop list, or null when the list no longer has it.
    const pb::BossRushShopGoodsDef* goods() const;
    // True without an offer or when it was bought.
    bool isSell() const;
    void normalState();
    void pressState();
    // Opens the purchase dialog on the offer, unless it is sold.
    void onBuyGoods();

private:
    vela::ui::ImageView* background = nullptr;
    int id = 0;
};

// The boss-rush shop: up to six offers in two rows of three, the player's
// tickets and the countdown to the offer's renewal at the configured hour.
// It rebuilds its cells after a purchase and whenever the offer is renewed
// while it exists. The mode view keeps it and adds it again on each visit.
// Main thread only.
class CBossRushShopView : public BaseView<vela::ui::TouchGroup> {
public:
    static CBossRushShopView* create() { return vela::vlCreate<CBossRushShopView>(); }
    const char* viewName() const override { return "CBossRushShopView"; }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onReturnHandler();
    void onTimer(float);
    void updateGoodsList();
    static vela::VLPoint getGoodsPos(unsigned int index);
    // "hh:mm:ss" from the local time `now` to the next renewal hour (24:00:00 at that very hour).
    static std::string countdownText(const struct tm& now, int renewalHour);

private:
    void onClickGoodsHandler(vela::VLObject* sender, vela::ui::TouchEventType type);
    void slideIn();
    void onSlidOut();

    vela::ui::Label* countdown = nullptr;
    vela::ui::Label* ticketLabels[2] = {};
    vela::ui::Widget* goodsArea = nullptr;
};
