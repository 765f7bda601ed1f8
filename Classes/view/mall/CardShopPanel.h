#pragma once

#include "view/common/BaseFullScreenPanel.h"
#include "view/mall/MallRoutes.h"

#include "manager/WealthSeams.h"

#include <cstdint>

class CardBoxView;
namespace pb {
class DrawCardRecord;
}

// The card shop: the soldier box (gold, 5 free one-draws a day, 300 s
// apart) and the general box (money, a free one-draw every 48 hours, ten
// draws after a confirm box), over the gold and money labels. It decides
// for each draw touch whether it is free or paid, checks the currency and
// sends the draw; a touch while a draw awaits its reply is ignored, and both
// boxes' draw buttons pause for 3 s after each. The boxes follow the draw
// record ("REFRESH_DRAW_CARD_RECORD_INFO", "UpdatePlayerGoodsInfo"); the
// general box opens once a story chapter is passed or "DrawGeneralCard" is
// activated. The guide's steps may close the shop ("HIDE_DRAW_CARD_SHOP_VIEW")
// or open one box's cover and shut the other's ("PAYMENT_LINK_SOLDIER",
// "PAYMENT_LINK_GENERAL"). The result shows in the draw result view. Entering it is a
// funnel point of the client reports. Main thread only.
class CardShopPanel : public BaseFullScreenPanel {
public:
    static constexpr int kNormalOne = 10000;
    static constexpr int kNormalTen = 90000;
    static constexpr int kAdvancedOne = 288;
    static constexpr int kAdvancedTen = 2680;
    static constexpr int64_t kNormalFreeWait = 300;
    static constexpr int64_t kAdvancedFreeWait = 172800;
    static constexpr int kNormalFreeADay = 5;
    // The client reports' funnel point of entering the shop.
    static constexpr int kFunnelPoint = 14;

    static CardShopPanel* create() { return vela::vlCreate<CardShopPanel>(); }
    const char* viewName() const override { return MallRoutes::kCardShopPanel.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseFullScreenPanel::init;
    bool init() override;
    void onEnter() override;

    // The one-draw of the mode is free now under the record.
    static bool isFreeDraw(bool advanced, const pb::DrawCardRecord& record, int64_t now);
    void onTouchOneHandler(CardBoxView* box);
    void onTouchTenHandler(CardBoxView* box);
    void onConfirmHandler(ConfirmBoxResultType result);
    void updateInfo();
    // Each box's red dot: its free draw is due.
    void updateRemindFlag();

    CardBoxView* soldierBox() const { return soldier; }
    CardBoxView* generalBox() const { return general; }

private:
    CardBoxView* makeBox(int tag, float dx, int one, int ten, const char* unitKey);
    // The box's cover opened, the other's shut.
    void openBox(CardBoxView* box);
    // False, touching nothing, while a draw awaits its reply; else pauses both boxes' buttons.
    bool startDraw();

    CardBoxView* soldier = nullptr;
    CardBoxView* general = nullptr;
};
