#pragma once

#include "base/BaseTipsItemCell.h"

namespace vela {
class VLSprite;
namespace ui {
class ImageView;
}
}  // namespace vela

// The goods cell of fashions and other goods with a strengthen level that
// may expire: the icon fitted into 100 x 100, a strengthen tag with the
// level in digits (hidden below level 1), a grey icon under an expiry tag
// once the goods has expired, and a locked background. The tag and digits
// sit on the cell when it is made from a background file, on the wrapped
// widget otherwise. Main thread only.
//
//     auto* cell = vlCreate<BaseFashionCell>(BaseFashionCell::kBackground);
//     cell->setItemInfo(fashion);  // "+7" on the tag of a fashion at strengthen level 7
class BaseFashionCell : public BaseTipsItemCell {
public:
    static constexpr const char* kBackground = "Common/item_cell.png";
    static constexpr const char* kLockedBackground = "Common/item_cell_lock.png";
    static constexpr const char* kStrengthenTag = "ui/fashion_panel/strengthen_tag.png";
    static constexpr const char* kStrengthenDigits = "ui/fashion_panel/strengthen_level_number.png";
    static constexpr const char* kExpireTag = "ui/fashion_panel/expire_tag.png";
    static constexpr float kIconSide = 100;

    using BaseTipsItemCell::init;
    bool init(const char* background) override;
    bool init(vela::ui::Widget* wrapped) override;
    void clearCell() override;
    void setItemInfo(pb::CharacterGoodsItemDef* item) override;
    void setTemplateInfo(pb::GoodsTemplateDef* goods) override;
    void lockCell(bool lock);

    int strengthenLevel() const { return level; }
    bool isExpired() const { return expired; }
    bool isLocked() const { return locked; }
    vela::ui::ImageView* strengthenTag() const { return tag; }
    vela::ui::LabelAtlas* strengthenLabel() const { return digits; }
    vela::VLSprite* expireTag() const { return expiry; }

private:
    void addTags(vela::ui::Widget* parent);
    void showLevel(bool shown);
    void dropExpireTag();

    bool expired = false;
    int level = 0;
    bool locked = false;
    vela::ui::ImageView* tag = nullptr;
    vela::ui::LabelAtlas* digits = nullptr;
    vela::VLSprite* expiry = nullptr;
};
