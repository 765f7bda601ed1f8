/*
 * Runs the dialog in which a player picks how many pieces of one bag stack to give up. initSale()
 * loads the layout a derived class names, fills the shared widgets and looks up the template. The
 * step and max handlers then change the count within limit(), and showCount() writes it and calls
 * the derived class's updateTotal(). Confirm sends the item id and the count once and closes.
 * Without a template the dialog still opens, but its count and confirm handlers do nothing.
 */
#include "view/mall/GoodsSellView.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseItemCell.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "model/proxy/GoodsProxy.h"
#include "pb/goods.pb.h"
#include "tips/RoleFashionBag.h"
#include "tips/TipsManager.h"

#include <string>

using namespace vela;

namespace {

constexpr int kPermanent = 4;
constexpr const char* kFashionCellBackground = "ui/common/grid/goods_cell.png";

}  // namespace

BaseStackSaleView::~BaseStackSaleView()
{
    // The cell is null when a fashion was shown or no cell was made; otherwise this matches the
    // retain in showCell().
    if (cell) {
        cell->release();
    }
}

bool BaseStackSaleView::initSale(pb::CharacterGoodsItemDef* owned, const Names& names)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    limitKey = names.limitKey;
    // The limit and the request work from this id later, not from the owned pointer.
    itemId = owned ? owned->itemid() : "";
    goods = owned ? GoodsData::getInstance()->getGoodsTemplate(owned->templateid()) : nullptr;
    ui::Widget* itemCell = nullptr;
    ui::Label* name = nullptr;
    ui::Label* owns = nullptr;
    ui::Widget* plus1 = nullptr;
    ui::Widget* plus10 = nullptr;
    // The layout must load before the first bind. The count and total labels have names that
    // differ between dialogs; the other widgets must carry these same names in each layout.
    if (!loadLayout(names.layout, viewDepth().widgetPriority()) || !bind(itemCell, "item_cell") ||
        !bind(name, "goods_name") || !bind(owns, "count") || !bind(countLabel, names.countLabel) ||
        !bind(totalLabel, names.totalLabel) || !bind(minus10, "button-10") || !bind(minus1, "button-1") ||
        !bind(plus10, "button+10") || !bind(plus1, "button+1") || !onTap("button_close", [this] { close(); }) ||
        !onTap("button_confirm", [this] { onTouchButtonConfirmHandler(); }) ||
        !onTap("button_max", [this] { onTouchButtonMaxHandler(); }) ||
        !onTap("button-10", [this] { onTouchButtonStep(-10); }) ||
        !onTap("button-1", [this] { onTouchButtonStep(-1); }) || !onTap("button+1", [this] { onTouchButtonStep(1); }) ||
        !onTap("button+10", [this] { onTouchButtonStep(10); })) {
        return false;
    }
    // A copy is needed because names is const and the caption shared by the dialogs is appended.
    std::vector<Caption> captions = names.captions;
    captions.push_back({"owned_caption", "SALE_OWNED_CAPTION"});
    for (const Caption& caption : captions) {
        ui::Label* label = nullptr;
        if (!bind(label, caption.label)) {
            return false;
        }
        label->setText(LanguageManager::translate(caption.key));
    }
    centreLayoutRoot();
    // Used pieces cannot be given up: a count of 5 with 2 used leaves 3.
    const int held = owned ? owned->count() - owned->usecount() : 0;
    if (owned && goods) {
        if (!showCell(itemCell, *owned)) {
            return false;
        }
        name->setText(goods->name());
    }
    owns->setText(std::to_string(held));
    EffectManager::enableComponent(minus1, false, false, true);
    EffectManager::enableComponent(minus10, false, false, true);
    // Counting from one piece, a step of 1 needs 2 held and a step of 10 needs 11. The plus
    // buttons are set only here; later a step past the limit is answered with an alert, while
    // showCount() keeps the minus buttons up to date.
    EffectManager::enableComponent(plus1, held >= 2, false, true);
    EffectManager::enableComponent(plus10, held >= 11, false, true);
    return true;
}

bool BaseStackSaleView::showCell(ui::Widget* itemCell, pb::CharacterGoodsItemDef& owned)
{
    const pb::GoodsSecondType* second = GoodsData::getInstance()->getGoodsSecondType(goods->secondtypeid());
    if (second && second->firsttypeid() == pb::FirstType::FASHION) {
        // A fashion shows as the fashion cells show it: its strengthen level and its gem holes.
        RoleFashionBag* fashion = RoleFashionBag::create(kFashionCellBackground);
        if (!fashion) {
            return false;
        }
        fashion->setItemInfo(&owned);
        // This branch leaves the cell member null, since the fashion widget is handed to itemCell
        // as a child.
        itemCell->addChild(fashion);
        return true;
    }
    cell = vlCreate<BaseItemCell>(itemCell);
    if (!cell) {
        return false;
    }
    // The dialog holds its own reference until the destructor releases it.
    cell->retain();
    cell->attachQualityFrame(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    cell->setItemInfo(&owned);
    return true;
}

int BaseStackSaleView::limit() const
{
    // Looked up on each call, so a stack that changes while the dialog is open changes the limit
    // too. The result is never below 1, which keeps the count at one piece or more.
    const int notUsed = itemId.empty() ? 0 : GoodsData::getInstance()->getGoodsNotUsedCountByItemId(itemId);
    return notUsed > 0 ? notUsed : 1;
}

void BaseStackSaleView::showCount()
{
    countLabel->setText(std::to_string(pieces));
    EffectManager::enableComponent(minus1, pieces >= 2, false, true);
    // Ten can be taken off only if at least one piece remains, so 11 is the lowest count for it.
    EffectManager::enableComponent(minus10, pieces >= 11, false, true);
    updateTotal();
}

void BaseStackSaleView::onTouchButtonStep(int step)
{
    // A step below one piece is ignored without a message: -10 at 5 pieces leaves 5.
    if (!goods || pieces + step < 1) {
        return;
    }
    const int most = limit();
    // A step is refused whole, not cut down to the limit. At 5 pieces with a limit of 12, +10
    // shows the alert and the count stays 5; the max button gets to 12.
    if (pieces + step > most) {
        TipsManager::showAlert(LanguageManager::translate(limitKey, most));
        return;
    }
    pieces += step;
    showCount();
}

void BaseStackSaleView::onTouchButtonMaxHandler()
{
    if (goods) {
        pieces = limit();
        showCount();
    }
}

void BaseStackSaleView::onTouchButtonConfirmHandler()
{
    // The flag is set before sending, so a second tap on confirm does not send the request again.
    if (sent || !goods) {
        return;
    }
    sent = true;
    GoodsProxy::getInstance()->sendSellGoodsReq(itemId, pieces);
    close();
}

bool GoodsSellView::init(pb::CharacterGoodsItemDef* owned)
{
    if (!initSale(owned, {"ui/goods_sell_view.json",
                          "sell_count",
                          "gain_gold",
                          {{"count_caption", "SELL_COUNT_CAPTION"},
                           {"price_caption", "SELL_PRICE_CAPTION"},
                           {"gain_caption", "SELL_GAIN_CAPTION"}},
                          "SELL_GOODS_LIMIT"})) {
        return false;
    }
    ui::Label* price = nullptr;
    if (!bind(price, "sell_price")) {
        return false;
    }
    // Without a template the price is empty, and the total below copies it.
    price->setText(goods ? std::to_string(goldPerPiece(*goods)) : "");
    totalLabel->setText(price->getStringValue());
    return true;
}

int64_t GoodsSellView::goldPerPiece(const pb::GoodsTemplateDef& template_)
{
    // The tenth is an integer division: a gold price of 95 gives 9 and one below 10 gives 0. Goods
    // that are not permanent bring 1 gold whatever their price.
    return template_.buygoodsvaliddayslimit() == kPermanent ? template_.goldprice() / 10 : 1;
}

void GoodsSellView::updateTotal()
{
    // goldPerPiece() returns 64 bits, so the product is 64-bit too; 9 gold and 3 pieces give 27.
    totalLabel->setText(std::to_string(goldPerPiece(*goods) * count()));
}
