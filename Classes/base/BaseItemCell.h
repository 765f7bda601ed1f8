#pragma once

#include "base/BaseCell.h"
#include "pb/goods.pb.h"

class QualityFrame;
namespace vela::ui {
class LabelAtlas;
}

// The cell of one goods item: its icon (a default icon when the template's
// is missing), a digit count in the lower right corner and, once attached,
// a frame for the item's quality; a worn fashion shows the quality of its
// equipment record. The item and the template are not owned. clearCell
// empties it for reuse: no item, a blank count, a hidden frame, no grey.
// Main thread only.
//
//     BaseItemCell* cell = vlCreate<BaseItemCell>("ui/cell_bg.png", -8, 16);
//     cell->attachQualityFrame(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
//     cell->setItemInfo(item);
//     cell->setCountInfo(item->count());
class BaseItemCell : public BaseCell {
public:
    static constexpr const char* kDefaultIcon = "ui/common/ico/default_item_icon.png";
    static constexpr const char* kCountDigits = "Common/number.png";

    BaseItemCell() = default;
    explicit BaseItemCell(vela::ui::Widget* wrapped);
    BaseItemCell(const char* background, int countOffsetX, int countOffsetY);

    using BaseCell::init;
    bool init(vela::ui::Widget* wrapped) override;
    virtual bool init(const char* background, int countOffsetX, int countOffsetY);
    virtual void setItemInfo(pb::CharacterGoodsItemDef* item);
    virtual void setTemplateInfo(pb::GoodsTemplateDef* goods);
    void clearCell() override;

    pb::CharacterGoodsItemDef* getItemInfo() const { return itemInfo; }
    pb::GoodsTemplateDef* getTemplateInfo() const { return templateInfo; }
    QualityFrame* getQualityFrame() const { return qualityFrame; }
    vela::ui::LabelAtlas* countLabel() const { return count; }
    void setQuality(pb::QualityTypeDef quality);
    // A count below 1 blanks the label (made on the first positive count).
    void setCountInfo(int value);
    // The first call only; with any name null the six defaults stay.
    void attachQualityFrame(int zOrder, const char* white, const char* green, const char* blue, const char* purple,
                            const char* orange, const char* red);
    void grayCell(bool gray);

private:
    void showQualityOf(const pb::GoodsTemplateDef& goods);

    vela::ui::LabelAtlas* count = nullptr;
    pb::CharacterGoodsItemDef* itemInfo = nullptr;
    QualityFrame* qualityFrame = nullptr;
    pb::GoodsTemplateDef* templateInfo = nullptr;
    int countOffsetX = -8;
    int countOffsetY = 16;
};
