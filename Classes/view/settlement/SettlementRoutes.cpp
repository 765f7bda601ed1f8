/*
 * Connects the battle result notice to the settlement view: a handler closes alert boxes and opens
 * the view, and a factory builds it from the result. The factory asks the battle net for the mode
 * and the battle root while it runs, so both reflect the moment of opening.
 */
#include "view/settlement/SettlementRoutes.h"

#include "battle/net/BattleNet.h"
#include "battle/net/BattleNetNotices.h"
#include "battle/net/BattleWar.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "view/settlement/BattleSettlementView2.h"

namespace {

// The running battle's mode, else the one the result names.
int modeOf(const pb::msg_BattleResultBro* result)
{
    const int running = CBattleNet::sharedBattleNet()->getBattleMode();
    // Mode 0 counts as no running battle; with no result either, that 0 is returned.
    return running != 0 || result == nullptr ? running : result->battlemode();
}

}  // namespace

void registerSettlementRoutes(RouteTable& routes)
{
    routes.addView(SettlementRoutes::kBattleSettlementView, BattleNetNotices::kBattleResult,
                   [](const pb::msg_BattleResultBro* result) {
                       const int mode = modeOf(result);
                       BattleSettlementView2* view = BattleSettlementView2::create(mode, result);
                       BattleWar* battle = CBattleNet::sharedBattleNet()->getBattleRoot();
                       if (view && mode == pb::ELITE_MATCH && battle) {
                           view->setIsEliteTraining(battle->getClientMode());
                       }
                       return view;
                   });
    // The handler keeps a reference to the table, which therefore has to outlive the registration.
    routes.route(BattleNetNotices::kBattleResult, [&routes](const pb::msg_BattleResultBro* result) {
        ManagerNotices::kCloseAlertBox.post();
        routes.openView(SettlementRoutes::kBattleSettlementView, BattleNetNotices::kBattleResult, result);
    });
}
