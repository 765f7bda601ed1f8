#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"

// The modal panel of the boss rush's five rules. It pops up on each entry
// and swallows every touch while it is shown. Main thread only.
class CBossRushModeRulePanel : public BaseView<vela::ui::TouchGroup> {
public:
    static CBossRushModeRulePanel* create() { return vela::vlCreate<CBossRushModeRulePanel>(); }
    const char* viewName() const override { return "CBossRushModeRulePanel"; }
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
};
