#pragma once

#include "base/BaseTouchLayer.h"

// The modal text panel of the street-overlord mode's rules, closed by its button.
class StreetOverlordRulePanel : public BaseTouchLayer {
public:
    static StreetOverlordRulePanel* create() { return vela::vlCreate<StreetOverlordRulePanel>(); }
    const char* viewName() const override { return "StreetOverlordRulePanel"; }
    using BaseTouchLayer::init;
    bool init() override;
};
