#include "view/arena/ArenaRoutes.h"

#include "manager/RouteTable.h"
#include "view/arena/ArenaViewNotices.h"
#include "view/arena/CRankSportsShopPanel.h"
#include "view/arena/NewRankPanel.h"
#include "view/arena/RankSportsBattleReportPanel.h"
#include "view/arena/RankSportsRulePanel.h"
#include "view/arena/RankSportsView.h"

void registerArenaRoutes(RouteTable& routes)
{
    routes.addView(ArenaRoutes::kNewRankPanel, &NewRankPanel::create);
    routes.openOn(ArenaViewNotices::kShowNewRankPanel, ArenaRoutes::kNewRankPanel);
    routes.addView(ArenaRoutes::kCRankPanelView, &NewRankPanel::createRankingPanel);
    routes.openOn(ArenaViewNotices::kShowRankingPanel, ArenaRoutes::kCRankPanelView);
    routes.addView(ArenaRoutes::kRankSportsView, &RankSportsView::create);
    routes.openOn(ArenaViewNotices::kShowRankSportsView, ArenaRoutes::kRankSportsView);
    routes.addView(ArenaRoutes::kRankSportsBattleReportPanel, &RankSportsBattleReportPanel::create);
    routes.openOn(ArenaViewNotices::kShowRankSportsBattleReportPanel, ArenaRoutes::kRankSportsBattleReportPanel);
    routes.addView(ArenaRoutes::kRankSportsRulePanel, &RankSportsRulePanel::create);
    routes.openOn(ArenaViewNotices::kShowRankSportsRulePanel, ArenaRoutes::kRankSportsRulePanel);
    routes.addView(ArenaRoutes::kCRankSportsShopPanel, &CRankSportsShopPanel::create);
    routes.openOn(ArenaViewNotices::kShowCRankSportsShopPanel, ArenaRoutes::kCRankSportsShopPanel);
}
