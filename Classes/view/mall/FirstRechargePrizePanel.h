#pragma once

#include "base/BaseTouchLayer.h"
#include "view/mall/MallRoutes.h"

namespace vela::ui {
class ImageView;
}

// The first-recharge advertisement, shown on entering the mall on its
// exchange tab: in the recharge form (a player who never recharged) its
// button opens the mall's recharge tab, in the collect form (a recharged
// player who has not collected the first-recharge prize) the activity list.
// The button, a touch outside the dialog's widgets and the rookie guide's
// "RookieGuideAutoRemoveView" close it. Main thread only.
class FirstRechargePrizePanel : public BaseTouchLayer {
public:
    enum Mode { kRecharge = 1, kCollect = 2 };

    static FirstRechargePrizePanel* create(Mode mode) { return vela::vlCreate<FirstRechargePrizePanel>(mode); }
    const char* viewName() const override { return MallRoutes::kFirstRechargePrizePanel.name; }
    using BaseTouchLayer::init;
    bool init(Mode mode);
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    int mode() const { return form; }
    void onTouchButtonHandler();

private:
    vela::ui::ImageView* text = nullptr;
    int form = kRecharge;
};
