/*
 * Shows what an opened chest gave and, on closing, plays the same goods as a drop effect. setPos
 * stores the position and fills the list; the button's handler looks the record up again by that
 * position and sums it the same way, so both steps follow whatever StreetRushProxy holds at the
 * time. Nothing here changes the proxy's record.
 */
#include "view/battlemode/StreetRushTreaseChestsView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseItemCell.h"
#include "manager/SceneManager.h"
#include "model/data/GoodsData.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/pve.pb.h"
#include "tips/ItemDropEffect.h"

#include <climits>
#include <string>

using namespace vela;

bool StreetRushTreaseChestsViewItem::init()
{
    if (!Widget::init() ||
        !layout.loadInto(this, "StreetRushTreaseChestsViewItem", "ui/street_overlord_treasur_chests_view_item.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    return true;
}

// Looks up the template and both labels before changing anything, so a failed lookup leaves the
// line blank rather than half filled. A cell that cannot be created costs only the picture; name
// and count are still set.
void StreetRushTreaseChestsViewItem::setGoodsInfo(int templateId, int count)
{
    pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId);
    auto* name = layout.find<ui::Label>("nam_txt");
    auto* amount = layout.find<ui::Label>("count_txt");
    if (!goods || !name || !amount) {
        return;
    }
    auto* cell = vlCreate<BaseItemCell>("ui/common/grid2/head_grid.png", -8, 16);
    if (cell) {
        cell->setScale(0.6f);
        cell->setPosition(VLPoint(58, 60));
        cell->setTemplateInfo(goods);
        layout.root()->addChild(cell);
    }
    name->setText(goods->name());
    amount->setText(std::to_string(count));
}

// Example: prizes (7, 3), (7, 2) and (9, 0) give {7: 5}. The count is tested first, so a refused
// zero or negative count never creates an entry through operator[]. A prize that would overflow is
// left out whole and the sum so far stays. A null record gives an empty map.
std::map<int, int> StreetRushTreaseChestsView::sumPrizes(const pb::StreetRushBuildingInfo* record)
{
    std::map<int, int> sums;
    if (!record) {
        return sums;
    }
    for (const pb::StreetRushPrize& prize : record->prize()) {
        // A count from the server is summed only when it is positive and the sum still fits.
        if (prize.count() >= 1 && sums[prize.templateid()] <= INT_MAX - prize.count()) {
            sums[prize.templateid()] += prize.count();
        }
    }
    return sums;
}

bool StreetRushTreaseChestsView::init()
{
    if (!TouchGroup::init() || !loadLayout("ui/street_overlord_treasur_chests_view.json") ||
        !onTap("pickup_btn", [this] { onCloseViewHandler(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    list = ui::ListView::create();
    list->setSize(VLSize(316, 380));
    list->setPosition(VLPoint(16, 75));
    root->addChild(list);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const VLSize size = root->getSize();
    root->setPosition(centredIn(visible, size));
    setTouchPriority(ViewDepths::kPopup.touchPriority);
    return true;
}

bool StreetRushTreaseChestsView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    // The group still passes the touch to its widgets, so the button works; its answer is dropped
    // because the view claims the touch either way.
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

// Lines are appended to what the list already holds, in ascending template id.
void StreetRushTreaseChestsView::setPos(int position)
{
    pos = position;
    for (const auto& [templateId, count] : sumPrizes(StreetRushProxy::getInstance()->getBuildingInfoByPos(pos))) {
        if (StreetRushTreaseChestsViewItem* line = StreetRushTreaseChestsViewItem::create()) {
            line->setGoodsInfo(templateId, count);
            list->pushBackCustomItem(line);
        }
    }
}

void StreetRushTreaseChestsView::onCloseViewHandler()
{
    // Taken before close(), which may free the view; nothing after it touches a member.
    const std::map<int, int> prizes = sumPrizes(StreetRushProxy::getInstance()->getBuildingInfoByPos(pos));
    close();
    if (prizes.empty()) {
        return;
    }
    ItemDropEffect* drop = ItemDropEffect::create(INT_MIN);
    if (!drop) {
        return;
    }
    SceneManager::getInstance()->addToRunSceneTop(drop);
    for (const auto& [templateId, count] : prizes) {
        if (const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId)) {
            drop->dropGoods(goods->name().c_str(), (goods->resource() + ".png").c_str(), count, goods->quality());
        }
    }
    // The drop starts 160 above the centre: in a visible area of 1280 x 720, at (640, 520).
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    drop->playEffect(VLPoint(visible.width * 0.5f, visible.height / 2 + 160), 240);
}
