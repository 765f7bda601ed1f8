#pragma once

#include "base/BaseTouchLayer.h"

#include <string>

namespace pb {
class MatchPlayerDef;
}
namespace vela::ui {
class Label;
}

// The modal panel after this player sent a fight invitation: two lines of
// text and a countdown from 10 a second. At 0 it tells the player nobody
// took it, resets the find-opponent view and asks to be removed
// ("pvp_onMatchFailed", then "removeMatchPlayerView"); an accepted
// invitation stops the countdown and shows who accepted. Main thread only.
class MatchPlayerSelfIngView : public BaseTouchLayer {
public:
    static MatchPlayerSelfIngView* create() { return vela::vlCreate<MatchPlayerSelfIngView>(); }
    const char* viewName() const override { return "MatchPlayerSelfIngView"; }

    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setText(const std::string& first, const std::string& second, const std::string& countdown);
    void onReceiveAcceptInvatation(const pb::MatchPlayerDef& opponent);
    void updateTime(float);

    std::string countdownText() const;
    std::string firstText() const;
    std::string secondText() const;

private:
    vela::ui::Label* first = nullptr;
    vela::ui::Label* second = nullptr;
    vela::ui::Label* countdown = nullptr;
};
