#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/ViewLayout.h"
#include "battle/include/ConditionsData.h"

#include <string>

namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui

// The pop-up that lists a story section's three star conditions beside
// their stars: the text of each condition is the translation of
// "PVE_STAR_CONDITIONS_<code>" filled with the condition's parameters (up
// to two; a condition with more has no text). It only shows what it is
// given. Its close button takes it off its parent and posts
// StarPanelNotices::kUpdateStarPanel; while it is on screen a running
// story script hears ShowPveStarPanel and, when it goes, ClosePveStarPanel.
// Main thread only.
//
//     PVEStarPanel* detail = PVEStarPanel::create(conditions, section);
//     detail->setEnableStar(true, false, true);
//     parent->addChild(detail);
class PVEStarPanel : public vela::ui::TouchGroup {
public:
    static PVEStarPanel* create(const ConditionsData& conditions, int section);

    using TouchGroup::init;
    virtual bool init(const ConditionsData& conditions, int section);
    void onEnter() override;
    void onExit() override;

    // Stores the conditions and the section and shows them.
    void updateInfo(const ConditionsData& conditions, int section);
    // Shows or hides the stars, first to third.
    void setEnableStar(bool star1, bool star2, bool star3);
    void onTouchCloseHandler();
    // The panel's widgets answer at this priority: a modal opener puts it before its own.
    void setTouchPriority(int priority) override;

    // The text of condition 1, 2 or 3 ("" for another number).
    static std::string getConditonsContent(const ConditionsData& conditions, int index);
    // The stars' picture kind of a section: 3 for the sections ending in 7,
    // 2 for those ending in 3 (but 1 in chapter 1), else 1; and the star
    // and background pictures of a kind.
    static int starKind(const ConditionsData& conditions, int section);
    static std::string starPicture(int kind);
    static std::string starBackground(int kind);

private:
    int section = 0;
    ConditionsData conditions;
    vela::ui::TouchGroup* uiLayer = nullptr;
    ViewLayout layout;
    vela::ui::ImageView* stars[3] = {};
    vela::ui::ImageView* starBackgrounds[3] = {};
    vela::ui::Button* closeButton = nullptr;
    vela::ui::Label* conditionLabels[3] = {};
};
