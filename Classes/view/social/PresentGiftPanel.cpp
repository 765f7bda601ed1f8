/*
 * Offers the gift goods for one friend and sends the chosen one. The goods are sorted once in
 * init, and an entry's index in the list is also its index in that vector; creating and refreshing
 * entries both depend on this. Notices about the player, the goods, the bag and the friends all
 * lead to the same full refresh. The friend's id and name travel through static fields of IMData,
 * which the panel reads and fills and an entry uses when it presents.
 */
#include "view/social/PresentGiftPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/SocialNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/IMData.h"
#include "model/data/LogManager.h"
#include "model/proxy/IMProxy.h"
#include "pb/goods.pb.h"
#include "pb/im.pb.h"
#include "tips/TipsManager.h"

#include <algorithm>

using namespace vela;

namespace {

const VLSize kPresentListSize(884, 450);
const VLPoint kPresentListOffset(40, 24);
constexpr int kPresentBatch = 4;
constexpr float kPresentSpacing = 8;
constexpr const char* kPopularityProperty = "PopularityValue";

}  // namespace

bool PresentGiftPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    postViewNotices(false, false);
    addDimLayer();
    if (!loadLayout("ui/present_gift_panel.json", viewDepth().widgetPriority()) || !bind(targetName, "target_name") ||
        !onTap("button_close", [this] { close(); })) {
        return false;
    }
    centreLayoutRoot();
    ui::Widget* root = layoutRoot();
    list = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_VERTICAL, this, [this] { return createScrollItem(); }, kPresentBatch, kPresentBatch, 1,
        VLSize(0, 0), kPresentSpacing, nullptr);
    if (!list) {
        return false;
    }
    list->setSize(kPresentListSize);
    // The list is added beside the root, not inside it, so its position builds on the root's and
    // has to follow the centring: a root at (100, 50) puts it at (140, 74).
    list->setPosition(root->getPosition() + kPresentListOffset);
    layoutGroup()->addWidget(list);
    goods = GoodsData::getInstance()->getGoodsTemplatesBySecondType(pb::GIFT);
    // Sorts the panel's own vector of pointers, which gives the entries a fixed order by template
    // id.
    std::sort(goods.begin(), goods.end(), [](const pb::GoodsTemplateDef* first, const pb::GoodsTemplateDef* second) {
        return first->templateid() < second->templateid();
    });
    // Comes last, since createScrollItem reads both the list and the sorted goods.
    list->updateNodeTotalCount(static_cast<int>(goods.size()));
    return true;
}

void PresentGiftPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(ManagerNotices::kUpdatePlayerInfo, [this] { updateInfo(); });
    observe(ManagerNotices::kUpdatePlayerGoodsInfo, [this] { updateInfo(); });
    observe(ManagerNotices::kUpdatePlayerBagCellInfo, [this] { updateInfo(); });
    observe(SocialNotices::kUpdateFriendList, [this] { updateInfo(); });
    // init leaves the friend's name unset; this first refresh fills it.
    updateInfo();
}

bool PresentGiftPanel::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}

VLNode* PresentGiftPanel::createScrollItem()
{
    GiftListItemView* entry = GiftListItemView::create();
    // The list's node count picks the good: at a count of 4 the entry gets goods[4]. Past the last
    // good the entry stays without one, and its tips and button then do nothing.
    const size_t at = static_cast<size_t>(list->getNodeTotalCount());
    if (entry && at < goods.size()) {
        entry->setGiftInfo(goods[at]);
    }
    return entry;
}

void PresentGiftPanel::updateInfo()
{
    LogManager::instance()->recordStartTimeStamp("PresentGiftPanel::updateInfo");
    VLArray* entries = list->getAllNodes();
    // Stops at the shorter of the two, and a null array means no entries to refresh.
    for (unsigned int at = 0; entries && at < entries->count() && at < goods.size(); ++at) {
        if (auto* entry = dynamic_cast<GiftListItemView*>(entries->objectAtIndex(at))) {
            entry->setGiftInfo(goods[at]);
        }
    }
    // The friend's name comes from the friend list, by the id the gift message left.
    const pb::ImPlayerInfo* target = IMData::getInstance()->getFriendInfo(IMData::presentPopularityFromId);
    // Stored in IMData because present() takes the name from there; a friend not found gives an
    // empty name.
    IMData::presentPopularityFromeName = target ? target->charname() : "";
    targetName->setText(LanguageManager::translate("PRESENT_GIFT_TO", IMData::presentPopularityFromeName));
    LogManager::instance()->recordEndTimeStamp("PresentGiftPanel::updateInfo");
}

bool GiftListItemView::init()
{
    if (!Widget::init() || !layout.loadInto(this, "GiftListItemView", "ui/gift_list_item.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    icon = layout.find<ui::Widget>("icon_cell");
    name = layout.find<ui::Label>("gift_name");
    texts[0] = layout.find<ui::Label>("gift_text_1");
    texts[1] = layout.find<ui::Label>("gift_text_2");
    popularity = layout.find<ui::Label>("popularity_value");
    buttonText = layout.find<ui::Label>("button_text");
    // A layout that lacks one of these fails the init, so the other methods use them without null
    // checks.
    if (!icon || !name || !texts[0] || !texts[1] || !popularity || !buttonText) {
        return false;
    }
    buttonText->setText(LanguageManager::translate("PRESENT_GIFT"));
    icon->setTouchEnabled(true);
    TouchRelay::listen(icon, this, [this](VLObject*, ui::TouchEventType type) {
        // The good is read at the press, so the tips follow the latest setGiftInfo. Both ENDED and
        // CANCELED hide them, or a cancelled press would leave them up.
        if (type == ui::TOUCH_EVENT_BEGAN && good) {
            TipsManager::showTips(good, icon->getTouchStartPos());
        } else if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
            TipsManager::hideTips();
        }
    });
    return layout.onTap("button_present_gift", [this] { present(); });
}

// Keeps the pointer, not a copy, so the good must outlive its use here. Null leaves the old texts
// standing but makes the tips and the button inactive.
void GiftListItemView::setGiftInfo(const pb::GoodsTemplateDef* gift)
{
    good = gift;
    if (!good) {
        return;
    }
    // The icon is bound as a plain widget, as touches need no more; the picture is set only if it
    // is an image view. A resource "rose" loads "rose.png".
    if (auto* image = dynamic_cast<ui::ImageView*>(icon)) {
        image->loadTexture((good->resource() + ".png").c_str());
    }
    name->setText(good->name());
    texts[0]->setText(good->desc());
    texts[1]->setText(LanguageManager::translate("GIFT_PRICE", good->moneyprice()));
    popularity->setText(LanguageManager::translate(
        "GIFT_POPULARITY", GoodsData::getInstance()->getGoodsTemplatePropertyValue(kPopularityProperty, good)));
}

// The checks stop at the first that fails: the good comes first because the next one reads its
// price, and the friend's id is looked at only when the money is enough.
void GiftListItemView::present()
{
    // Money short: the box that says so is all; the server would refuse the present too.
    if (!good || !DataManager::sharedDataManager()->validateWealthInfoByMoney(good->moneyprice(), false) ||
        IMData::presentPopularityFromId.empty()) {
        return;
    }
    // The name and popularity are stored before the request goes out, so code that reads them
    // afterwards finds the values of this gift.
    IMData::presentPopularityToName = IMData::presentPopularityFromeName;
    IMData::presentPopularityValue = GoodsData::getInstance()->getGoodsTemplatePropertyValue(kPopularityProperty, good);
    IMProxy::getInstance()->sendPresentGift(IMData::presentPopularityFromId, good->templateid());
}
