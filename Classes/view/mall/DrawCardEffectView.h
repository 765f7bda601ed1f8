#pragma once

#include "base/BaseTouchLayer.h"
#include "manager/WealthSeams.h"
#include "model/CardInfoStruct.h"
#include "view/mall/MallRoutes.h"

#include <vector>

class DropItemCell;
namespace vela::ui {
class Label;
class Widget;
}  // namespace vela::ui

// The result of a draw over the running scene: the box opens (the golden
// box for a general draw, the silver one otherwise), then the cards bounce
// in one by one (DropItemCell), each as the one before reports its bounce
// done, 0.4 s in (one card in the middle, more in rows of five, the upper
// row first); a card that completes a general the player did not have
// waits for that general's show, queued on GeneralActivationAnimationManager,
// to close. Then three buttons: draw ten again, draw one again (free when
// the box's timer allows, else its price) and collect, 1 s after a single
// card's reveal starts or as the last of more starts; a general draw of
// more than one card adds the line of its best card. Any
// button closes the result before it sends or asks; a repeated ten-draw of
// the general box asks first, the view kept alive until the box answers. A
// touch on a card shows its tips while the finger is down. It swallows every
// touch below it. Main thread only.
class DrawCardEffectView : public BaseTouchLayer {
public:
    static constexpr float kBoxSeconds = 2.6f;
    static constexpr float kCardInterval = 0.4f;
    static constexpr float kSingleButtonDelay = 1.0f;
    static constexpr float kCellScale = 1.6f;
    static constexpr int kCardsPerRow = 5;
    static constexpr const char* kPrizeTipsKey = "TEN_TIMES_DRAW_CARD_PRIZE_TIPS";

    static DrawCardEffectView* create(bool advanced) { return vela::vlCreate<DrawCardEffectView>(advanced); }

    const char* viewName() const override { return MallRoutes::kDrawCardEffectView.name; }
    using BaseTouchLayer::init;
    bool init(bool advanced);
    void setCardInfo(const std::vector<CardInfoStruct>& cards);
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void onEnter() override;

    void onTouchButton(int which);
    void onConfirmDrawTenTimesAdvanceHandler(ConfirmBoxResultType result);
    void enableBottomComponents(bool enabled);

    const std::vector<DropItemCell*>& cells() const { return cardCells; }
    int revealed() const { return shown; }
    // A general's show is up and the cards wait for it.
    bool isWaitingForGeneral() const { return waitingForGeneral; }
    // The line of the general box's best card; null until the buttons show it.
    vela::ui::Label* prizeTips() const { return tips; }

private:
    void playCellEffect();
    void onShowButton();

    bool advanced = false;
    bool answered = false;
    int shown = 0;
    bool waitingForGeneral = false;
    std::vector<DropItemCell*> cardCells;
    std::vector<vela::ui::Widget*> bottom;
    vela::ui::Label* tips = nullptr;
};
