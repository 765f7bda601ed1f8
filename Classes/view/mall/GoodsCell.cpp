/*
 * Fills one mall cell from a goods template and turns its taps into tips, a purchase notice or an
 * alert box. setGoodsInfo() can be called again on the same cell, so the touch handlers read the
 * goods held at the time of the touch. The two derived cells run the base init first and then add
 * their own widgets: one adds a sold mark and a level check, the other a button that reports to a
 * callback.
 */
#include "view/mall/GoodsCell.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "tips/TipsManager.h"
#include "view/mall/MallNotices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

using namespace vela;

namespace {

constexpr const char* kPromotionTag = "ui/mall_panel/promotion_tag.png";
constexpr const char* kNewTag = "ui/mall_panel/new_tag.png";
constexpr const char* kSoldMark = "ui/common/ico/sell.png";

// The money price the grid shows: the discounted price over the divisor of the goods' validity.
int shownPrice(const pb::GoodsTemplateDef& goods)
{
    const GoodsData* data = GoodsData::getInstance();
    // The divisor depends on whether the goods are permanent, and a divisor of 0 counts as 1 to
    // avoid dividing by zero. The result is rounded down: a price of 100 with a divisor of 3 shows
    // 33.
    const uint32_t divisor =
        goods.buygoodsvaliddayslimit() == pb::PERMANENT ? data->permanentPriceDivisor : data->sevenDayPriceDivisor;
    return static_cast<int>(std::floor(static_cast<float>(goods.moneydiscountedprice()) / std::max(1u, divisor)));
}

}  // namespace

bool GoodsCell::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "GoodsCell", "ui/mall_goods_cell.json");
    if (!root) {
        return false;
    }
    background = layout.find<ui::ImageView>("bg");
    buyButton = layout.find<ui::Button>("button");
    icon = layout.find<ui::ImageView>("goods_cell");
    price = layout.find<ui::LabelAtlas>("price_current");
    name = layout.find<ui::Label>("goods_name");
    secondName = layout.find<ui::Label>("goods_name_0");
    limitBox = layout.find<ui::Widget>("limit_buy_info_base");
    limitKind = layout.find<ui::Label>("text_1");
    limitCount = layout.find<ui::Label>("text_2");
    tag = layout.find<ui::ImageView>("goods_tag");
    // A layout without one of these widgets fails init, which is why the later code uses them
    // without checks.
    if (!background || !buyButton || !icon || !price || !name || !secondName || !limitBox || !limitKind ||
        !limitCount || !tag) {
        return false;
    }
    layout.onTap("button", [this] { onTouchButtonHandler(); });
    icon->setTouchEnabled(true);
    TouchRelay::listen(icon, this, [this](VLObject*, ui::TouchEventType type) {
        if (!goods) {
            return;
        }
        if (type == ui::TOUCH_EVENT_BEGAN) {
            TipsManager::showTips(goods, icon->getTouchStartPos());
        } else if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
            // A cancelled touch must hide the tips too, or they would stay up after the finger
            // slides off the icon.
            TipsManager::hideTips();
        }
    });
    setTouchEnabled(true);
    const VLSize size = root->getSize();
    // Moving the root back by half its size centres it on the cell's origin; a root of 200 by 100
    // goes to (-100, -50).
    root->setPosition(VLPoint(-size.width / 2, -size.height / 2));
    qualityFrame = ui::ImageView::create();
    qualityFrame->setPosition(VLPoint(2, 30));
    addChild(qualityFrame);
    return true;
}

int GoodsCell::remainingPurchases(const pb::GoodsTemplateDef& goods)
{
    const pb::BuyRecord* record = GoodsData::getInstance()->getGoodsBuyRecord(goods.templateid());
    // Goods without a record count as not bought yet. With a limit of 5, a count of 2 leaves 3 and
    // a count of 7 leaves 0, not -2.
    return std::max(0, goods.buylimittimes() - (record ? record->count() : 0));
}

void GoodsCell::setGoodsInfo(pb::GoodsTemplateDef* template_)
{
    // The pointer is stored even when null. Such a cell ignores taps and shows no tips, but its
    // widgets keep what they showed before.
    goods = template_;
    if (!goods) {
        return;
    }
    name->setText(goods->name());
    secondName->setText(goods->name());
    icon->loadTexture((goods->resource() + ".png").c_str());
    limitBox->setEnabled(goods->buylimittype() != pb::NO_LIMIT);
    if (goods->buylimittype() != pb::NO_LIMIT) {
        // A limit other than ACCOUNT_LIMIT gets the daily caption.
        limitKind->setText(LanguageManager::translate(
            goods->buylimittype() == pb::ACCOUNT_LIMIT ? "LIMIT_BUY_TYPE_ACCOUNT" : "LIMIT_BUY_TYPE_DAILY"));
        const int left = remainingPurchases(*goods);
        limitCount->setText(std::to_string(left));
        limitCount->setColor(left > 0 ? vlYELLOW : vlRED);
    }
    price->setStringValue(std::to_string(shownPrice(*goods)));
    tag->loadTexture(!goods->ishot() && goods->isnew() ? kNewTag : kPromotionTag);
    char frame[64];
    // Quality 3 gives "ui/mall_panel/quality_frame_3.png"; the buffer has room for the longest
    // int.
    std::snprintf(frame, sizeof frame, "ui/mall_panel/quality_frame_%d.png", static_cast<int>(goods->quality()));
    qualityFrame->loadTexture(frame);
}

void GoodsCell::onTouchButtonHandler()
{
    if (!goods) {
        return;
    }
    // The purchases left are computed again at the tap, so the decision does not rest on the
    // number last written to the label.
    if (goods->buylimittype() != pb::NO_LIMIT && remainingPurchases(*goods) == 0) {
        TipsManager::showAlertBox(
            LanguageManager::translate("BUY_GOODS_COUNT_LIMIT"), this,
            [this](ConfirmBoxResultType result) { onBuyLimitAlertBoxHandler(result); }, TipsManager::kConfirmCaption,
            true, TipsManager::kCancelCaption, nullptr);
        return;
    }
    MallNotices::kShowPaymentPanelWithBuyGoodsMode.post(goods);
}

void GoodsCell::onBuyLimitAlertBoxHandler(ConfirmBoxResultType result)
{
    // Other answers leave the mall as it is.
    if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowVipView.post();
    }
}

bool VipGiftBagCell::init()
{
    // The base init creates the icon that the sold mark is attached to.
    if (!GoodsCell::init()) {
        return false;
    }
    soldMark = ui::ImageView::create();
    soldMark->setName("sold_mark");
    soldMark->loadTexture(kSoldMark);
    icon->addChild(soldMark);
    return true;
}

void VipGiftBagCell::setGoodsInfo(pb::GoodsTemplateDef* template_)
{
    GoodsCell::setGoodsInfo(template_);
    // The base has already stored the null; the lookups below need a template.
    if (!template_) {
        return;
    }
    const int needed = GoodsData::getInstance()->getGoodsTemplatePropertyValue("VipLevel", template_);
    // The mere presence of a buy record counts as bought, whatever count it holds.
    const bool bought = GoodsData::getInstance()->getGoodsBuyRecord(template_->templateid()) != nullptr;
    const bool reached = PlayerInfoData::getInstance()->getCharDef().viplevel() >= needed;
    // Buying needs both conditions. For a bag of level 3, a player at level 2 gets a grey button
    // without the mark, and a player at level 3 who has a record gets a grey button with it. Both
    // states are set on each call because a cell may be refilled after a purchase.
    EffectManager::enableComponent(buyButton, reached && !bought, false, true);
    EffectManager::grayComponent(price, !reached || bought);
    soldMark->setEnabled(bought);
}

bool MallFashionCell::init()
{
    if (!GoodsCell::init()) {
        return false;
    }
    dressing = ui::Button::create();
    dressing->loadTextures(kDressButton, "", "");
    dressing->setTouchEnabled(true);
    dressing->setPosition(VLPoint(102, -12));
    TouchRelay::listen(dressing, this, [this](VLObject*, ui::TouchEventType type) {
        // Only a completed touch reports the cell, and nothing happens until a callback has been
        // added.
        if (type == ui::TOUCH_EVENT_ENDED && dress) {
            dress(this);
        }
    });
    // The highest order keeps the dress button above the cell's other children.
    addChild(dressing, INT_MAX);
    return true;
}
