#pragma once

#include "base/BaseTouchLayer.h"
#include "base/ViewDepths.h"
#include "view/pve/PveRoutes.h"

class AttributeSoldierMgrItem;

// The soldier panel of a line-up: the soldier management of the general
// views on a framed background over the running scene, which it darkens and
// whose touches it takes. Its button closes it, and so does a war soldier
// set in it. Opened by the line-up's switch-soldier control. Main thread only.
class SectionSoliderPanel : public BaseTouchLayer {
public:
    static SectionSoliderPanel* create() { return vela::vlCreate<SectionSoliderPanel>(); }
    const char* viewName() const override { return PveRoutes::kSectionSoliderPanel.name; }
    // Over the line-up, a pop-up itself, and under the tips and alerts.
    ViewDepth viewDepth() const override { return ViewDepths::kPopup.above(); }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;

    AttributeSoldierMgrItem* soldierManagement() const { return item; }

private:
    AttributeSoldierMgrItem* item = nullptr;
};
