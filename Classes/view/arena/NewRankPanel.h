#pragma once

#include "base/BaseTouchLayer.h"
#include "pb/rank.pb.h"
#include "view/arena/ArenaRoutes.h"

namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui
class RankListView;

// The ranking panel: four tabs (level, fighting power, arena, elite season)
// switch its list between the rank proxy's lists of those kinds, with the
// player's own place under it. Opening it asks the server for the lists;
// every reply rebuilds the current tab's list, a tab switch rebuilds it from
// the lists held. Main thread only.
class NewRankPanel : public BaseTouchLayer {
public:
    static NewRankPanel* create() { return vela::vlCreate<NewRankPanel>(); }
    const char* viewName() const override { return ArenaRoutes::kNewRankPanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;

    // A pb::RankType: focuses its tab and, when it is another, shows its list.
    void changeRankType(int type);
    void updateSelfRank();

    int rankType() const { return type; }
    RankListView* rankListView() const { return list; }

private:
    RankListView* list = nullptr;
    vela::ui::Button* tabs[4] = {};
    vela::ui::Label* ownRank = nullptr;
    int type = pb::LEVEL;
};
