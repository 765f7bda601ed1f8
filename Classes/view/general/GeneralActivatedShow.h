#pragma once

#include "base/BaseTouchLayer.h"
#include "base/ViewDepths.h"
#include "view/general/GeneralRoutes.h"

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui
class GeneralMapInfoPanel;

// The show of a general the player has just activated: its head and name
// over the screen, beside the information card of its template. Its button (answering at once: the show has no
// animation to wait for) closes it, says so ("ON_EXIT_GENERAL_ACTIVATE_PANEL") and, unless asked not to, opens
// the general's attribute panel. It stands over a card draw's result, which may bring it. Main thread only.
class GeneralActivatedShow : public BaseTouchLayer {
public:
    static GeneralActivatedShow* create(int templateId, bool showInfoOnExit = true);
    const char* viewName() const override { return GeneralRoutes::kGeneralActivatedShow.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPopup.above().above(); }
    using BaseTouchLayer::init;
    bool init() override;
    int getTemplateId() const { return templateId; }
    GeneralMapInfoPanel* card() const { return infoCard; }

private:
    void showTemplate(int id);
    void exit();

    vela::ui::ImageView* head = nullptr;
    vela::ui::Label* name = nullptr;
    GeneralMapInfoPanel* infoCard = nullptr;
    int templateId = 0;
    bool showInfoOnExit = true;
};
