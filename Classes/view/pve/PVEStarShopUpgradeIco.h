#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"

class BaseButton;

namespace vela {
class VLSprite;
}

// A one-time tip of the chapter map over the dimmed screen: a turning halo
// behind a tip picture with a button. The button sends the picture off to
// the corner of what it announces, shrinking, hides the halo and takes the
// tip off its parent when the flight ends. The two kinds below differ only
// in their picture and the corner. Main thread only.
class PveFlyingTip : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr float kFlightSeconds = 0.3f;
    static constexpr float kHaloTurnSeconds = 4.0f;

    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    void onEnter() override;
    static constexpr int kTouchPriority = -10;

    vela::VLSprite* tipImage() const { return tip; }
    vela::VLSprite* haloImage() const { return halo; }
    BaseButton* goButton() const { return button; }

protected:
    // Builds the tip of the picture, flying to the point given from the
    // visible area's top right corner.
    bool initTip(const char* picture, vela::VLPoint fromTopRight);

private:
    void onGoTo();

    vela::VLSprite* halo = nullptr;
    vela::VLSprite* tip = nullptr;
    BaseButton* button = nullptr;
    vela::VLPoint target;
    bool flying = false;
};

// The mystery award battle was just activated: the tip flies to its icon.
class PVEMysteryAwardActivationIco : public PveFlyingTip {
public:
    static PVEMysteryAwardActivationIco* create() { return vela::vlCreate<PVEMysteryAwardActivationIco>(); }
    const char* viewName() const override { return "PVEMysteryAwardActivationIco"; }
    bool init() override;
};

// The star shop's level rose: the tip flies to the shop's icon.
class PVEStarShopUpgradeIco : public PveFlyingTip {
public:
    static PVEStarShopUpgradeIco* create() { return vela::vlCreate<PVEStarShopUpgradeIco>(); }
    const char* viewName() const override { return "PVEStarShopUpgradeIco"; }
    bool init() override;
};
