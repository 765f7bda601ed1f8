#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"

namespace vela::extension {
class VLArmature;
}
namespace vela::ui {
class LabelAtlas;
}

// The star shop's icon on the chapter map: the shop level and, when the
// chapter map asks, the new-goods animation. A tap opens the star shop on
// the icon's parent, once: a shop already open there (tag kShopTag) is
// not opened again. It takes only touches on its picture. Main thread only.
class CStarShopIco : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr int kShopTag = 8888;
    static constexpr int kShopZOrder = 3;
    static constexpr float kPressedScale = 1.1f;

    static CStarShopIco* create() { return vela::vlCreate<CStarShopIco>(); }
    const char* viewName() const override { return "CStarShopIco"; }
    ViewDepth viewDepth() const override { return ViewDepths::kHall; }
    bool init() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchCancelled(vela::VLTouch* touch, vela::VLEvent* event) override;

    float getContentW() const;
    float getContentH() const;
    void setLevel(unsigned level);
    void newIcoVisible(bool show);
    // The shop open on the icon's parent, or null.
    vela::VLNode* openShop();

private:
    void onTouchShopIco(vela::ui::TouchEventType event);

    vela::ui::Widget* picture = nullptr;
    vela::ui::LabelAtlas* level = nullptr;
    vela::extension::VLArmature* newGoods = nullptr;
    bool pressed = false;
};
