#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "battle/BattleCountdown.h"

namespace vela::ui {
class ImageView;
class LabelAtlas;
}  // namespace vela::ui
class CBattleLayer;

// The time left in a battle with a time limit (BattleCountdown), in minutes
// and seconds at the top right. The map's logic step advances it (unpaused
// steps only), so the time is logic time, the same on every client. In the
// last 30 s the digits turn red and pulse every second. At zero the battle
// pauses and the time-over picture plays; when the count-down's time-over
// ends, the battle ends with a fixed winner (team 1 in a mystery scene,
// else 2). Touching it explains the limit. Its parent is the battle root
// layer, which creates it paused. Main thread only.
class CountDownTimeView : public BaseView<vela::ui::TouchGroup> {
public:
    // Where the clock stands across the design area: its centre, near the top right edge.
    static constexpr float kClockCentreX = 1090;

    static CountDownTimeView* create() { return vela::vlCreate<CountDownTimeView>(); }
    const char* viewName() const override { return "CountDownTimeView"; }
    bool init() override;

    void setTime(float seconds);
    float getRemainingTime() const { return countdown.getRemainingTime(); }
    // One unpaused logic step.
    void syncUpdate(double step);
    // The end of every logic step: the time-over's count.
    void afterStep();
    void showTime(float time);
    bool getIsPause() const { return countdown.isPaused(); }
    void setIsPause(bool pause) { countdown.setPaused(pause); }
    bool isTimeOver() const { return countdown.isTimeOver(); }
    // Shows or hides the view and its touch; the first hiding moves the
    // HUD's fighting-people panel over.
    void setToucheventEnabel(bool shown);
    void touchViewEventShow(vela::VLObject* sender, vela::ui::TouchEventType type);

private:
    CBattleLayer* battle();
    void show(BattleCountdown::Tick tick);
    void switchToRed();
    void pulse();
    void showLoseViewAnim();
    void timeOver();

    BattleCountdown countdown;
    vela::ui::Widget* timeBackground = nullptr;
    vela::ui::LabelAtlas* minutesLabel = nullptr;
    vela::ui::ImageView* pointImage = nullptr;
    vela::ui::LabelAtlas* secondsLabel = nullptr;
    bool red = false;
    bool peopleMoved = false;
};
