#pragma once

#include "base/BaseTouchLayer.h"

// The pop-up of a level-up in the hall: level, action power, the generals'
// level cap and the action-power limit before and after, from the player's
// record when it is made. It opens with the pop-ups' scale and takes every touch; its close button and the
// guide's call to remove pop-ups close it, and each time it leaves it posts
// "CharacterLevelUp". Main thread only.
class CharacterLevelUpPopupPanel : public BaseTouchLayer {
public:
    static CharacterLevelUpPopupPanel* create() { return vela::vlCreate<CharacterLevelUpPopupPanel>(); }
    const char* viewName() const override { return "CharacterLevelUpPopupPanel"; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    bool fill(const char* label, long long value);

    vela::ui::Widget* turning = nullptr;  // in the layout, which the view holds
};
