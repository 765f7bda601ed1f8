#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "manager/WealthSeams.h"
#include "view/pve/PveRoutes.h"

namespace pb {
class msg_StartTowerBattlefieldRaidsRes;
}
namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui
class ClimbingTowerPanelItem;

// The climbing tower: the floor last passed, the next one and the one after
// it, turning slowly, with the challenge of the next floor (through the
// formation panel), the mop-up of every floor up to the highest ever passed
// for gold, the day's resets of the climb and the close button. The floors
// are the character record's; the server's mop-up reply sets the current
// floor at once, whatever the prize panel that plays it back does. It takes
// every touch while it is shown. Main thread only.
class ClimbingTowerPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kChapter = 501;
    static constexpr int kTopFloor = 54;
    static constexpr int kMopUpGoldPerFloor = 500;
    static constexpr int kItems = 3;
    static constexpr float kItemStep = 427;
    static constexpr float kTurnDegrees = 0.1f;
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr float kSlideSeconds = 0.2f;

    static ClimbingTowerPanel* create() { return vela::vlCreate<ClimbingTowerPanel>(); }
    const char* viewName() const override { return PveRoutes::kClimbingTowerPanel.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;

    // The mop-up prompt, the mop-up and challenge buttons and the three floors.
    void updateSectionInfos();
    // The resets left and the reset button.
    void updateResetCount();
    // The first of the three floors shown for the current floor.
    static int firstShownFloor(int current);

    ClimbingTowerPanelItem* item(int index) const;
    vela::ui::Button* resetButton() const { return reset; }
    vela::ui::Button* challengeButton() const { return challenge; }
    vela::ui::Button* mopUpButton() const { return mopUp; }

private:
    void onResetHandler();
    void onSureReset(ConfirmBoxResultType result);
    void onMopUpHandler();
    void onSureMopUp(ConfirmBoxResultType result);
    void onStartChallengeHandler();
    void onStartTowerBattlefieldRadisSucceed(const pb::msg_StartTowerBattlefieldRaidsRes* reply);
    void onTimer();
    static void setUsable(vela::ui::Button* button, bool usable);
    // The gold of the floors between the current one and the highest.
    static int mopUpCost();

    vela::ui::Widget* floors = nullptr;
    vela::ui::Button* reset = nullptr;
    vela::ui::Button* challenge = nullptr;
    vela::ui::Button* mopUp = nullptr;
    vela::ui::Label* mopUpPrompt = nullptr;
    vela::ui::Label* resetCount = nullptr;
};
