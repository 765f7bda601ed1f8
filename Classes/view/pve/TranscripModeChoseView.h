#pragma once

#include "view/common/BaseFullScreenPanel.h"
#include "view/pve/PveRoutes.h"
#include "view/pve/TranscripModeChoseViewItem.h"

#include <array>

namespace vela {
class VLScene;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace vela

// The hub of the five instance modes: a sideways list of one card per mode
// (earn gold, corpse mode, live seal, climbing tower, street rush) with the
// attempts or resets left today, grey while the character's level has not
// opened the mode; a tap on an open card puts the mode's view over the
// chooser in the same scene. Its return button leads back to the hall.
// Main thread only.
//
//     SceneManager::getInstance()->replaceScene(TranscripModeChoseView::scene());
class TranscripModeChoseView : public BaseFullScreenPanel {
public:
    static constexpr int kModes = 5;
    static constexpr float kArrowStep = 320;
    static constexpr const char* kShownName = "TranscripModeView";

    static vela::VLScene* scene();
    static TranscripModeChoseView* create() { return vela::vlCreate<TranscripModeChoseView>(); }
    const char* viewName() const override { return PveRoutes::kTranscripModeChoseView.name; }
    using BaseFullScreenPanel::init;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onReturn(vela::VLObject* sender, vela::ui::TouchEventType type) override;

    // The level at which the mode opens (0: always open).
    static int openingLevel(TranscripMode mode);
    void onUpdateInfo();
    void onUpdateActivateInfo();
    // The arrows for a scroll position (below 0.5: at the left end).
    void showBtn(float position);

    TranscripModeChoseViewItem* card(TranscripMode mode) const { return cards[mode]; }
    vela::ui::ListView* list() const { return listView; }
    vela::ui::Button* leftArrow() const { return left; }
    vela::ui::Button* rightArrow() const { return right; }

private:
    void updateCount(TranscripMode mode);
    void onCard(TranscripMode mode);
    void jumpToRight();
    void followScroll();

    std::array<TranscripModeChoseViewItem*, kModes> cards{};  // held by the list
    vela::ui::Widget* container = nullptr;
    vela::ui::ListView* listView = nullptr;
    vela::ui::Button* left = nullptr;
    vela::ui::Button* right = nullptr;
    float scrolledX = 0;
};
