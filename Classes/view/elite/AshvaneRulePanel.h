#pragma once

#include "base/BaseTouchLayer.h"

// The elite season's rules over a dark veil: any touch, or its close button, removes it. Main thread only.
class AshvaneRulePanel : public BaseTouchLayer {
public:
    static AshvaneRulePanel* create(int touchPriority) { return vela::vlCreate<AshvaneRulePanel>(touchPriority); }
    const char* viewName() const override { return "AshvaneRulePanel"; }
    using BaseTouchLayer::init;
    bool init(int touchPriority) override;
    bool vlTouchBegan(vela::VLTouch* touch, vela::VLEvent* event) override;
};
