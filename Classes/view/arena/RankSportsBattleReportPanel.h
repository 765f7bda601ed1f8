#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "view/arena/ArenaPopup.h"
#include "view/arena/ArenaRoutes.h"

namespace pb {
class RankSportsLogRecord;
}
namespace vela::ui {
class Label;
class ScrollView;
}  // namespace vela::ui

// The arena's battle reports: a line per fight of the device's fight log,
// oldest at the top, each its time of day, who beat whom and the player's
// place after it. A lost fight the server reports while it is open rebuilds
// the list. Main thread only.
class RankSportsBattleReportPanel : public ArenaPopup {
public:
    static RankSportsBattleReportPanel* create() { return vela::vlCreate<RankSportsBattleReportPanel>(); }
    const char* viewName() const override { return ArenaRoutes::kRankSportsBattleReportPanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;

    void updateInfo();
    // Oldest first.
    static bool sortLogs(const pb::RankSportsLogRecord& first, const pb::RankSportsLogRecord& second);

    vela::ui::ScrollView* list() const { return scrollView; }

private:
    vela::ui::ScrollView* scrollView = nullptr;
};

// One line of the battle reports (layout "ui/rank_sports_battle_report_item.json").
class RankSportsBattleReportItem : public vela::ui::Widget {
public:
    static RankSportsBattleReportItem* create() { return vela::vlCreate<RankSportsBattleReportItem>(); }
    bool init() override;
    void setReportInfo(const pb::RankSportsLogRecord& record);

private:
    ViewLayout layout;
    vela::ui::Label* time = nullptr;
    vela::ui::Label* names[2] = {};
    vela::ui::Label* change = nullptr;
    vela::ui::Label* rank = nullptr;
};
