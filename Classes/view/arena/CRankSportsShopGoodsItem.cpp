/*
 * Builds a goods card from its template and its shop offer, and lays such cards side by side in a
 * row. The row listens to its cards: a press enlarges one that can be bought, and a release
 * restores it and opens the purchase dialog. Sold and locked are settled when the card is built,
 * and the release checks the player's place once more. The template is borrowed from GoodsData and
 * handed on to the dialog.
 */
#include "view/arena/CRankSportsShopGoodsItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "model/proxy/RankProxy.h"
#include "pb/goods.pb.h"
#include "view/mall/PaymentPanel.h"

#include <cstdio>

using namespace vela;

namespace {

constexpr int kBargainSecondType = 4011;
const VLSize kShopRowSize(1200, 230);

std::string qualityFile(const char* format, int quality)
{
    char file[64];
    std::snprintf(file, sizeof file, format, quality);
    return file;
}

ui::ImageView* shopImage(const std::string& file, const VLPoint& at)
{
    ui::ImageView* image = ui::ImageView::create();
    image->loadTexture(file.c_str());
    image->setPosition(at);
    return image;
}

ui::Label* shopLabel(const std::string& text, int size, const vlColor3B& colour, const VLPoint& at)
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(size);
    label->setColor(colour);
    label->setText(text);
    label->setPosition(at);
    return label;
}

}  // namespace

bool CRankSportsShopGoodsItem::isLocked(int neededRank, int ownRank)
{
    // Place 0 means no place and must be caught first: the comparison below would take 0 for
    // better than any place and unlock everything.
    if (ownRank == 0) {
        return neededRank > 0;
    }
    // A smaller number is a better place: goods needing 10 are locked for place 12 (10 < 12) and
    // open for place 10. As unsigned, a negative own place counts as a very large one and locks.
    return neededRank > 0 && static_cast<unsigned int>(neededRank) < static_cast<unsigned int>(ownRank);
}

bool CRankSportsShopGoodsItem::init(int shopItemId, int templateId, int count, int price, int neededRank, bool held)
{
    // The template is looked up before anything is built, since its quality, name and icon are
    // used unchecked from here on.
    if (!Widget::init() || !(goods = GoodsData::getInstance()->getGoodsTemplate(templateId))) {
        return false;
    }
    itemId = shopItemId;
    unitPrice = price;
    needRank = neededRank;
    bundle = count;
    isSold = held;
    card = shopImage(qualityFile("ui/star_shop/quality%d_grid.png", goods->quality()), VLPoint(0, 0));
    addChild(card);
    std::string name = goods->name();
    // Rank shop cards come with a count of 0 and show the bare name; a count of 5 adds " X5".
    if (bundle >= 1) {
        name += " X" + std::to_string(bundle);
    }
    card->addChild(shopLabel(name, 27, vlc3(0, 0, 0), VLPoint(0, 80)));
    ui::Label* cost = shopLabel(std::to_string(unitPrice), 27, vlc3(255, 255, 255), VLPoint(0, -82));
    cost->setAnchorPoint(VLPoint(0, 0.5f));
    card->addChild(cost);
    card->addChild(shopImage("ui/common/ico/ko_ico.png", VLPoint(-65, -81)));
    ui::ImageView* cell = shopImage("ui/common/grid/goods_cell.png", VLPoint(0, 0));
    ui::ImageView* border =
        shopImage(qualityFile("ui/common/grid/quality%d_grid_border.png", goods->quality()), VLPoint(0, 0));
    ViewManager::autoFit(border, VLSize(104, 104));
    ui::ImageView* icon = shopImage(goods->resource() + ".png", VLPoint(0, 0));
    ViewManager::autoFit(icon, VLSize(85, 85));
    // The children of an image stand round its centre: the border and the icon at the origin lie on the cell.
    cell->addChild(border);
    cell->addChild(icon);
    card->addChild(cell);
    addMarks(neededRank);
    // Without this the widget would go by its own content size and not keep the size set next.
    ignoreContentAdaptWithSize(false);
    setSize(card->getContentSize());
    setTouchEnabled(true);
    return true;
}

void CRankSportsShopGoodsItem::addMarks(int neededRank)
{
    if (goods->secondtypeid() == kBargainSecondType) {
        card->addChild(shopImage("ui/common/ico/chaozhi.png", VLPoint(80, -60)));
    }
    if (isSold) {
        ui::ImageView* mark = shopImage("ui/star_shop/sell_bg.png", VLPoint(-2, -24));
        mark->addChild(shopImage("ui/common/ico/sell.png", VLPoint(50, -20)));
        card->addChild(mark);
    }
    // The place is read once here, so the lock stays as drawn until the card is built again.
    isLockedCard = isLocked(neededRank, RankProxy::getInstance()->getSelfSportsRank());
    if (isLockedCard) {
        card->addChild(shopImage("ui/common/image/lock_bg.png", VLPoint(0, 0)));
        card->addChild(
            shopLabel(LanguageManager::translate("NEED_RANK_LIMIT", neededRank), 25, vlc3(231, 33, 13), VLPoint(0, 0)));
    }
}

void CRankSportsShopGoodsItem::pressState()
{
    if (buyable()) {
        card->setScale(kPressedScale);
    }
}

void CRankSportsShopGoodsItem::normalState()
{
    if (buyable()) {
        card->setScale(1.0f);
    }
}

void CRankSportsShopGoodsItem::onBuyGoods()
{
    // The place may have changed since the card was drawn, so the lock is worked out again before
    // the dialog opens.
    if (!buyable() || isLocked(needRank, RankProxy::getInstance()->getSelfSportsRank())) {
        return;
    }
    PaymentPanel* dialog = PaymentPanel::createWithBuyRankSprotsMode(static_cast<unsigned int>(itemId),
                                                                     static_cast<unsigned int>(unitPrice), goods,
                                                                     static_cast<unsigned int>(bundle));
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    if (dialog && scene) {
        scene->addChild(dialog, 0);
    }
}

bool CRankSportsShopRowItem::init()
{
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(kShopRowSize);
    return true;
}

// The shop panel calls this through a Widget pointer when the tab changes. It has to be passed on
// because the cards, not the row, carry the buy listeners.
void CRankSportsShopRowItem::setTouchEnabled(bool enabled)
{
    Widget::setTouchEnabled(enabled);
    VLArray* cards = getChildren();
    for (unsigned int at = 0; cards && at < cards->count(); ++at) {
        if (auto* card = dynamic_cast<CRankSportsShopGoodsItem*>(cards->objectAtIndex(at))) {
            card->setTouchEnabled(enabled);
        }
    }
}

void CRankSportsShopRowItem::addGoodsItem(int shopItemId, int templateId, int count, int price, int neededRank,
                                          bool sold)
{
    CRankSportsShopGoodsItem* card =
        CRankSportsShopGoodsItem::create(shopItemId, templateId, count, price, neededRank, sold);
    if (!card) {
        return;
    }
    // The cards already in the row give the position: the first lands at -440, the second at 305 -
    // 440 = -135, the third at 170. The count must be read before addChild, and a card left out
    // makes no gap.
    card->setPosition(VLPoint(kCardStep * static_cast<float>(getChildrenCount()) + kFirstCardX, 0));
    addChild(card);
    TouchRelay::listen(card, this, [card](VLObject*, ui::TouchEventType type) {
        if (type == ui::TOUCH_EVENT_BEGAN) {
            card->pressState();
        } else if (type == ui::TOUCH_EVENT_ENDED) {
            card->normalState();
            card->onBuyGoods();
        } else if (type == ui::TOUCH_EVENT_CANCELED) {
            card->normalState();
        }
    });
}
