#pragma once

#include "base/BaseTouchLayer.h"
#include "view/activity/ActivityRoutes.h"

#include "cocoa/VLGeometry.h"

#include <map>
#include <string>

namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui

// The month card's pop-up: without a card its offer and a buy button (the
// store's purchase); with one the days left, the money gained so far and a
// claim button for today's prize, or the text that it was received. The
// state follows the activity data whenever the server reports the card
// opened or the prize granted. It closes on its back button and on a tap
// that begins and ends outside its frame. Main thread only.
class CActivityMonthVip : public BaseTouchLayer {
public:
    enum State { kBuy = 0, kClaim = 1, kReceived = 2 };

    static CActivityMonthVip* create() { return vela::vlCreate<CActivityMonthVip>(); }
    const char* viewName() const override { return ActivityRoutes::kCActivityMonthVip.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
    void vlTouchEnded(vela::VLTouch* touch, vela::VLEvent* event) override;

    void updateCurState();
    State state() const { return current; }
    const vela::VLRect& frameRect() const { return frame; }

private:
    // The labels of the layout by name; false when one is missing.
    bool bindLabels();
    vela::ui::Label* label(const char* name) const;
    void setOffer();
    void onUpdateViewBecomeVIP();
    void onButtonMonthVIPClick();
    // The back button: the panel leaves.
    void onCallBackClick();

    std::map<std::string, vela::ui::Label*> labels;
    vela::ui::Button* mainButton = nullptr;
    vela::ui::ImageView* caption = nullptr;
    vela::ui::Label* tip = nullptr;
    State current = kBuy;
    vela::VLRect frame;
    bool beganOutside = false;
};
