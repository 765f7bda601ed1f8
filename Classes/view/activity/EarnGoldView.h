#pragma once

#include "base/BaseTouchLayer.h"
#include "view/activity/ActivityRoutes.h"

namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui

// The earn-gold mode: battles against the computer on five maps of chapter
// 401 (difficulty d: section 3 d, character level 10 d) whose gold award is
// tripled. It shows the chosen difficulty's level need, map and gold, the
// attempts left today, buys one more attempt for premium money within the
// VIP allowance, and starts the battle through the formation panel. A day
// change asks the server for the character's record and shows it when it
// comes. It slides in from the top and out again on its close button.
// Main thread only.
class EarnGoldView : public BaseTouchLayer {
public:
    static constexpr int kChapter = 401;
    static constexpr int kHardest = 5;
    static constexpr float kGoldAwardRate = 3.0f;

    static EarnGoldView* create() { return vela::vlCreate<EarnGoldView>(); }
    const char* viewName() const override { return ActivityRoutes::kEarnGoldView.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;

    void onUpdateInfo();
    int difficulty() const { return chosen; }
    // The difficulty a character of the level opens at.
    static int difficultyFor(int level);
    // The money of the next attempt after `bought` today.
    static int attemptPrice(int bought) { return 10 * bought + 20; }

private:
    void onTouchAddCountHandler();
    void startBattle();
    void onClose();
    void dailyReset();

    int chosen = 0;
    vela::ui::Label* difficultyLabel = nullptr;
    vela::ui::Label* remainLabel = nullptr;
    vela::ui::Label* levelText = nullptr;
    vela::ui::Label* mapText = nullptr;
    vela::ui::Label* goldText = nullptr;
    vela::ui::Button* start = nullptr;
    bool closing = false;
};
