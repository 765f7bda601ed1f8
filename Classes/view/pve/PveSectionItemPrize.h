#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"

#include <string>

namespace pb {
class GoodsTemplateDef;
}

// What a prize cell shows, in the order of their numbers.
enum PrizeType {
    PRIZE_GOLD = 0,
    PRIZE_MONEY,
    PRIZE_EXP,
    PRIZE_GOODS,
    PRIZE_PRESTIGE,
    PRIZE_ACTION_POWER,
    PRIZE_KO,
    PRIZE_BOSS_RUSH_TICKET,
    PRIZE_EMPTY
};

// A square prize cell: the prize's icon on a grid background of one of
// three styles, an optional count and "first" or "random" badge. While it is
// touched it shows the goods' tip, or the one-line tip text of a currency;
// an empty cell ignores touches. Main thread only.
//
//     CPveSectionItemPrize* cell = CPveSectionItemPrize::create();
//     cell->setInfo(goods, "", PRIZE_GOODS, 1);
//     cell->setNumber(3);
class CPveSectionItemPrize : public vela::ui::ImageView {
public:
    static constexpr float kIconWidth = 80;
    static constexpr float kBigIcon = 85;

    static CPveSectionItemPrize* create();
    void setInfo(const pb::GoodsTemplateDef* goods, const char* tipText, PrizeType type, int style);
    // A count label for counts of 2 or more; call after setInfo.
    void setNumber(int count);
    void setFirst();
    void setRandom();

    PrizeType prizeType() const { return type; }
    const std::string& tipText() const { return tip; }
    vela::ui::ImageView* icon() const { return iconImage; }

    // The icon of a type; empty for goods and the empty cell.
    static const char* iconOf(PrizeType type);

private:
    void onTouch(vela::ui::TouchEventType event);
    void addBadge(const char* image);

    const pb::GoodsTemplateDef* goods = nullptr;
    std::string tip;
    int style = 1;
    PrizeType type = PRIZE_EMPTY;
    vela::ui::ImageView* iconImage = nullptr;
};
