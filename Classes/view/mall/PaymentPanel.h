#pragma once

#include "base/BaseTouchLayer.h"
#include "view/mall/MallRoutes.h"

#include <cstdint>
#include <string>

class BaseButton;
namespace pb {
class BossRushShopGoodsDef;
class CharacterGoodsItemDef;
class GoodsTemplateDef;
}  // namespace pb
namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui

// The purchase dialog of one goods: its icon, name and description, the
// total with the currency's name, and either the validities the goods allow
// (seven days, thirty days, permanent; the first allowed one chosen) or a
// count. Mall purchases (money) take the count for permanent-only goods,
// from 1 up to the purchases left of a limited goods and the money held;
// renewing an owned item takes the validities. The mode shops take the
// count form whatever the goods' validities: the arena's chosen count (up
// to the arena points held), its fixed bundle, the boss-rush shop's goods
// (tickets) and the elite season's honour shop (honour, checked against the
// honour held). Confirm stays grey while no validity is chosen; it checks
// the currency (money short: the box that leads to the recharge tab), sends
// the mode's request once and closes, as does cancel. Totals are 64-bit.
// The servers' answers come to the proxies. The goods belong to GoodsData;
// of an item renewed the dialog keeps the id, which the request names;
// without goods (opened by its route alone) it shows an empty purchase
// that cannot be confirmed. Main thread only.
// The dialog's situations: the mall's purchase and renewal, and the three
// mode shops' purchases. Selling (3 among the game's modes) is the goods
// sell view's.
enum PaymentPanelMode {
    PAYMENT_MODE_BUY = 1,
    PAYMENT_MODE_RENEW = 2,
    PAYMENT_MODE_RANK_SPORTS = 4,
    PAYMENT_MODE_RANK_SPORTS_BUNDLE = 5,
    PAYMENT_MODE_BOSS_RUSH = 6,
    PAYMENT_MODE_HONOUR = 7,
};

class PaymentPanel : public BaseTouchLayer {
public:
    static constexpr const char* kValidityLayout = "ui/payment_panel_single_mode.json";
    static constexpr const char* kCountLayout = "ui/payment_panel_multi_mode.json";

    static PaymentPanel* createWithBuyMode(pb::GoodsTemplateDef* goods);
    static PaymentPanel* createWithRenewMode(pb::CharacterGoodsItemDef* item);
    // The arena shop: a count the player chooses (count 0), or the fixed bundle of count pieces.
    static PaymentPanel* createWithBuyRankSprotsMode(unsigned int shopItemId, unsigned int unitPrice,
                                                     pb::GoodsTemplateDef* goods, unsigned int count);
    // Null for no shop goods or goods whose template the goods table lacks.
    static PaymentPanel* createWithBuyBossRushMode(const pb::BossRushShopGoodsDef* shopGoods);
    static PaymentPanel* createWithBuyAshvaneMode(unsigned int shopItemId, unsigned int honourPrice,
                                                  pb::GoodsTemplateDef* goods, unsigned int count);

    const char* viewName() const override { return MallRoutes::kPaymentPanel.name; }
    using BaseTouchLayer::init;
    // A mode shop's purchase: its shop item (or boss-rush goods) id and its price in the shop's currency.
    struct ShopOffer {
        unsigned int id = 0;
        unsigned int price = 0;
        unsigned int count = 0;
    };
    bool init(pb::GoodsTemplateDef* goods, PaymentPanelMode mode, const pb::CharacterGoodsItemDef* item,
              ShopOffer offer);
    // Grows in.
    void onEnter() override;

    PaymentPanelMode mode() const { return kind; }
    // The validity the purchase takes: permanent in the count form, else the chosen one (0: none).
    int getCurrentPayType() const;
    int64_t total() const;
    int count() const { return pieces; }
    // The validity form's button of the validity (pb::RenewType), or null.
    BaseButton* validityButton(int payType) const;

    void onTouchButtonMinus();
    void onTouchButtonPlus();
    void onTouchPayTypeButton(BaseButton* button);
    void onTouchButtonConfirmHandler();

private:
    bool countForm() const;
    bool fixedCount() const;
    bool buildValidities(vela::ui::Widget* root);
    bool buildCount();
    void updateAmountPrice();
    // What one more piece would cost, set against what the player holds of the mode's currency.
    bool canPayFor(int pieces) const;
    // False, with the shortage shown, when the player holds less than the total of the mode's currency.
    bool checkCurrency() const;
    void send();

    PaymentPanelMode kind = PAYMENT_MODE_BUY;
    pb::GoodsTemplateDef* goods = nullptr;
    std::string itemId;  // the item renewed
    ShopOffer offer;
    vela::ui::Label* amount = nullptr;
    vela::ui::Label* countLabel = nullptr;
    vela::ui::Button* confirm = nullptr;
    vela::ui::Button* minus = nullptr;
    BaseButton* validity[3] = {};
    BaseButton* current = nullptr;
    int pieces = 1;
    bool sent = false;
};
