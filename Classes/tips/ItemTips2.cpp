/*
 * Fills an item tip from one of three records: an owned goods item, a goods template or a piece of
 * equipment. Each create turns away null and hands over to an init, which picks a layout, loads
 * the panel and then fills widgets by name, passing over those the layout lacks. The goods item
 * and the equipment record are kept by pointer, not copied, and the buttons read them later to
 * tell the workshop what to open. Between onEnter and onExit the tips listen for goods changes,
 * refresh the count and close when their own item is removed.
 */
#include "tips/ItemTips2.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseItemCell.h"
#include "base/ViewNotices.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/EquipData.h"
#include "model/data/GoodsData.h"
#include "model/proxy/EquipProxy.h"
#include "pb/equip.pb.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "tips/PopupTips2.h"
#include "tips/RoleFashionBag.h"
#include "tips/TipsNotices.h"

#include <climits>
#include <utility>

using namespace vela;

namespace {

constexpr const char* kViewName = "ItemTips";
constexpr int kBackgroundType = 1005;
constexpr int kForegroundType = 1006;
constexpr float kAttributeLift = 12;
constexpr int kCountOffsetX = -8;
constexpr int kCountOffsetY = 16;

// "word  +value", the form of every attribute text.
std::string attributeText(const char* key, int value)
{
    return LanguageManager::translate(key) + "  +" + std::to_string(value);
}

}  // namespace

// ---- GemAttributeItem ----

GemAttributeItem::GemAttributeItem(ui::Widget* socket)
{
    // A child that is missing or of another type leaves a null pointer, which the setters test.
    icon = dynamic_cast<ui::ImageView*>(socket->getChildByName("icon"));
    text = dynamic_cast<ui::Label*>(socket->getChildByName("text"));
    if (icon) {
        // With content adaptation left on, each loaded texture would set the widget's size; with
        // it off, every gem is drawn at 24 by 24.
        icon->ignoreContentAdaptWithSize(false);
        icon->setSize(VLSize(24, 24));
    }
}

void GemAttributeItem::setIcon(const char* file)
{
    if (icon) {
        icon->loadTexture(file, ui::UI_TEX_TYPE_LOCAL);
    }
}

void GemAttributeItem::setText(const char* value)
{
    if (text) {
        text->setText(value);
    }
}

// ---- ItemTips2 ----

ItemTips2* ItemTips2::create(const pb::CharacterGoodsItemDef* item)
{
    return item ? vlCreate<ItemTips2>(item) : nullptr;
}

ItemTips2* ItemTips2::create(const pb::GoodsTemplateDef* goods)
{
    return goods ? vlCreate<ItemTips2>(goods) : nullptr;
}

ItemTips2* ItemTips2::create(const pb::CharacterEquipDef* piece)
{
    return piece ? vlCreate<ItemTips2>(piece) : nullptr;
}

// The kind is settled before the panel loads, because it picks the layout: fashion takes the one
// with attributes, gems and buttons, other goods the plain one. An unknown template fails the
// init, while an unknown second type only yields first type 0.
bool ItemTips2::init(const pb::CharacterGoodsItemDef* item)
{
    GoodsData* goods = GoodsData::getInstance();
    goodsItem = item;
    goodsTemplate = goods->getGoodsTemplate(item->templateid());
    VL_RETURN_FALSE_IF(!goodsTemplate, "no goods template %d", item->templateid());
    const pb::GoodsSecondType* type = goods->getGoodsSecondType(goodsTemplate->secondtypeid());
    const int firstType = type ? type->firsttypeid() : 0;
    const bool fashion = firstType == pb::FirstType::FASHION;
    if (!Widget::init() || !loadPanel(fashion ? kAttributeLayout : kGoodsLayout)) {
        return false;
    }
    if (!fashion) {
        addItemCell(*item);
    }
    setText("count", std::to_string(goods->getGoodsNotUsedCountByItemId(item->itemid())));
    setText("goods_name", goodsTemplate->name());
    if (fashion) {
        if (RoleFashionBag* cell = addFashionCell()) {
            cell->setItemInfo(item);
        }
        fillFashion(*item, goodsTemplate->secondtypeid());
    } else {
        setText("goods_description", goodsTemplate->desc());
        // A general chip shows what splitting it yields in the box that otherwise holds the price,
        // so this path must return before showPrice overwrites it.
        if (firstType == pb::FirstType::GENERAL_CHIP) {
            showSplit(*goodsTemplate);
            return true;
        }
    }
    showPrice(*goodsTemplate);
    return true;
}

// goodsItem is not set on this path, so count updates and removal notices change nothing here; the
// count shown stays the one at opening.
bool ItemTips2::init(const pb::GoodsTemplateDef* goods)
{
    goodsTemplate = goods;
    if (!Widget::init() || !loadPanel(kGoodsLayout)) {
        return false;
    }
    setText("count",
            std::to_string(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(goods->templateid(), true)));
    wrapItemCell(*goods);
    setText("goods_name", goods->name());
    setText("goods_description", goods->desc());
    showPrice(*goods);
    return true;
}

bool ItemTips2::init(const pb::CharacterEquipDef* piece)
{
    equipment = piece;
    if (!Widget::init() || !loadPanel(kAttributeLayout)) {
        return false;
    }
    setText("count", "1");
    if (piece->strengthenlevel() >= kMaxStrengthenLevel) {
        disable("button_strengthen");
    } else {
        listen("button_strengthen",
               [this](VLObject* sender, ui::TouchEventType type) { onTouchButtonStrengthenHandler(sender, type); });
    }
    listen("button_enchase",
           [this](VLObject* sender, ui::TouchEventType type) { onTouchButtonEnchaseHandler(sender, type); });
    // No price or split is filled in for equipment, so the box for them is turned off.
    disable("output_item_base");
    if (RoleFashionBag* cell = addFashionCell()) {
        cell->setEquipInfo(piece);
    }
    if (const pb::EquipTemplateDef* type = EquipData::getInstance()->getEquipTemplate(piece->equipid())) {
        setText("goods_name", type->name());
    }
    fillAttributes(*piece);
    fillSockets(*piece);
    return true;
}

// Has to succeed before part, setText, disable or listen is used, as these look widgets up in the
// loaded layout.
bool ItemTips2::loadPanel(const char* file)
{
    if (!layout.load(kViewName, file)) {
        return false;
    }
    panel = layout.root();
    addChild(panel);
    return true;
}

ItemTips2::~ItemTips2()
{
    // Pairs with the retain in holdItemCell. The fashion cell is not released here, since it was
    // only added to its holder widget and not retained.
    if (itemCell) {
        itemCell->release();
    }
}

void ItemTips2::addItemCell(const pb::CharacterGoodsItemDef& item)
{
    ui::Widget* holder = part("item_cell");
    auto* cell = vlCreate<BaseItemCell>(kCellBackground, kCountOffsetX, kCountOffsetY);
    if (!holder || !cell) {
        return;
    }
    cell->attachQualityFrame(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The cell only reads the item; it keeps it as the bag's cells do.
    cell->setItemInfo(const_cast<pb::CharacterGoodsItemDef*>(&item));
    holder->addChild(cell);
    holdItemCell(cell);
}

// Here the cell is built on the holder widget already in the layout and is not added to a parent,
// unlike in addItemCell. The reference taken by holdItemCell keeps it alive after this method
// returns.
void ItemTips2::wrapItemCell(const pb::GoodsTemplateDef& goods)
{
    ui::Widget* holder = part("item_cell");
    auto* cell = holder ? vlCreate<BaseItemCell>(holder) : nullptr;
    if (!cell) {
        return;
    }
    cell->attachQualityFrame(INT_MAX, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cell->setTemplateInfo(const_cast<pb::GoodsTemplateDef*>(&goods));
    holdItemCell(cell);
}

RoleFashionBag* ItemTips2::addFashionCell()
{
    ui::Widget* holder = part("item_cell");
    RoleFashionBag* cell = holder ? RoleFashionBag::create(kCellBackground) : nullptr;
    if (cell) {
        holder->addChild(cell);
        fashionCell = cell;
    }
    return cell;
}

// An earlier cell is not released on a second call, so this may run only once per tips; each init
// reaches it at most once, through addItemCell or wrapItemCell.
void ItemTips2::holdItemCell(BaseItemCell* cell)
{
    cell->retain();
    itemCell = cell;
}

ui::Widget* ItemTips2::part(const char* name) const
{
    return layout.find<ui::Widget>(name);
}

void ItemTips2::setText(const char* name, const std::string& text)
{
    if (auto* label = layout.find<ui::Label>(name)) {
        label->setText(text);
    }
}

void ItemTips2::disable(const char* name)
{
    if (ui::Widget* widget = part(name)) {
        widget->setEnabled(false);
    }
}

void ItemTips2::listen(const char* name, WidgetTouchListener handler)
{
    if (ui::Widget* widget = part(name)) {
        widget->setTouchEnabled(true);
        TouchRelay::listen(widget, this, std::move(handler));
    }
}

void ItemTips2::showPrice(const pb::GoodsTemplateDef& goods)
{
    const bool permanent = goods.buygoodsvaliddayslimit() == pb::VALID_DAYS_LIMIT_PERMANENT;
    // A price names no goods: the box's icon (the split's yield) would lie blank under the words.
    if (auto* icon = layout.find<ui::ImageView>("output_item_icon")) {
        icon->setVisible(false);
    }
    setText("output_item_name", LanguageManager::translate("ITEM_SELL_PRICE_TEXT"));
    // Permanent goods show a tenth of the gold price in whole numbers, so 125 shows 12 and 9 shows
    // 0; goods of any other validity show a fixed 1.
    setText("output_item_count", permanent ? std::to_string(goods.goldprice() / 10) : "1");
}

void ItemTips2::showSplit(const pb::GoodsTemplateDef& chip)
{
    const auto [templateId, count] = GoodsData::getGeneralCardSplitGoodsByQuality(chip.quality());
    const pb::GoodsTemplateDef* yield = GoodsData::getInstance()->getGoodsTemplate(templateId);
    auto* icon = layout.find<ui::ImageView>("output_item_icon");
    // The icon needs both a known yield and a positive count, but the words are written either
    // way: a count of 3 reads X3, and 0 reads X0 with the icon left as it was.
    if (icon && yield && count > 0) {
        icon->loadTexture((yield->resource() + ".png").c_str(), ui::UI_TEX_TYPE_LOCAL);
        icon->setVisible(true);
    }
    setText("output_item_name", LanguageManager::translate("ITEM_SPLIT_TEXT"));
    setText("output_item_count", "X" + std::to_string(count));
}

void ItemTips2::fillFashion(const pb::CharacterGoodsItemDef& item, int secondType)
{
    listen("button_enchase",
           [this](VLObject* sender, ui::TouchEventType type) { onTouchButtonEnchaseHandler(sender, type); });
    const int strengthenLevel = GoodsData::getInstance()->getCharacterGoodsPropertyValue("StrengthenLevel", &item);
    // Unworn fashion can be neither strengthened nor enchased. Worn fashion keeps enchasing, and
    // strengthening too unless it is a background or foreground or has reached the top level. The
    // enchase listener is attached before this, so the disable is what switches that button off.
    if (!EquipData::getInstance()->isFashionEquipped(item.itemid())) {
        disable("button_strengthen");
        disable("button_enchase");
    } else if (secondType == kBackgroundType || secondType == kForegroundType ||
               strengthenLevel >= kMaxStrengthenLevel) {
        disable("button_strengthen");
    } else {
        listen("button_strengthen",
               [this](VLObject* sender, ui::TouchEventType type) { onTouchButtonStrengthenHandler(sender, type); });
    }
    if (const pb::CharacterEquipDef* record = EquipProxy::getInstance()->getEquipInfo(item.itemid())) {
        fillAttributes(*record);
        fillSockets(*record);
        return;
    }
    // A piece never worn has no record yet: it shows what it would bring as a new piece of its equipment
    // template (the goods' own id), at its strengthen level, with no gems.
    pb::CharacterEquipDef unworn;
    unworn.set_itemid(item.itemid());
    unworn.set_equipid(item.templateid());
    unworn.set_strengthenlevel(strengthenLevel);
    unworn.set_quality(0);
    fillAttributes(unworn);
    fillSockets(unworn);
}

void ItemTips2::fillAttributes(const pb::CharacterEquipDef& piece)
{
    ui::Widget* base = part("attribute_base");
    if (!base) {
        return;
    }
    // The move is relative, so a second call would lift the rows by another 12; each init path
    // gets here at most once.
    base->setPosition(base->getPosition() + VLPoint(0, kAttributeLift));
    const pb::EquipTemplateDef* type = EquipData::getInstance()->getEquipTemplate(piece.equipid());
    if (!type) {
        return;
    }
    VLLog(
        "ItemTips2::init---->attribute---->attack:%d defence:%d walkSpeed:%d conscribeSpeed:%d crit:%d antiCrit:%d "
        "hit:%d dodge:%d",
        type->baseattack(), type->basedefence(), type->basewalkspeed(), type->baseconscribe(), type->basecrit(),
        type->baseanticrit(), type->basehit(), type->baseevade());
    const struct {
        int base;
        float increment;
        const char* key;
    } rows[] = {
        {type->baseattack(), type->strengthenattackinc(), "ATTRIBUTE_ATTACK"},
        {type->basedefence(), type->strengthendefenceinc(), "ATTRIBUTE_DEFENCE"},
        {type->basewalkspeed(), type->strengthenwalkspeedinc(), "ATTRIBUTE_WALK_SPEED"},
        {type->baseconscribe(), type->strengthenconscribeinc(), "ATTRIBUTE_CONSCRIBE_SPEED"},
        {type->basecrit(), type->strengthencritinc(), "ATTRIBUTE_CRIT"},
        {type->baseanticrit(), type->strengthenanticritinc(), "ATTRIBUTE_ANTI_CRIT"},
        {type->basehit(), type->strengthenhitinc(), "ATTRIBUTE_HIT"},
        {type->baseevade(), type->strengthenevadeinc(), "ATTRIBUTE_DODGE"},
    };
    for (const auto& row : rows) {
        // The base decides whether a row appears, so an attribute with base 0 stays out even if
        // its increment is not 0. The others show base, increment, level and quality combined by
        // getEquipValue, with any fraction cut: 107.9 shows as 107.
        if (row.base != 0) {
            const auto value = static_cast<int>(
                AbilityData::getEquipValue(row.base, row.increment, piece.strengthenlevel(), piece.quality()));
            base->addChild(createAttributeLabel(attributeText(row.key, value)));
        }
    }
}

void ItemTips2::fillSockets(const pb::CharacterEquipDef& piece)
{
    EquipData* equips = EquipData::getInstance();
    for (int position = 0; position < kGemSockets; ++position) {
        // Positions count from 0 but the layout's names from 1: position 0 fills gem_attribute_1.
        ui::Widget* socket = part(("gem_attribute_" + std::to_string(position + 1)).c_str());
        if (!socket) {
            continue;
        }
        GemAttributeItem gem(socket);
        // Three states, tested in this order: a closed socket, an open one with no gem or a gem of
        // unknown template, and a filled one. Only the last changes the icon.
        if (!equips->isEquipGemCellOpened(&piece, position)) {
            gem.setText(LanguageManager::translate("GEM_CELL_NOT_OPENED").c_str());
            continue;
        }
        const pb::CharacterGoodsItemDef* inlaid = equips->getEquipGemByPosition(&piece, position);
        const pb::GoodsTemplateDef* type =
            inlaid ? GoodsData::getInstance()->getGoodsTemplate(inlaid->templateid()) : nullptr;
        if (!type) {
            gem.setText(LanguageManager::translate("NOT_ENCHASE_GEM").c_str());
            continue;
        }
        gem.setIcon((type->resource() + ".png").c_str());
        // The socket shows the gem's last non-zero attribute.
        const std::pair<int, const char*> attributes[] = {
            {type->attack(), "ATTRIBUTE_ATTACK"},        {type->defence(), "ATTRIBUTE_DEFENCE"},
            {type->walkspeed(), "ATTRIBUTE_WALK_SPEED"}, {type->conscribespeed(), "ATTRIBUTE_CONSCRIBE_SPEED"},
            {type->critrate(), "ATTRIBUTE_CRIT"},        {type->anticritrate(), "ATTRIBUTE_ANTI_CRIT"},
            {type->hitrate(), "ATTRIBUTE_HIT"},          {type->evaderate(), "ATTRIBUTE_DODGE"},
        };
        // With attack 20 and hit rate 5, the attack text is written first and then replaced by the
        // hit text. If all values are 0, the socket keeps the text it had from the layout.
        for (const auto& [value, key] : attributes) {
            if (value != 0) {
                gem.setText(attributeText(key, value).c_str());
            }
        }
    }
}

ui::Label* ItemTips2::createAttributeLabel(const std::string& text)
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(26);
    label->setColor(vlc3(184, 183, 183));
    label->setText(text);
    return label;
}

void ItemTips2::onTouchButtonStrengthenHandler(VLObject*, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_ENDED) {
        openWorkshop(kStrengthenTag);
    }
}

void ItemTips2::onTouchButtonEnchaseHandler(VLObject*, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_ENDED) {
        openWorkshop(kGemInlayTag);
    }
}

// A goods item is named to the workshop by its item id, equipment by its general and equipment
// ids; the goods item wins if both are set.
void ItemTips2::openWorkshop(int page)
{
    SwitchEquip record;
    if (goodsItem) {
        record.goodsItemId = goodsItem->itemid();
    } else if (equipment) {
        record.generalId = equipment->generalid();
        record.equipId = equipment->equipid();
    }
    record.page = page;
    // The hide notice can drop the last reference to the tips, so they are held until both posts
    // are done. The record lives on this stack, so receivers can use its address only during the
    // post.
    VLKeepAlive alive(this);
    TipsNotices::kShowEquipUpgradePanel.post(&record);
    TipsNotices::kHideTipsLayer.post();
}

void ItemTips2::onUpdateInfo(VLObject*)
{
    if (goodsItem) {
        setText("count", std::to_string(GoodsData::getInstance()->getGoodsNotUsedCountByItemId(goodsItem->itemid())));
    }
}

void ItemTips2::onRemoveCharacterGoodsHandler(const pb::CharacterGoodsItemDef* removed)
{
    VLLog("ItemTips2::onRemoveCharacterGoodsHandler---->target:%p goods_:%p", static_cast<const void*>(removed),
          static_cast<const void*>(goodsItem));
    // Compared by address, as goodsItem is the very record the tips were opened with; the removal
    // of other goods passes by.
    if (removed && removed == goodsItem) {
        goodsItem = nullptr;  // about to be erased
        if (itemCell) {
            itemCell->clearCell();  // nor may the cell keep it
        }
        closeLayer();
    }
}

// Climbs to the popup layer that carries the tips and closes it whole; without one the tips remove
// only themselves. Either way may drop the last reference, hence the hold while this method runs.
void ItemTips2::closeLayer()
{
    VLKeepAlive alive(this);
    for (VLNode* node = getParent(); node; node = node->getParent()) {
        if (auto* layer = dynamic_cast<PopupTips2Layer*>(node)) {
            layer->onHideView();
            return;
        }
    }
    removeFromParent();
}

void ItemTips2::onEnter()
{
    Widget::onEnter();
    // Observed anew on each entry and dropped in onExit, so entering again does not double the
    // handlers. The showed notice goes out last, when the tips are ready to react.
    observations.push_back(ManagerNotices::kUpdatePlayerGoodsInfo.observe([this] { onUpdateInfo(nullptr); }));
    observations.push_back(ModelNotices::kRemoveCharacterGoods.observe(
        [this](const pb::CharacterGoodsItemDef* removed) { onRemoveCharacterGoodsHandler(removed); }));
    ViewNotices::kViewShowed.post(kViewName);
}

void ItemTips2::onExit()
{
    ViewNotices::kViewHid.post(kViewName);
    observations.clear();
    Widget::onExit();
}
