#pragma once

#include "base/BaseTouchLayer.h"
#include "manager/WealthSeams.h"
#include "model/CardInfoStruct.h"
#include "view/mall/MallRoutes.h"

#include <vector>

class BaseItemCell;
namespace vela::ui {
class Widget;
}

// The result of a draw over the running scene: the box opens (the golden
// box for a general draw, the silver one otherwise), then the cards bounce
// in one by one, 0.4 s apart (one card in the middle, more in rows of five,
// the upper row first), each card that completes a general the player did
// not have waiting for that general's show to close ("ShowDrawnGeneralActivated"),
// and then three buttons: draw ten again, draw one
// again (free when the box's timer allows, else its price) and collect. Any
// button closes the result before it sends or asks; a repeated ten-draw of
// the general box asks first, the view kept alive until the box answers. A
// touch on a card shows its tips while the finger is down. It swallows every
// touch below it. Main thread only.
class DrawCardEffectView : public BaseTouchLayer {
public:
    static constexpr float kBoxSeconds = 2.6f;
    static constexpr float kCardInterval = 0.4f;
    static constexpr int kCardsPerRow = 5;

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

    const std::vector<BaseItemCell*>& cells() const { return cardCells; }
    int revealed() const { return shown; }
    // A general's show is up and the cards wait for it.
    bool isWaitingForGeneral() const { return waitingForGeneral; }

private:
    void revealNext();

    bool advanced = false;
    bool answered = false;
    int shown = 0;
    bool waitingForGeneral = false;
    std::vector<BaseItemCell*> cardCells;
    // The general each card completes (0: none), shown once.
    std::vector<int> completedGenerals;
    std::vector<vela::ui::Widget*> bottom;
};
