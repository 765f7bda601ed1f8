/*
 * Shows a list of tried-on fashions as a horizontal strip of cells and buys the whole list with
 * one request. setTryFashions builds the cells from a list that stays with its owner; total and
 * the buy handler read that list again instead of the cells, so the sum and the ids follow what it
 * holds at that moment. A cell's price label and the sum both go through priceOf, so they round
 * alike. init makes the strip, so it has to come before setTryFashions and onEnter.
 */
#include "view/mall/MallBuyTryFashionView.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseItemCell.h"
#include "base/TouchRelay.h"
#include "manager/DataManager.h"
#include "model/data/GoodsData.h"
#include "model/proxy/GoodsProxy.h"
#include "tips/TipsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace vela;

namespace {

const VLSize kMallBuyTryFashionViewCellSize(118, 170);

}  // namespace

MallTryFashionCell::~MallTryFashionCell()
{
    // Still null when init stopped before the icon was made.
    if (icon) {
        icon->release();
    }
}

bool MallTryFashionCell::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "MallTryFashionCell", "ui/mall_try_fashion_cell.json");
    ui::Widget* frame = root ? layout.find<ui::Widget>("fashion_cell") : nullptr;
    price = root ? layout.find<ui::Label>("price") : nullptr;
    if (!frame || !price) {
        return false;
    }
    // Touches are for the cell itself: the view enables them there and listens on the cell, not on
    // the layout inside it.
    root->setTouchEnabled(false);
    const VLSize size = root->getSize();
    // Puts the middle of the layout on the cell's origin: a root 118 wide goes to x -59.
    root->setPosition(VLPoint(-size.width / 2, -size.height / 2));
    ignoreContentAdaptWithSize(false);
    setSize(size);
    icon = vlCreate<BaseItemCell>(frame);
    if (!icon) {
        return false;
    }
    icon->retain();
    icon->attachQualityFrame(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    return true;
}

// Each fashion is rounded down before it is summed: at a price of 50 and a divisor of 4 one costs
// 12, and two cost 24, not 25. A divisor of 0 counts as 1.
int64_t MallTryFashionCell::priceOf(const pb::GoodsTemplateDef& goods)
{
    const uint32_t divisor = std::max(1u, GoodsData::getInstance()->sevenDayPriceDivisor);
    return static_cast<int64_t>(std::floor(static_cast<double>(goods.moneydiscountedprice()) / divisor));
}

void MallTryFashionCell::setFashion(pb::GoodsTemplateDef* goods)
{
    fashion = goods;
    if (goods) {
        icon->setTemplateInfo(goods);
        price->setText(std::to_string(priceOf(*goods)));
    }
}

bool MallBuyTryFashionView::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/mall_buy_try_fashion_view.json", viewDepth().widgetPriority()) ||
        !onTap("button_close", [this] { close(); }) || !onTap("button_buy", [this] { onTouchButtonBuyHandler(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    centreLayoutRoot();
    strip = ui::ScrollView::create();
    strip->setDirection(ui::SCROLLVIEW_DIR_HORIZONTAL);
    strip->setSize(VLSize(680, 170));
    strip->setPosition(VLPoint(36, 120));
    root->addChild(strip);
    return true;
}

void MallBuyTryFashionView::onEnter()
{
    BaseTouchLayer::onEnter();
    // Starts in the middle, so a long strip hides as much on the left as on the right: ten cells
    // are 1180 wide, 500 more than the strip, 250 on either side.
    strip->jumpToPercentHorizontal(50);
}

// Keeps the pointer, so the list must outlive the view. A second call drops the old cells and
// builds the strip anew; null leaves it empty.
void MallBuyTryFashionView::setTryFashions(std::vector<pb::GoodsTemplateDef*>* list)
{
    fashions = list;
    strip->removeAllChildren();
    shown.clear();
    if (!list) {
        return;
    }
    ui::Layout* row = ui::Layout::create();
    row->setLayoutType(ui::LAYOUT_LINEAR_HORIZONTAL);
    row->ignoreContentAdaptWithSize(false);
    row->setSize(VLSize(kMallBuyTryFashionViewCellSize.width * list->size(), kMallBuyTryFashionViewCellSize.height));
    for (pb::GoodsTemplateDef* fashion : *list) {
        MallTryFashionCell* cell = MallTryFashionCell::create();
        if (!cell) {
            continue;
        }
        cell->setSize(kMallBuyTryFashionViewCellSize);
        cell->setTouchEnabled(true);
        cell->setFashion(fashion);
        TouchRelay::listen(cell, this, [cell](VLObject*, ui::TouchEventType type) {
            if (type == ui::TOUCH_EVENT_BEGAN && cell->getFashion()) {
                TipsManager::showTips(cell->getFashion(), cell->getTouchStartPos());
            }
        });
        row->addChild(cell);
        shown.push_back(cell);
    }
    // The inner width never falls below the strip's, which lets a short row be centred: three
    // cells are 354 wide, so the row starts at x 163. Seven are 826 wide, so the inner width grows
    // to that and the row starts at 0.
    const VLSize inner(std::max(strip->getSize().width, row->getSize().width), kMallBuyTryFashionViewCellSize.height);
    strip->setInnerContainerSize(inner);
    row->setPosition(VLPoint((inner.width - row->getSize().width) / 2, 0));
    strip->addChild(row);
}

int64_t MallBuyTryFashionView::total() const
{
    int64_t sum = 0;
    for (const pb::GoodsTemplateDef* fashion : fashions ? *fashions : std::vector<pb::GoodsTemplateDef*>{}) {
        sum += MallTryFashionCell::priceOf(*fashion);
    }
    return sum;
}

void MallBuyTryFashionView::onTouchButtonBuyHandler()
{
    if (sent || !fashions || fashions->empty()) {
        return;
    }
    const int64_t price = total();
    // The money check takes an int, so a larger sum is refused before the cast could change it.
    if (price > std::numeric_limits<int>::max() ||
        !DataManager::sharedDataManager()->validateWealthInfoByMoney(static_cast<int>(price), false)) {
        return;
    }
    std::vector<int> ids;
    for (const pb::GoodsTemplateDef* fashion : *fashions) {
        ids.push_back(fashion->templateid());
    }
    // The ids are already copied out, so the owner's list can be emptied after the request; the
    // flag stops a second tap from buying again.
    sent = true;
    GoodsProxy::getInstance()->sendTryFashionReq(ids);
    fashions->clear();
    close();
}
