#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/BaseTouchLayer.h"
#include "view/mall/MallRoutes.h"

#include <cstdint>
#include <vector>

class BaseItemCell;
namespace pb {
class GoodsTemplateDef;
}
namespace vela::ui {
class Label;
class ScrollView;
}  // namespace vela::ui

// One tried-on fashion of the try-on purchase: its cell and money price.
class MallTryFashionCell : public vela::ui::Widget {
public:
    static MallTryFashionCell* create() { return vela::vlCreate<MallTryFashionCell>(); }
    ~MallTryFashionCell() override;

    bool init() override;
    void setFashion(pb::GoodsTemplateDef* goods);
    pb::GoodsTemplateDef* getFashion() const { return fashion; }
    // The money one fashion costs: its discounted price over the divisor of a seven-day purchase.
    static int64_t priceOf(const pb::GoodsTemplateDef& goods);

private:
    ViewLayout layout;
    BaseItemCell* icon = nullptr;  // retained
    vela::ui::Label* price = nullptr;
    pb::GoodsTemplateDef* fashion = nullptr;
};

// The purchase of the fashion tab's try-on list: a strip of the tried-on
// fashions with their prices, and one buy for them all. Buy checks the
// money for the sum (the shortage box leads to the recharge tab and the
// dialog stays), then sends the template ids in try-on order once, empties
// the list and closes. The list is the fashion page's, which the mall keeps
// for its life; opened by its route alone the dialog has no list and buys
// nothing. Main thread only.
class MallBuyTryFashionView : public BaseTouchLayer {
public:
    static MallBuyTryFashionView* create() { return vela::vlCreate<MallBuyTryFashionView>(); }
    const char* viewName() const override { return MallRoutes::kMallBuyTryFashionView.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;

    void setTryFashions(std::vector<pb::GoodsTemplateDef*>* list);
    const std::vector<MallTryFashionCell*>& cells() const { return shown; }
    // The money the list costs, in 64 bits.
    int64_t total() const;
    void onTouchButtonBuyHandler();

private:
    std::vector<pb::GoodsTemplateDef*>* fashions = nullptr;
    std::vector<MallTryFashionCell*> shown;
    vela::ui::ScrollView* strip = nullptr;
    bool sent = false;
};
