#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"

#include <string>

namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui
class CColorLabelGroup;

// The banner of another player's fight invitation: who invites (name and
// level), a prompt, the inviter's fighting power, accept and refuse
// buttons and a countdown from 10 a second on the refuse button. It rises
// into place; an answer (the proxy sends an accept, a refusal is not sent)
// or a countdown that runs out (no answer) slides it away and removes it.
// Main thread only.
//
//     MatchPlayerIngView* banner = MatchPlayerIngView::create();
//     banner->setText(inviter, prompt, power, charId);
//     scene->addChild(banner, zOrder);
class MatchPlayerIngView : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kCountdownSeconds = 10;

    static MatchPlayerIngView* create() { return vela::vlCreate<MatchPlayerIngView>(); }
    const char* viewName() const override { return "MatchPlayerIngView"; }

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The inviter's line may carry one coloured run of the language pack's mark-up ("<font>r,g,b,size,text</font>").
    void setText(const std::string& inviter, const std::string& prompt, const std::string& power,
                 const std::string& charId);
    void updateTime(float);

    void onTouchConfirmHandler(vela::VLObject*, vela::ui::TouchEventType type);
    void onTouchCancelHandler(vela::VLObject*, vela::ui::TouchEventType type);

private:
    void answer(bool accepted);
    void slideAway();

    std::string charId;
    CColorLabelGroup* inviterLine = nullptr;
    vela::ui::Label* first = nullptr;
    vela::ui::Label* second = nullptr;
    vela::ui::Button* refuseButton = nullptr;
    vela::ui::Button* acceptButton = nullptr;
    vela::ui::Label* countdown = nullptr;
};
