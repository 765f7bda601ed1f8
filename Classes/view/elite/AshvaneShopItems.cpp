/*
 * Builds the honour shop's goods cells and the rows that hold them. A row creates a cell, places
 * it to the right of those already there and listens to its touches; the touch handler then calls
 * back into the cell to scale it and, on release, to open the purchase dialog. The row keeps no
 * list of its own: counting and lookup walk its children and skip those of another type. The sold
 * flag set at creation turns off both the press effect and the purchase.
 */
#include "view/elite/AshvaneShopItems.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "manager/SceneManager.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "pb/goods.pb.h"
#include "platform/VLCommon.h"
#include "view/mall/PaymentPanel.h"

using namespace vela;

namespace {

constexpr int kShopFontSize = 27;
constexpr float kGoodsStep = 305;
constexpr float kFirstGoodsX = -440;
constexpr int kPaymentZOrder = 100;

ui::ImageView* shopImage(const std::string& file, VLPoint at)
{
    ui::ImageView* made = ui::ImageView::create();
    made->loadTexture(file.c_str());
    made->setPosition(at);
    return made;
}

ui::Label* shopLabel(const std::string& text, vlColor3B colour, VLPoint at)
{
    ui::Label* made = ui::Label::create();
    made->setFontSize(kShopFontSize);
    made->setColor(colour);
    made->setPosition(at);
    made->setText(text);
    return made;
}

}  // namespace

// The template lookup comes before the pictures because the quality, name and icon path are read
// from it; without a template init fails. The visible parts hang under the background, so scaling
// that one widget scales the whole cell.
bool AshvaneShopGoodsItem::init(int itemId, int templateId, int pieces, int price, bool isSold)
{
    if (!Widget::init()) {
        return false;
    }
    shopItemId = itemId;
    count = pieces;
    honourPrice = price;
    sold = isSold;
    goods = GoodsData::getInstance()->getGoodsTemplate(templateId);
    VL_RETURN_FALSE_IF(!goods, "honour shop item %d: no goods template %d", itemId, templateId);
    const std::string quality = std::to_string(goods->quality());
    background = shopImage("ui/star_shop/quality" + quality + "_grid.png", VLPoint(0, 0));
    addChild(background);
    std::string name = goods->name();
    // A count of 5 appends " X5" and a count of 1 appends " X1"; zero or less leaves the bare
    // name.
    if (count >= 1) {
        name += " X" + std::to_string(count);
    }
    background->addChild(shopLabel(name, vlc3(0, 0, 0), VLPoint(0, 80)));
    ui::Label* priceLabel = shopLabel(std::to_string(honourPrice), vlc3(255, 255, 255), VLPoint(0, -82));
    // Anchored at its left edge, so a longer price grows to the right, away from the honour icon.
    priceLabel->setAnchorPoint(VLPoint(0, 0.5f));
    background->addChild(priceLabel);
    ui::ImageView* honour = shopImage("ui/common/ico/honour.png", VLPoint(-65, -81));
    honour->setScale(0.5f);
    background->addChild(honour);
    ui::ImageView* cell = shopImage("ui/common/grid/goods_cell.png", VLPoint(0, 0));
    ui::ImageView* border = shopImage("ui/common/grid/quality" + quality + "_grid_border.png", VLPoint(0, 0));
    ViewManager::autoFit(border, VLSize(104, 104));
    cell->addChild(border);
    ui::ImageView* picture = shopImage(goods->resource() + ".png", VLPoint(0, 0));
    ViewManager::autoFit(picture, VLSize(85, 85));
    cell->addChild(picture);
    background->addChild(cell);
    if (goods->secondtypeid() == kBargainSecondType) {
        background->addChild(shopImage("ui/common/ico/chaozhi.png", VLPoint(80, -60)));
    }
    if (sold) {
        ui::ImageView* band = shopImage("ui/star_shop/sell_bg.png", VLPoint(-2, -24));
        band->addChild(shopImage("ui/common/ico/sell.png", VLPoint(50, -20)));
        background->addChild(band);
    }
    ignoreContentAdaptWithSize(false);
    // Taken from the background at normal scale. The press effect changes only the background's
    // scale, so this size stays the same.
    setSize(background->getSize());
    Widget::setTouchEnabled(true);
    return true;
}

void AshvaneShopGoodsItem::normalState()
{
    if (!sold) {
        background->setScale(1.0f);
    }
}

void AshvaneShopGoodsItem::pressState()
{
    if (!sold) {
        background->setScale(1.1f);
    }
}

// Passes the shop item's id, price and count on to the dialog together with the borrowed template;
// nothing is bought or marked sold here. If the dialog can't be created, the tap has no effect.
void AshvaneShopGoodsItem::onBuyGoods()
{
    if (sold) {
        return;
    }
    if (PaymentPanel* panel = PaymentPanel::createWithBuyAshvaneMode(static_cast<unsigned int>(shopItemId),
                                                                     static_cast<unsigned int>(honourPrice), goods,
                                                                     static_cast<unsigned int>(count))) {
        SceneManager::getInstance()->addToRunSceneCommon(panel, kPaymentZOrder);
    }
}

// ---- a row ----

bool AshvaneShopRowItem::init()
{
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(kWidth, kHeight));
    return true;
}

void AshvaneShopRowItem::addGoodsItem(int shopItemId, int goodsTemplateId, int count, int honourPrice, bool sold)
{
    AshvaneShopGoodsItem* item = AshvaneShopGoodsItem::create(shopItemId, goodsTemplateId, count, honourPrice, sold);
    // An item that could not be made adds no child, so the next one takes its place and the row
    // shows no gap.
    if (!item) {
        return;
    }
    // The count is read before addChild, so it is the number of items to the left: the first three
    // land at x -440, -135 and 170.
    item->setPosition(VLPoint(kGoodsStep * static_cast<float>(goodsCount()) + kFirstGoodsX, 0));
    addChild(item);
    TouchRelay::listen(item, this, [this](VLObject* sender, ui::TouchEventType type) { onTouchHandler(sender, type); });
}

int AshvaneShopRowItem::goodsCount()
{
    int found = 0;
    VLArray* children = getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        found += dynamic_cast<AshvaneShopGoodsItem*>(children->objectAtIndex(at)) != nullptr;
    }
    return found;
}

// The index counts goods items only. For index 1 the first goods item lowers it to 0 and the
// second is returned; a negative index or one past the end gives null.
AshvaneShopGoodsItem* AshvaneShopRowItem::goodsItem(int index)
{
    VLArray* children = getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        auto* item = dynamic_cast<AshvaneShopGoodsItem*>(children->objectAtIndex(at));
        if (item && index-- == 0) {
            return item;
        }
    }
    return nullptr;
}

void AshvaneShopRowItem::setTouchEnabled(bool enabled)
{
    Widget::setTouchEnabled(enabled);
    // Passes the state on to the goods items, which take touches themselves; the loop ends at the
    // first null from goodsItem.
    for (int at = 0; AshvaneShopGoodsItem* item = goodsItem(at); ++at) {
        item->setTouchEnabled(enabled);
    }
}

void AshvaneShopRowItem::onTouchHandler(VLObject* sender, ui::TouchEventType type)
{
    auto* item = dynamic_cast<AshvaneShopGoodsItem*>(sender);
    if (!item) {
        return;
    }
    switch (type) {
    case ui::TOUCH_EVENT_BEGAN:
        item->pressState();
        break;
    case ui::TOUCH_EVENT_ENDED:
        // Back to normal size before the dialog opens, so the cell isn't left enlarged beneath it.
        item->normalState();
        item->onBuyGoods();
        break;
    case ui::TOUCH_EVENT_CANCELED:
        item->normalState();
        break;
    default:
        break;
    }
}
