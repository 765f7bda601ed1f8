#pragma once

#include "base/BaseTouchLayer.h"
#include "view/activity/ActivityRoutes.h"

namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui

// The congratulation on a new VIP level, opened when the server raises the
// player's level: the level in its title, a numbered line for each
// privilege it grants, a button to the VIP privileges and one that closes
// it. Above every view, it takes every touch while it is open; two rises
// open two. Main thread only.
class VipPopView : public BaseTouchLayer {
public:
    static VipPopView* create(int vipLevel) { return vela::vlCreate<VipPopView>(vipLevel); }
    const char* viewName() const override { return ActivityRoutes::kVipPopView.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kTips; }
    bool init(int vipLevel) override;
    // The title and the lines of the level (the title alone without its configuration).
    void updateVipLevel(int vipLevel);
    int lineCount() const { return lines; }

private:
    // Leaves for the VIP privileges of the activity centre.
    void onSeeVipHandler();
    void addText(const std::string& text);

    vela::ui::Label* title = nullptr;
    vela::ui::ImageView* lineArea = nullptr;
    int lines = 0;
};
