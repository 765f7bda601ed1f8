#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"

// The confirmation of a star shop good: its picture, name, count,
// description and price; the confirm button sends the purchase when the
// player has the price (else the wealth check shows its own prompt and the
// panel stays), the cancel button closes it. Modal while shown. Main
// thread only.
class CStarShopBuyPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr float kPictureSide = 80;

    // Null when the goods template does not exist or the layout is missing.
    static CStarShopBuyPanel* create(int templateId, int count, int moneyPrice, int goldPrice);
    const char* viewName() const override { return "CStarShopBuyPanel"; }
    ViewDepth viewDepth() const override { return ViewDepths::kTips; }
    using TouchGroup::init;
    bool init(int templateId, int count, int moneyPrice, int goldPrice);
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

private:
    void onConfirm();

    int templateId = 0;
    int count = 0;
    int moneyPrice = 0;
    int goldPrice = 0;
};
