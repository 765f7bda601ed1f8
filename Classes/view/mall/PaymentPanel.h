#pragma once

#include "base/BaseTouchLayer.h"
#include "view/mall/MallRoutes.h"

#include <cstdint>

class BaseButton;
namespace pb {
class CharacterGoodsItemDef;
class GoodsTemplateDef;
}  // namespace pb
namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui

// The purchase dialog of one mall goods for money: its icon, name and
// description, the total with the currency's name, and either the
// validities the goods allow (seven days, thirty days, permanent; the first
// allowed one chosen) or, for permanent-only goods, a count from 1 that plus
// raises within the purchases left of a limited goods and within the money
// the player has. Renewing an owned item takes the validity form. Confirm
// stays grey while no validity is chosen; it checks the money (the
// shortage box leads to the recharge tab), sends the request once and
// closes, as does cancel. Totals are 64-bit. The server's answer comes to
// the payment proxy. The goods belong to GoodsData; without goods (opened by
// its route alone) it shows an empty purchase that cannot be confirmed.
// Main thread only.
class PaymentPanel : public BaseTouchLayer {
public:
    enum Mode { kBuy = 1, kRenew = 2 };
    static constexpr const char* kValidityLayout = "ui/payment_panel_single_mode.json";
    static constexpr const char* kCountLayout = "ui/payment_panel_multi_mode.json";

    static PaymentPanel* createWithBuyMode(pb::GoodsTemplateDef* goods);
    static PaymentPanel* createWithRenewMode(pb::CharacterGoodsItemDef* item);

    const char* viewName() const override { return MallRoutes::kPaymentPanel.name; }
    using BaseTouchLayer::init;
    bool init(pb::GoodsTemplateDef* goods, Mode mode, pb::CharacterGoodsItemDef* item);
    // Grows in.
    void onEnter() override;

    // The validity the purchase takes: permanent for permanent-only goods, else the chosen one (0: none).
    int getCurrentPayType() const;
    int64_t total() const;
    int count() const { return pieces; }

    void onTouchButtonMinus();
    void onTouchButtonPlus();
    void onTouchPayTypeButton(BaseButton* button);
    void onTouchButtonConfirmHandler();

private:
    bool permanentOnly() const;
    bool buildValidities(vela::ui::Widget* root);
    bool buildCount();
    void updateAmountPrice();

    Mode mode = kBuy;
    pb::GoodsTemplateDef* goods = nullptr;
    pb::CharacterGoodsItemDef* item = nullptr;
    vela::ui::Label* amount = nullptr;
    vela::ui::Label* countLabel = nullptr;
    vela::ui::Button* confirm = nullptr;
    vela::ui::Button* minus = nullptr;
    BaseButton* validity[3] = {};
    BaseButton* current = nullptr;
    int pieces = 1;
    bool sent = false;
};
