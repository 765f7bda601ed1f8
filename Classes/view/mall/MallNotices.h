#pragma once

#include "seams/Notice.h"

namespace pb {
class GoodsTemplateDef;
class CharacterGoodsItemDef;
}  // namespace pb

// The shop's own notices.
namespace MallNotices {

// Opens the purchase dialog for a goods template of the mall (a cell's buy button posts it).
inline constexpr Notice<const pb::GoodsTemplateDef*> kShowPaymentPanelWithBuyGoodsMode{
    "ShowPaymentPanelWithBuyGoodsMode"};
// Opens the purchase dialog to renew an owned time-limited item (null opens nothing).
inline constexpr Notice<const pb::CharacterGoodsItemDef*> kShowPaymentPanelWithRenewGoodsMode{
    "ShowPaymentPanelWithRenewGoodsMode"};
// The mall switched to a tab's page ("TabMallProp"), for the rookie guide.
inline constexpr Notice<const char*> kSwitchChildTab{"SWITCH_CHILD_TAB"};
// Opens the card shop (the hall's card-shop button, the activity lists).
inline constexpr Notice<> kActivityPanelShowDrawCardView{"ActivityPanelShowDrawCardView"};

// A draw's result was collected: the card boxes take touches again (the rookie guide listens too).
inline constexpr Notice<> kTouchGainDrawCardPrizeButton{"TOUCH_GAIN_DRAW_CARD_PRIZE_BUTTON"};
// The card boxes' draw buttons pause for 3 s, as after a draw touch.
inline constexpr Notice<> kDelayEnableButton{"DELAY_ENABLE_BUTTON"};
// The card shop closes; or opens the soldier box's cover and shuts the general box's (or the other way
// round). The guide file's steps post them (its "PostNotification" action).
inline constexpr Notice<> kHideDrawCardShopView{"HIDE_DRAW_CARD_SHOP_VIEW"};
inline constexpr Notice<> kPaymentLinkSoldier{"PAYMENT_LINK_SOLDIER"};
inline constexpr Notice<> kPaymentLinkGeneral{"PAYMENT_LINK_GENERAL"};

}  // namespace MallNotices
