/*
 * Lists the player's rubbish goods with the gold they fetch and asks the server to sell them in
 * one request. init loads the layout and ties the buttons to their handlers; onEnter subscribes to
 * the success notice, builds a row per stack and sums the gold into total. The request takes no
 * list and no amount, so the rows are a local preview. When the success notice comes, the gold
 * announced is the total summed on entering.
 */
#include "view/mall/PopupSellRubbishGoodsPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/proxy/GoodsProxy.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace vela;

namespace {

constexpr int kFontSize = 28;
const vlColor3B kPriceColour = vlc3(255, 180, 1);

ui::Label* lineLabel()
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(kFontSize);
    return label;
}

}  // namespace

bool SellRubbishGoodsInfoItem::init()
{
    if (!Layout::init()) {
        return false;
    }
    // The row keeps the fixed size set next, since onEnter spaces the rows by kHeight and not by
    // their contents.
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(448, kHeight));
    setLayoutType(ui::LAYOUT_LINEAR_HORIZONTAL);
    nameLabel = lineLabel();
    textLabel = lineLabel();
    priceLabel = lineLabel();
    priceLabel->setColor(kPriceColour);
    // The horizontal layout places the labels in the order they are added, so this order is the
    // reading order.
    addChild(nameLabel);
    addChild(textLabel);
    addChild(priceLabel);
    return true;
}

void SellRubbishGoodsInfoItem::setText(vlColor3B colour, const char* name, const char* text, const char* price)
{
    nameLabel->setColor(colour);
    nameLabel->setText(name);
    // A label's size leaves its trailing spaces out, so each gap leads the text after it.
    textLabel->setText(std::string("  ") + text);
    priceLabel->setText(std::string(" ") + price);
}

bool PopupSellRubbishGoodsPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/popup_sell_rubbish_goods_panel.json", viewDepth().widgetPriority()) ||
        !bind(scroll, "scroll_view") || !onTap("button_close", [this] { close(); }) ||
        !onTap("button_sell", [this] { onTouchButtonSellHandler(); })) {
        return false;
    }
    centreLayoutRoot();
    return true;
}

void PopupSellRubbishGoodsPanel::onEnter()
{
    postViewNotices(false, true);
    BaseTouchLayer::onEnter();
    observe(ModelNotices::kRubbishSellSucceed, [this] { onSellGoodsSucceed(); });
    // The dialog can be entered again, so the old rows go and total restarts at 0; otherwise both
    // would double.
    scroll->removeAllChildren();
    GoodsData* data = GoodsData::getInstance();
    const std::vector<pb::CharacterGoodsItemDef*> items = data->getCharacterGoodsBySecondType(pb::RUBBISH, true);
    total = 0;
    std::vector<SellRubbishGoodsInfoItem*> rows;
    for (const pb::CharacterGoodsItemDef* item : items) {
        const pb::GoodsTemplateDef* goods = data->getGoodsTemplate(item->templateid());
        SellRubbishGoodsInfoItem* row = goods ? SellRubbishGoodsInfoItem::create() : nullptr;
        // Goods without a template have no price or name, so they get no row and add nothing to
        // total.
        if (!row) {
            continue;
        }
        const int pieces = item->count() - item->usecount();
        // The division comes first and drops the remainder of each piece: a price of 25 with 7
        // pieces gives 2 * 7 = 14, not 17, and a price below 10 gives 0. The cast makes the
        // product 64-bit.
        const int64_t gold = static_cast<int64_t>(goods->goldprice() / 10) * pieces;
        total += gold;
        row->setText(GoodsData::getQualityColor(goods->quality()),
                     TextFormat::format("%s*%d", {goods->name(), pieces}).c_str(),
                     LanguageManager::translate("CAN_DISCOUNT_PRICE").c_str(),
                     (std::to_string(gold) + " " + LanguageManager::translate("GOLD")).c_str());
        rows.push_back(row);
    }
    // The rows run down from the list's top; a list longer than the view scrolls.
    const VLSize view = scroll->getSize();
    // At least the view's height, so that a short list still starts at the top and not at the
    // bottom.
    const float height = std::max(view.height, static_cast<float>(rows.size()) * SellRubbishGoodsInfoItem::kHeight);
    scroll->setInnerContainerSize(VLSize(view.width, height));
    for (size_t line = 0; line < rows.size(); ++line) {
        // Positions count up from the bottom: with a height of 480 the first row sits at 432 and
        // the second at 384.
        rows[line]->setPosition(VLPoint(0, height - static_cast<float>(line + 1) * SellRubbishGoodsInfoItem::kHeight));
        scroll->addChild(rows[line]);
    }
    ViewNotices::kViewShowed.post(viewName());
}

bool PopupSellRubbishGoodsPanel::vlTouchBegan(VLTouch*, VLEvent*)
{
    close();
    return true;
}

void PopupSellRubbishGoodsPanel::onTouchButtonSellHandler()
{
    if (sent) {
        return;
    }
    // Set before the request goes out, so a second tap cannot send another.
    sent = true;
    ModelNotices::kCheckNoParameterGuideCondition.post();
    GoodsProxy::getInstance()->sendSellRubbishReq();
}

void PopupSellRubbishGoodsPanel::onSellGoodsSucceed()
{
    TipsManager::showAlertBox(LanguageManager::translate("GAIN_GOLD_ALERT_TEXT", total), this, nullptr,
                              TipsManager::kConfirmCaption, false, TipsManager::kCancelCaption, nullptr);
    close();
}
