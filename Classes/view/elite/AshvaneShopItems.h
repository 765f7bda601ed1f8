#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace pb {
class GoodsTemplateDef;
}
namespace vela::ui {
class ImageView;
}

// One goods of the honour shop: its quality background, name and count,
// honour price, icon in its quality border, the bargain badge and, when
// bought, the sold band. A tap opens the purchase dialog in its honour
// mode, which sends the purchase; a sold item neither grows under the
// finger nor opens it. Null for goods the goods table lacks. Main thread only.
class AshvaneShopGoodsItem : public vela::ui::Widget {
public:
    static constexpr int kBargainSecondType = 4011;

    static AshvaneShopGoodsItem* create(int shopItemId, int goodsTemplateId, int count, int honourPrice, bool sold)
    {
        return vela::vlCreate<AshvaneShopGoodsItem>(shopItemId, goodsTemplateId, count, honourPrice, sold);
    }
    using vela::ui::Widget::init;
    bool init(int shopItemId, int goodsTemplateId, int count, int honourPrice, bool sold);

    void normalState();
    void pressState();
    void onBuyGoods();
    bool isSold() const { return sold; }
    vela::ui::ImageView* backgroundImage() const { return background; }

private:
    vela::ui::ImageView* background = nullptr;
    bool sold = false;
    int shopItemId = 0;
    int honourPrice = 0;
    int count = 0;
    pb::GoodsTemplateDef* goods = nullptr;  // GoodsData's
};

// A row of the honour shop's list: up to three goods items side by side.
class AshvaneShopRowItem : public vela::ui::Widget {
public:
    static constexpr float kWidth = 1200;
    static constexpr float kHeight = 230;

    static AshvaneShopRowItem* create() { return vela::vlCreate<AshvaneShopRowItem>(); }
    bool init() override;

    void addGoodsItem(int shopItemId, int goodsTemplateId, int count, int honourPrice, bool sold);
    void setTouchEnabled(bool enabled) override;
    AshvaneShopGoodsItem* goodsItem(int index);
    int goodsCount();

private:
    void onTouchHandler(vela::VLObject* sender, vela::ui::TouchEventType type);
};
