#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"

namespace vela::ui {
class ImageView;
class LabelAtlas;
}  // namespace vela::ui
class CBattleLayer;

// The time left in a battle with a time limit, in minutes and seconds at the
// top right. The map's logic step advances it (unpaused steps only), so the
// time is logic time, the same on every client. In the last 30 s the digits
// turn red and pulse every second. At zero the battle pauses, the time-over
// picture plays, and a counted number of logic steps later the battle
// resumes and ends with a fixed winner (team 1 in a mystery scene, else 2),
// whatever the display did meanwhile. Touching it explains the limit. Its
// parent is the battle root layer, which creates it paused. Main thread only.
class CountDownTimeView : public BaseView<vela::ui::TouchGroup> {
public:
    static CountDownTimeView* create() { return vela::vlCreate<CountDownTimeView>(); }
    const char* viewName() const override { return "CountDownTimeView"; }
    bool init() override;

    void setTime(float seconds);
    float getRemainingTime() const { return remainingTime; }
    // One unpaused logic step.
    void syncUpdate(double step);
    // The end of every logic step: the time-over's count.
    void afterStep();
    void showTime(float time);
    bool getIsPause() const { return isPause; }
    void setIsPause(bool pause) { isPause = pause; }
    bool isTimeOver() const { return timeOverSteps > 0; }
    // Shows or hides the view and its touch; the first hiding moves the
    // HUD's fighting-people panel over.
    void setToucheventEnabel(bool shown);
    void touchViewEventShow(vela::VLObject* sender, vela::ui::TouchEventType type);

private:
    CBattleLayer* battle();
    void switchToRed();
    void pulse();
    void showLoseViewAnim();
    void timeOver();

    bool isPause = false;
    vela::ui::Widget* timeBackground = nullptr;
    vela::ui::LabelAtlas* minutesLabel = nullptr;
    vela::ui::ImageView* pointImage = nullptr;
    vela::ui::LabelAtlas* secondsLabel = nullptr;
    float remainingTime = 0;
    int lastShownSecond = 0;
    bool red = false;
    unsigned int timeOverSteps = 0;
    bool peopleMoved = false;
};
