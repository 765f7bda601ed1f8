#pragma once

#include "Studio/GUI/UIWidgets/UIImageView.h"

#include <vector>

namespace pb {
class PD_GameAwardInfo;
}
namespace vela::ui {
class ScrollView;
}
class PrizeItemCell;

// The horizontal strip of award cells in a won battle's settlement: a
// 492 x 152 scroll view of cells 128 points apart, a few cells centred, each
// growing in and then fading in one after another. Main thread only.
class ScrollAwardCellView : public vela::ui::ImageView {
public:
    static constexpr float kCellSpacing = 128;

    static ScrollAwardCellView* create() { return vela::vlCreate<ScrollAwardCellView>(); }
    bool init() override;

    // A cell per award's goods (when its template exists), gold, money and voucher, in that order.
    void setAwardInfo(const std::vector<pb::PD_GameAwardInfo>& awards);
    // Ready-made cells, in order.
    void setAwardCells(const std::vector<vela::ui::Widget*>& cells);
    PrizeItemCell* createScrollItemCell(float offsetX);
    void playCellEffect();

    vela::ui::ScrollView* scrollView() const { return scroll; }
    // The x of the first cell's centre for a strip of `cells`, as setAwardInfo lays them out.
    static float awardOffset(int cells);

private:
    // Puts the cell after the strip's last, its centre half a cell and offsetX into its slot.
    void append(vela::ui::Widget* cell, float offsetX);

    vela::ui::ScrollView* scroll = nullptr;
};
