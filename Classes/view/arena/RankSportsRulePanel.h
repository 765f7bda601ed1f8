#pragma once

#include "view/arena/ArenaPopup.h"
#include "view/arena/ArenaRoutes.h"

// The arena's rules: a static page of text under its title, both its
// layout's own, opened from the arena view and closed by any touch. Main
// thread only.
class RankSportsRulePanel : public ArenaPopup {
public:
    static RankSportsRulePanel* create() { return vela::vlCreate<RankSportsRulePanel>(); }
    const char* viewName() const override { return ArenaRoutes::kRankSportsRulePanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
};
