#pragma once

#include "Studio/GUI/Layouts/UILayout.h"
#include "base/BaseTouchLayer.h"
#include "view/mall/MallRoutes.h"

#include <cstdint>

namespace vela::ui {
class Label;
class ScrollView;
}  // namespace vela::ui

// One line of the rubbish sale: the goods' name and pieces in its
// quality's colour, a word, and the gold the pieces fetch.
class SellRubbishGoodsInfoItem : public vela::ui::Layout {
public:
    static constexpr float kHeight = 48;

    static SellRubbishGoodsInfoItem* create() { return vela::vlCreate<SellRubbishGoodsInfoItem>(); }
    bool init() override;
    void setText(vela::vlColor3B colour, const char* name, const char* text, const char* price);

private:
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* textLabel = nullptr;
    vela::ui::Label* priceLabel = nullptr;
};

// The sale of every rubbish goods the player owns, offered on entering the
// mall: a line per stack with the gold it fetches (a tenth of its gold
// price a piece), and one button that sells them all. The list is built
// afresh on each entering. The server's success ("RUBBISH_SELL_SUCCEED")
// shows the gold gained and closes the dialog; a touch outside its widgets
// closes it without selling. Main thread only.
class PopupSellRubbishGoodsPanel : public BaseTouchLayer {
public:
    static PopupSellRubbishGoodsPanel* create() { return vela::vlCreate<PopupSellRubbishGoodsPanel>(); }
    const char* viewName() const override { return MallRoutes::kPopupSellRubbishGoodsPanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    int64_t totalGold() const { return total; }
    vela::ui::ScrollView* list() const { return scroll; }
    void onTouchButtonSellHandler();

private:
    void onSellGoodsSucceed();

    vela::ui::ScrollView* scroll = nullptr;
    int64_t total = 0;
    bool sent = false;
};
