#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/TouchRelay.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

class BaseItemCell;
class RoleFashionBag;
namespace pb {
class CharacterEquipDef;
class CharacterGoodsItemDef;
class EquipTemplateDef;
class GoodsTemplateDef;
}  // namespace pb
namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// One gem socket of the item tips: its "icon" and "text" children.
class GemAttributeItem {
public:
    explicit GemAttributeItem(vela::ui::Widget* socket);
    void setIcon(const char* file);
    void setText(const char* text);

private:
    vela::ui::ImageView* icon = nullptr;
    vela::ui::Label* text = nullptr;
};

// The detail card of an owned goods item, a goods template or an equipment
// record: name, count and description, or (fashion pieces and equipment)
// the attributes at the piece's strengthen level and quality, the five gem
// sockets and the workshop buttons. Goods and templates show an item cell
// with a quality frame in the "item_cell" holder (fashion pieces and
// equipment leave the holder as the layout has it). It follows the player's goods while
// shown: the count is refreshed, and when its item is removed the whole
// tips layer around it closes. A layout widget it names that is missing is
// skipped. It does not own the records. Main thread only.
//
//     ItemTips2* tips = ItemTips2::create(item);
//     TipsManager::showHandleableTips(sell, use, tips, this, [this](PopupTipsResultType result) { onAnswer(result); },
//                                     false, false);
class ItemTips2 : public vela::ui::Widget {
public:
    static constexpr const char* kGoodsLayout = "ui/goods_info_view.json";
    static constexpr const char* kAttributeLayout = "ui/attribute_goods_info_view.json";
    static constexpr int kMaxStrengthenLevel = 60;
    static constexpr int kGemSockets = 5;
    static constexpr const char* kCellBackground = "ui/common/grid/goods_cell.png";

    ~ItemTips2() override;

    static ItemTips2* create(const pb::CharacterGoodsItemDef* item);
    static ItemTips2* create(const pb::GoodsTemplateDef* goods);
    static ItemTips2* create(const pb::CharacterEquipDef* equipment);

    using Widget::init;
    virtual bool init(const pb::CharacterGoodsItemDef* item);
    virtual bool init(const pb::GoodsTemplateDef* goods);
    virtual bool init(const pb::CharacterEquipDef* equipment);

    void onEnter() override;
    void onExit() override;

    static vela::ui::Label* createAttributeLabel(const std::string& text);
    void onTouchButtonStrengthenHandler(vela::VLObject*, vela::ui::TouchEventType type);
    void onTouchButtonEnchaseHandler(vela::VLObject*, vela::ui::TouchEventType type);
    void onUpdateInfo(vela::VLObject*);
    void onRemoveCharacterGoodsHandler(const pb::CharacterGoodsItemDef* removed);

    vela::ui::Widget* getPanel() const { return panel; }
    // The item cell shown, or null.
    BaseItemCell* getItemCell() const { return itemCell; }
    // The cell of a fashion piece or an equipment record, or null.
    RoleFashionBag* getFashionCell() const { return fashionCell; }
    // The named widget of the panel, or null.
    vela::ui::Widget* part(const char* name) const;

private:
    bool loadPanel(const char* file);
    void setText(const char* name, const std::string& text);
    void addItemCell(const pb::CharacterGoodsItemDef& item);
    void wrapItemCell(const pb::GoodsTemplateDef& goods);
    void holdItemCell(BaseItemCell* cell);
    // The piece's cell in "item_cell": a fashion of the bag, or an equipment record.
    RoleFashionBag* addFashionCell();
    void disable(const char* name);
    void listen(const char* name, WidgetTouchListener handler);
    void showPrice(const pb::GoodsTemplateDef& goods);
    void showSplit(const pb::GoodsTemplateDef& chip);
    void fillFashion(const pb::CharacterGoodsItemDef& item, int secondType);
    void fillAttributes(const pb::CharacterEquipDef& equipment);
    void fillSockets(const pb::CharacterEquipDef& equipment);
    void openWorkshop(int page);
    // Removes the tips layer it stands in (or itself, outside one).
    void closeLayer();

    const pb::CharacterGoodsItemDef* goodsItem = nullptr;
    const pb::GoodsTemplateDef* goodsTemplate = nullptr;
    const pb::CharacterEquipDef* equipment = nullptr;
    vela::ui::Widget* panel = nullptr;  // a child
    // Retained: a cell wrapping the holder is no child of anything.
    BaseItemCell* itemCell = nullptr;
    RoleFashionBag* fashionCell = nullptr;  // a child of "item_cell"
    ViewLayout layout;
    std::vector<vela::VLNotificationSubscription> observations;
};
