/*
 * Ties the arena's views to the notices that open them. For each view, addView gives the route a
 * way to make the view and openOn names the notice that opens that route. Six of the views are
 * made without data; the player details view is made by a function that takes the details its
 * notice carries.
 */
#include "view/arena/ArenaRoutes.h"

#include "manager/RouteTable.h"
#include "model/ArenaNotices.h"
#include "pb/login.pb.h"
#include "view/arena/ArenaViewNotices.h"
#include "view/arena/CRankSportsShopPanel.h"
#include "view/arena/NewRankPanel.h"
#include "view/arena/RankItemContent.h"
#include "view/arena/RankSportsBattleReportPanel.h"
#include "view/arena/RankSportsRulePanel.h"
#include "view/arena/RankSportsView.h"

using vela::VLNode;

void registerArenaRoutes(RouteTable& routes)
{
    routes.addView(ArenaRoutes::kNewRankPanel, &NewRankPanel::create);
    routes.openOn(ArenaViewNotices::kShowNewRankPanel, ArenaRoutes::kNewRankPanel);
    // The same class as the route above, made by its other factory, so a change to NewRankPanel
    // reaches both routes.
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
    // Whoever asked for a player's details (a ranking row, a chat name), they open over the screen.
    routes.addView(ArenaRoutes::kRankItemContent, ArenaNotices::kOtherPlayerInfo,
                   [](const pb::PlayerDetailInfo* info) -> VLNode* {
                       RankItemContent* content = RankItemContent::create();
                       // With no details the view is still returned, just not filled. When create
                       // fails, the null goes back to the route table instead.
                       if (content && info) {
                           content->setViewInfo(*info);
                       }
                       return content;
                   });
    routes.openOn(ArenaNotices::kOtherPlayerInfo, ArenaRoutes::kRankItemContent);
}
