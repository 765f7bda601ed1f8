#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "base_nodes/VLNode.h"
#include "manager/WealthSeams.h"

#include <functional>

namespace pb {
class GoodsTemplateDef;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace vela::ui

// One goods template of the mall's grid ("ui/mall_goods_cell.json"): its
// name, icon with its quality frame, money price, a promotion or new tag,
// and for limited goods the kind of limit with the purchases left (yellow,
// red at 0). The buy button opens the purchase dialog, or, with none left,
// the buy-limit box whose confirm opens the VIP view; a touch on the icon
// shows the goods' tips while the finger is down. A gift bag of a VIP level
// (VipGiftBagCell) can be bought once, from that level on. The template
// belongs to GoodsData. Main thread only.
class GoodsCell : public vela::ui::Widget {
public:
    static GoodsCell* create() { return vela::vlCreate<GoodsCell>(); }

    bool init() override;
    virtual void setGoodsInfo(pb::GoodsTemplateDef* goods);
    pb::GoodsTemplateDef* getGoodsInfo() const { return goods; }
    // The purchases of a limited template left, never below 0.
    static int remainingPurchases(const pb::GoodsTemplateDef& goods);

    void onTouchButtonHandler();
    // The buy-limit box's answer: its confirm opens the VIP view.
    void onBuyLimitAlertBoxHandler(ConfirmBoxResultType result);

protected:
    ViewLayout layout;
    vela::ui::Button* buyButton = nullptr;
    vela::ui::LabelAtlas* price = nullptr;
    vela::ui::ImageView* icon = nullptr;

private:
    vela::ui::Label* name = nullptr;
    vela::ui::Label* secondName = nullptr;
    vela::ui::Label* limitKind = nullptr;
    vela::ui::Label* limitCount = nullptr;
    vela::ui::ImageView* background = nullptr;
    vela::ui::ImageView* tag = nullptr;
    vela::ui::ImageView* qualityFrame = nullptr;
    vela::ui::Widget* limitBox = nullptr;
    pb::GoodsTemplateDef* goods = nullptr;
};

// A VIP gift bag: bought once, from its VIP level on; sold out it shows the
// sold mark, and its button and price stay grey.
class VipGiftBagCell : public GoodsCell {
public:
    static VipGiftBagCell* create() { return vela::vlCreate<VipGiftBagCell>(); }

    bool init() override;
    void setGoodsInfo(pb::GoodsTemplateDef* goods) override;

private:
    vela::ui::ImageView* soldMark = nullptr;
};

// A fashion of the mall's fashion tab: its dress button hands the cell to
// the page, which shows the fashion on the try-on figure.
class MallFashionCell : public GoodsCell {
public:
    static constexpr const char* kDressButton = "ui/mall_panel/button_dress.png";

    static MallFashionCell* create() { return vela::vlCreate<MallFashionCell>(); }

    bool init() override;
    void addDressFashionCallback(std::function<void(MallFashionCell*)> handler) { dress = std::move(handler); }
    vela::ui::Button* dressButton() const { return dressing; }

private:
    std::function<void(MallFashionCell*)> dress;
    vela::ui::Button* dressing = nullptr;
};
