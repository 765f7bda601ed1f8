#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "view/social/SocialRoutes.h"

// The container of the social screens: a touch group with no widget of its
// own, put on the running scene at z-order 0 by its opener, that leaves its
// parent when "CLOSE_SOCIAL_PANEL" is posted while it is on the scene.
// Main thread only.
//
//     scene->addChild(CSocialPanel::create(), 0);
//     SocialViewNotices::kCloseSocialPanel.post();  // it leaves
class CSocialPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static CSocialPanel* create() { return vela::vlCreate<CSocialPanel>(); }
    const char* viewName() const override { return SocialRoutes::kCSocialPanel.name; }
    // On the running scene at z-order 0, under the panels it holds.
    ViewDepth viewDepth() const override { return ViewDepths::kHall; }
    void onEnter() override;

    void onClosePanel();
};
