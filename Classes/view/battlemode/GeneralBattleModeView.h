#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"

namespace vela::ui {
class Label;
}

// The general battle mode's screen in the hall. It has no layout yet, so
// its labels stay unset and it shows nothing; it announces itself, follows
// the player's action power, fighting power and entries left (filling the
// labels that exist) and leaves when the tutorial clears views, saying
// nothing of its leaving ("ViewHid"). Main thread only.
class CGeneralBattleModeView : public BaseView<vela::ui::TouchGroup> {
public:
    static CGeneralBattleModeView* create() { return vela::vlCreate<CGeneralBattleModeView>(); }
    const char* viewName() const override { return "TranscripGeneralBattleModeView"; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    bool init() override;
    void onEnter() override;

    void updatePlayerInfo();
    void onUpdateMatchGenerals();

private:
    void showDailyCount();

    vela::ui::Label* dailyCountLabel = nullptr;
    vela::ui::Label* actionPowerLabels[2] = {};
    vela::ui::Label* fightingPowerLabels[2] = {};
};
