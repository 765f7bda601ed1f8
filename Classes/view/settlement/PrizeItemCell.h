#pragma once

#include "base/BaseFashionCell.h"

#include <string>

// The kind of prize a cell shows; any int may arrive (a value outside 0-6 shows neither icon nor tip).
enum PrizeShowType : int {
    PRIZE_SHOW_GOLD = 0,
    PRIZE_SHOW_MONEY = 1,
    PRIZE_SHOW_EXPERIENCE = 2,
    PRIZE_SHOW_GOODS = 3,
    PRIZE_SHOW_PRESTIGE = 4,
    PRIZE_SHOW_VOUCHER = 5,
    PRIZE_SHOW_ACTION_POINT = 6,
};

// The square cell of one prize: a goods item (its icon, quality frame and
// count) or an amount of a currency or points with a fixed icon and a tip
// text ("GOLD x 1500"). Touching and holding shows the goods tip or the text
// beside the finger; releasing hides it. Its strengthen tag stays hidden. A cell is filled once. Main thread only.
class PrizeItemCell : public BaseFashionCell {
public:
    static constexpr const char* kBackground = "ui/common/grid/award_grid_big.png";

    static PrizeItemCell* create();
    using BaseFashionCell::init;
    bool init() override;

    void setCellInfo(pb::GoodsTemplateDef* goods, int count, PrizeShowType kind, bool showCount, bool touchable);
    void setNumScale(float scale);
    void onTouchHandler(vela::VLObject* sender, vela::ui::TouchEventType event);
    const std::string& getTipText() const { return tipText; }

private:
    std::string tipText;
};
