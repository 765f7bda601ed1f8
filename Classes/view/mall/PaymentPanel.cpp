/*
 * One dialog for purchases in several currencies and for renewals, laid out either as a piece
 * count or as a choice of validity. A factory fixes the mode, the template and the shop's offer;
 * init builds the controls for them. Each change of count or validity goes through
 * updateAmountPrice, which writes total() and enables confirm. Confirm checks the currency, sends
 * through the proxy of the mode and closes, whether or not anything was sent. Money modes take
 * their price from the template, the shop modes from the offer.
 */
#include "view/mall/PaymentPanel.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/BaseButton.h"
#include "manager/DataManager.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "pb/battle_mode.pb.h"
#include "tips/TipsManager.h"
#include "view/mall/GoodsCell.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace vela;

namespace {

constexpr const char* kPayTypeNormal = "ui/payment_panel/pay_type_button_normal.png";
constexpr const char* kPayTypeToggled = "ui/payment_panel/pay_type_button_toggled.png";
// The validities in their buttons' order, with their texts and places.
constexpr int kPayTypes[] = {pb::SEVEN_DAY, pb::THIRTY_DAY, pb::PERMANENT};
// One index picks the same validity in these tables and in the validity array, so a new one needs
// an entry in each and a higher loop bound in buildValidities.
constexpr const char* kPayTypeTexts[] = {"VALID_DAY_SEVEN_DAYS", "VALID_DAY_THIRTY_DAYS", "VALID_DAY_PERMANENT"};
constexpr float kPayTypeX[] = {155, 300, 443};
constexpr float kPayTypeY = 198;

// A validity other than seven or thirty days uses the permanent divisor. A divisor of 0 becomes 1,
// which leaves the price undivided.
uint32_t divisorOf(int payType)
{
    const GoodsData* data = GoodsData::getInstance();
    const uint32_t divisor = payType == pb::SEVEN_DAY    ? data->sevenDayPriceDivisor
                             : payType == pb::THIRTY_DAY ? data->thirtyDayPriceDivisor
                                                         : data->permanentPriceDivisor;
    return std::max(1u, divisor);
}

// The name of the currency a mode's total is in.
const char* currencyKey(PaymentPanelMode mode)
{
    // The modes are grouped as in held(), so the total's currency is the one compared with the
    // player's. A new mode missing from either switch would count as money there.
    switch (mode) {
    case PAYMENT_MODE_RANK_SPORTS:
    case PAYMENT_MODE_RANK_SPORTS_BUNDLE:
        return "RANK_SPORTS_EXP";
    case PAYMENT_MODE_BOSS_RUSH:
        return "BOSS_RUSH_TICKET";
    case PAYMENT_MODE_HONOUR:
        return "ELITE_HONOUR";
    default:
        return "MONEY";
    }
}

// What the player holds of a mode's currency.
int64_t held(PaymentPanelMode mode)
{
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    switch (mode) {
    case PAYMENT_MODE_RANK_SPORTS:
    case PAYMENT_MODE_RANK_SPORTS_BUNDLE:
        return player.ranksportsexp();
    case PAYMENT_MODE_BOSS_RUSH:
        return player.bossrushticket();
    case PAYMENT_MODE_HONOUR:
        return player.honourvalue();
    default:
        return player.money();
    }
}

// Rounds down for one piece, before any count is applied: 1000 with a divisor of 3 gives 333, so
// three pieces cost 999.
int64_t unitPrice(const pb::GoodsTemplateDef& goods, int payType)
{
    return static_cast<int64_t>(std::floor(static_cast<double>(goods.moneydiscountedprice()) / divisorOf(payType)));
}

}  // namespace

PaymentPanel* PaymentPanel::createWithBuyMode(pb::GoodsTemplateDef* goods)
{
    return vlCreate<PaymentPanel>(goods, PAYMENT_MODE_BUY, nullptr, ShopOffer{});
}

PaymentPanel* PaymentPanel::createWithRenewMode(pb::CharacterGoodsItemDef* item)
{
    // A renewal without an item or a known template gets no dialog, while a plain purchase accepts
    // null goods and shows an empty one.
    pb::GoodsTemplateDef* goods = item ? GoodsData::getInstance()->getGoodsTemplate(item->templateid()) : nullptr;
    VL_RETURN_NULL_IF(!goods, "PaymentPanel: no goods template to renew");
    return vlCreate<PaymentPanel>(goods, PAYMENT_MODE_RENEW, item, ShopOffer{});
}

// The count decides what the price means. With 0 the price is for one piece and the player sets
// the number: at 50, three pieces cost 150. With any other count it is a bundle, and 50 pays for
// all of it.
PaymentPanel* PaymentPanel::createWithBuyRankSprotsMode(unsigned int shopItemId, unsigned int unitPrice,
                                                        pb::GoodsTemplateDef* goods, unsigned int count)
{
    return vlCreate<PaymentPanel>(goods, count != 0 ? PAYMENT_MODE_RANK_SPORTS_BUNDLE : PAYMENT_MODE_RANK_SPORTS,
                                  nullptr, ShopOffer{shopItemId, unitPrice, count});
}

PaymentPanel* PaymentPanel::createWithBuyBossRushMode(const pb::BossRushShopGoodsDef* shopGoods)
{
    pb::GoodsTemplateDef* goods =
        shopGoods ? GoodsData::getInstance()->getGoodsTemplate(shopGoods->goodstemplateid()) : nullptr;
    VL_RETURN_NULL_IF(!goods, "PaymentPanel: no boss-rush goods or no template for them");
    // Negative prices and counts become 0 before the cast; as unsigned, -1 would turn into
    // 4294967295.
    return vlCreate<PaymentPanel>(goods, PAYMENT_MODE_BOSS_RUSH, nullptr,
                                  ShopOffer{static_cast<unsigned int>(shopGoods->goodsid()),
                                            static_cast<unsigned int>(std::max(0, shopGoods->needbossrushticket())),
                                            static_cast<unsigned int>(std::max(0, shopGoods->goodscount()))});
}

// The honour price is for the whole lot: total() does not multiply it by the count.
PaymentPanel* PaymentPanel::createWithBuyAshvaneMode(unsigned int shopItemId, unsigned int honourPrice,
                                                     pb::GoodsTemplateDef* goods, unsigned int count)
{
    return vlCreate<PaymentPanel>(goods, PAYMENT_MODE_HONOUR, nullptr, ShopOffer{shopItemId, honourPrice, count});
}

// The first test relies on the enum's order: the rank-sports mode and all values after it are shop
// modes. A plain purchase counts pieces only when permanent is the sole validity its goods allow;
// seven days and permanent together give the choice of validity instead.
bool PaymentPanel::countForm() const
{
    return kind >= PAYMENT_MODE_RANK_SPORTS ||
           (kind == PAYMENT_MODE_BUY && goods && goods->buygoodsvaliddayslimit() == pb::PERMANENT);
}

// Modes that sell a lot as it stands: plus and minus do nothing and the price is not multiplied.
bool PaymentPanel::fixedCount() const
{
    return kind == PAYMENT_MODE_RANK_SPORTS_BUNDLE || kind == PAYMENT_MODE_BOSS_RUSH || kind == PAYMENT_MODE_HONOUR;
}

bool PaymentPanel::init(pb::GoodsTemplateDef* template_, PaymentPanelMode mode, const pb::CharacterGoodsItemDef* owned,
                        ShopOffer shop)
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    // Mode and goods are set before the layout loads, because countForm() reads them to choose it.
    kind = mode;
    goods = template_;
    // A renewal is sent by this id, so the item itself is not needed after init.
    itemId = owned ? owned->itemid() : "";
    offer = shop;
    ui::Label* title = nullptr;
    ui::ImageView* icon = nullptr;
    ui::Label* name = nullptr;
    ui::Label* description = nullptr;
    if (!loadLayout(countForm() ? kCountLayout : kValidityLayout, viewDepth().widgetPriority()) ||
        !bind(title, "title") || !bind(icon, "icon_cell") || !bind(name, "name") || !bind(description, "description") ||
        !bind(amount, "amount") || !bind(confirm, "button_confirm") ||
        !onTap("button_confirm", [this] { onTouchButtonConfirmHandler(); }) ||
        !onTap("button_cancel", [this] { close(); }) || !(countForm() ? buildCount() : buildValidities(layoutRoot()))) {
        return false;
    }
    title->setText(LanguageManager::translate(kind == PAYMENT_MODE_RENEW ? "PAYMENT_PANEL_TITLE_RENEW"
                                                                         : "PAYMENT_PANEL_TITLE_BUY"));
    if (goods) {
        name->setText(goods->name());
        description->setText(goods->desc());
        icon->loadTexture((goods->resource() + ".png").c_str());
    }
    // Set after the texture is loaded, so that the icon keeps 104 by 104 whatever the picture's
    // size.
    icon->ignoreContentAdaptWithSize(false);
    icon->setSize(VLSize(104, 104));
    centreLayoutRoot();
    // Comes last: it needs the bound amount and confirm, and the count or validity the build step
    // chose.
    updateAmountPrice();
    return true;
}
void PaymentPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    ui::TouchGroup* group = layoutGroup();
    // Grows from nothing to 1.1 and settles at 1.0, in 0.2 s altogether.
    group->setScale(0);
    group->runAction(VLSequence::create(VLScaleTo::create(0.1f, 1.1f), VLScaleTo::create(0.1f, 1.0f), nullptr));
}

bool PaymentPanel::buildValidities(ui::Widget* root)
{
    const int mask = goods ? goods->buygoodsvaliddayslimit() : 0;
    for (int i = 0; i < 3; ++i) {
        BaseButton* button = BaseButton::create(
            kPayTypeNormal, kPayTypeToggled, this,
            [this](VLObject* sender, VLTouchEventType type) {
                if (type == VL_TOUCH_EVENT_ENDED) {
                    onTouchPayTypeButton(dynamic_cast<BaseButton*>(sender));
                }
            },
            viewDepth().widgetPriority());
        if (!button) {
            return false;
        }
        button->setText(LanguageManager::translate(kPayTypeTexts[i]).c_str(), 24, 0, 0);
        button->setPosition(VLPoint(kPayTypeX[i], kPayTypeY));
        button->setTag(kPayTypes[i]);
        root->addNode(button);
        validity[i] = button;
        // The first validity the goods allow, in button order, is preselected: with thirty days
        // and permanent allowed, thirty days. Without goods the mask is 0 and nothing is selected,
        // which keeps confirm grey.
        if (!current && (mask & kPayTypes[i])) {
            current = button;
            button->setToggled(true);
        }
    }
    return true;
}

bool PaymentPanel::buildCount()
{
    if (!bind(countLabel, "count") || !bind(minus, "button_minus") ||
        !onTap("button_minus", [this] { onTouchButtonMinus(); }) ||
        !onTap("button_plus", [this] { onTouchButtonPlus(); })) {
        return false;
    }
    EffectManager::enableComponent(minus, false, false, true);
    if (fixedCount()) {
        ui::Button* plus = nullptr;
        if (!bind(plus, "button_plus")) {
            return false;
        }
        EffectManager::enableComponent(plus, false, false, true);
        // The lot's size, shown but not multiplied into the price; capped because the offer's
        // count is unsigned and may exceed an int.
        pieces = static_cast<int>(std::min<unsigned int>(offer.count, std::numeric_limits<int>::max()));
    }
    countLabel->setText(std::to_string(pieces));
    return true;
}

BaseButton* PaymentPanel::validityButton(int payType) const
{
    for (BaseButton* button : validity) {
        if (button && button->getTag() == payType) {
            return button;
        }
    }
    return nullptr;
}

// Goods sold by the piece are permanent, so only the validity layout can give RENEW_NONE, which
// stands for no choice and blocks the confirm.
int PaymentPanel::getCurrentPayType() const
{
    if (countForm()) {
        return pb::PERMANENT;
    }
    return current ? current->getTag() : pb::RENEW_NONE;
}

int64_t PaymentPanel::total() const
{
    switch (kind) {
    case PAYMENT_MODE_RANK_SPORTS:
        // Widened before multiplying: two pieces at 3000000000 give 6000000000, which 32 bits
        // cannot hold.
        return static_cast<int64_t>(offer.price) * pieces;
    case PAYMENT_MODE_RANK_SPORTS_BUNDLE:
    case PAYMENT_MODE_BOSS_RUSH:
    case PAYMENT_MODE_HONOUR:
        return offer.price;
    default: {
        const int payType = getCurrentPayType();
        // Nothing chosen or no goods costs 0; in the validity layout the price is for one piece.
        return payType == pb::RENEW_NONE || !goods ? 0 : unitPrice(*goods, payType) * (countForm() ? pieces : 1);
    }
    }
}

void PaymentPanel::updateAmountPrice()
{
    amount->setText(std::to_string(total()) + " " + LanguageManager::translate(currencyKey(kind)));
    // The same condition the confirm handler tests, so the button is grey exactly when a first tap
    // would do nothing.
    EffectManager::enableComponent(confirm, goods && getCurrentPayType() != pb::RENEW_NONE, false, true);
}

// Needs goods in the money modes, which onTouchButtonPlus checks first. With a unit of 30 and 100
// held, 3 pieces pass at 90 and 4 fail at 120.
bool PaymentPanel::canPayFor(int wanted) const
{
    const int64_t unit = kind == PAYMENT_MODE_RANK_SPORTS ? offer.price : unitPrice(*goods, pb::PERMANENT);
    return unit * wanted <= held(kind);
}

void PaymentPanel::onTouchButtonMinus()
{
    // The count stops at 1.
    if (fixedCount() || pieces <= 1) {
        return;
    }
    --pieces;
    countLabel->setText(std::to_string(pieces));
    EffectManager::enableComponent(minus, pieces > 1, false, true);
    updateAmountPrice();
}

void PaymentPanel::onTouchButtonPlus()
{
    const int next = pieces + 1;
    if (fixedCount() || !goods) {
        return;
    }
    // The purchase limit is tested before the money, so its text wins when both fail. With three
    // purchases left, the step from 3 to 4 is refused.
    if (kind == PAYMENT_MODE_BUY && goods->buylimittype() != pb::NO_LIMIT &&
        GoodsCell::remainingPurchases(*goods) < next) {
        TipsManager::showAlert(LanguageManager::translate("BUY_GOODS_COUNT_LIMIT_TIPS"));
        return;
    }
    if (!canPayFor(next)) {
        TipsManager::showAlert(
            LanguageManager::translate(kind == PAYMENT_MODE_RANK_SPORTS ? "LACK_RANK_SPORTS_SCORE" : "LACK_MONEY"));
        return;
    }
    // Changed only after every check has passed, so a refused press leaves count and total as they
    // were.
    pieces = next;
    countLabel->setText(std::to_string(pieces));
    EffectManager::enableComponent(minus, true, false, true);
    updateAmountPrice();
}

void PaymentPanel::onTouchPayTypeButton(BaseButton* button)
{
    if (!button) {
        return;
    }
    // Old off, then new on, so one button is toggled at a time; pressing the chosen one again
    // leaves it chosen.
    if (current) {
        current->setToggled(false);
    }
    current = button;
    current->setToggled(true);
    updateAmountPrice();
}

void PaymentPanel::onTouchButtonConfirmHandler()
{
    if (sent || !goods || getCurrentPayType() == pb::RENEW_NONE) {
        return;
    }
    // Set before the check and never reset: a failed check closes the dialog too, and another try
    // needs a new one.
    sent = true;
    if (checkCurrency()) {
        send();
    }
    close();
}

bool PaymentPanel::checkCurrency() const
{
    const int64_t price = total();
    if (kind == PAYMENT_MODE_BUY || kind == PAYMENT_MODE_RENEW) {
        // The money check takes an int, so a larger total is refused before the cast.
        return price <= std::numeric_limits<int>::max() &&
               DataManager::sharedDataManager()->validateWealthInfoByMoney(static_cast<int>(price), false);
    }
    if (kind == PAYMENT_MODE_HONOUR && price > held(kind)) {
        TipsManager::showAlert(LanguageManager::translate("LACK_HONOUR_VALUE"));
        return false;
    }
    return true;  // the arena and boss-rush proxies check their points and tickets themselves
}

void PaymentPanel::send()
{
    const auto payType = static_cast<pb::RenewType>(getCurrentPayType());
    switch (kind) {
    case PAYMENT_MODE_BUY:
        PaymentProxy::getInstance()->sendBuyGoodsReq(goods->templateid(), payType, pieces);
        break;
    case PAYMENT_MODE_RENEW:
        // A renewal names the owned item, not its template.
        PaymentProxy::getInstance()->sendRenewGoodsReq(itemId, payType);
        break;
    case PAYMENT_MODE_RANK_SPORTS:
        // Sends the expected total along with the count, capped at what an int holds.
        RankSportsProxy::getInstance()->sendBuyRankShopGoods(
            static_cast<int>(offer.id), pieces,
            static_cast<int>(std::min<int64_t>(total(), std::numeric_limits<int>::max())));
        break;
    case PAYMENT_MODE_RANK_SPORTS_BUNDLE:
        // The fixed lots are named by their shop id alone; the count and price shown are not sent.
        RankSportsProxy::getInstance()->sendBuySportsShopGoods(static_cast<int>(offer.id));
        break;
    case PAYMENT_MODE_BOSS_RUSH:
        CBattleModeProxy::getInstance()->sendBuyBossRushGoodsMsg(static_cast<int>(offer.id));
        break;
    case PAYMENT_MODE_HONOUR:
        CBattleModeProxy2::getInstance()->sendBuyHonourShopItemMsg(static_cast<int>(offer.id));
        break;
    }
}
