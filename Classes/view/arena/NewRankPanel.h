#pragma once

#include "base/BaseTouchLayer.h"
#include "pb/rank.pb.h"
#include "view/arena/ArenaRoutes.h"

namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui
class RankListView;

// The ranking panel: four tabs switch its list between the rank proxy's
// lists, with the player's own place under it. Opening it asks the server
// for the lists; every reply rebuilds the shown list, a tab switch rebuilds
// it from the lists held. It comes in two forms, one class:
// - the hall toolbar's and the arena view's (kToolbar): level, fighting
//   power, arena and elite season; a player not ranked reads "not ranked";
// - the one opened on "ShowRankingPanel" (kRanking): level, fighting power,
//   renown and arena. Renown has no list of its own, so its tab keeps the
//   list shown before. The own place is the stored one (the arena's even at
//   0); without one the line says the player is beyond the list, unless his
//   name stands in the list shown, whose place it then gives.
// Main thread only.
class NewRankPanel : public BaseTouchLayer {
public:
    enum class Form { kToolbar, kRanking };
    // The renown tab's type, which no list has.
    static constexpr int kRenown = 3;
    // The ranking form's tabs, in their order on the panel.
    enum ListType { LIST_TYPE_LEVEL, LIST_TYPE_POWER, LIST_TYPE_RENQI, LIST_TYPE_RANK_SPORTS };
    // The list a ranking form's tab shows: a pb::RankType, or kRenown.
    static constexpr int rankTypeOf(ListType tab)
    {
        switch (tab) {
        case LIST_TYPE_LEVEL:
            return pb::LEVEL;
        case LIST_TYPE_POWER:
            return pb::FIGHT_POWER;
        case LIST_TYPE_RENQI:
            return kRenown;
        case LIST_TYPE_RANK_SPORTS:
            return pb::ARENA;
        }
        return kRenown;
    }

    static NewRankPanel* create() { return vela::vlCreate<NewRankPanel>(Form::kToolbar); }
    static NewRankPanel* createRankingPanel() { return vela::vlCreate<NewRankPanel>(Form::kRanking); }
    const char* viewName() const override;
    using BaseTouchLayer::init;
    bool init() override { return init(Form::kToolbar); }
    bool init(Form shown);
    void onEnter() override;

    // A tab's type (a pb::RankType, or kRenown): focuses its tab and, when it is another, shows its list.
    void changeRankType(int type);
    void updateSelfRank();

    Form form() const { return panelForm; }
    int rankType() const { return type; }
    RankListView* rankListView() const { return list; }

private:
    // The rank lists arrived: the list shown and the own place again.
    void onGetRankList();
    int ownRank(int tabType) const;
    std::string rankingPlaceText() const;

    Form panelForm = Form::kToolbar;
    RankListView* list = nullptr;
    vela::ui::Button* tabs[4] = {};
    vela::ui::Label* ownRankLabel = nullptr;
    int type = pb::LEVEL;
    int listType = pb::LEVEL;
};
