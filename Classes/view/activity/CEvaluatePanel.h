#pragma once

#include "base/BaseTouchLayer.h"

// The prompt to rate the game, offered after a level-up: only at a level the
// game's configuration lists ("evaluateLevels"), while it names an address to
// rate at ("evaluateURL"), and never again once the player followed it (the
// setting "IsEvaluate"). Rating opens the address and closes the prompt on
// the press; closing leaves it for the next listed level. Main thread only.
class CEvaluatePanel : public BaseTouchLayer {
public:
    static constexpr const char* kRatedSetting = "IsEvaluate";

    // Null when no prompt is due.
    static CEvaluatePanel* create() { return vela::vlCreate<CEvaluatePanel>(); }
    const char* viewName() const override { return "CEvaluatePanel"; }
    using BaseTouchLayer::init;
    bool init() override;
    // Whether a prompt is due at the character's level.
    static bool isDue();

private:
    void onGoToHandler();
};
