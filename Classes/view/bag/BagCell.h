#pragma once

#include "base/BaseItemCell.h"

#include <memory>
#include <string>

class BaseRemindFlagDelegate;

// One goods cell of the bag's grid: the goods' icon fitted 16 points inside
// the cell, its quality frame, the pieces not in use in the lower right
// corner (no number for a single one) and a red dot on a gift bag. An item
// whose pieces are all in use leaves the cell as it was. The cell keeps the
// item's id, which the bag looks up again on a tap, so that a record the
// model replaced is never read. Main thread only.
//
//     BagCell* cell = BagCell::create("ui/common/grid/goods_cell.png", -20, 24);
//     cell->setItemInfo(item);
class BagCell : public BaseItemCell {
public:
    static BagCell* create(const char* background, int countOffsetX, int countOffsetY)
    {
        return vela::vlCreate<BagCell>(background, countOffsetX, countOffsetY);
    }
    BagCell();
    ~BagCell() override;

    void setResource(const char* file) override;
    void clearCell() override;
    using BaseItemCell::init;
    bool init(const char* background, int countOffsetX, int countOffsetY) override;
    void setItemInfo(pb::CharacterGoodsItemDef* item) override;
    void setCountInfo(int value);

    // The id of the item shown; empty while the cell is clear.
    const std::string& itemId() const { return shownItemId; }
    bool isRemindShown() const;

private:
    std::unique_ptr<BaseRemindFlagDelegate> remind;
    std::string shownItemId;
};
