#include "model/ModelRoutes.h"

#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SignInData.h"
#include "model/login/ReconnectServerHelper.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "model/proxy/TaskProxy.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"

namespace {

// The day change at the server's midnight: the day's records start again
// before the views are told to refresh from them; the daily tasks, which the
// server alone counts, are asked for again.
void dailyReset()
{
    TaskProxy::getInstance()->sendRefreshRequest();
    ModelNotices::kUpdateGeneralCardDrawInfo.post();
    SignInData::getInstance()->setTodayPrizeGained(false);
    CActivityProxy::getInstance()->dailyReset();
    PlayerInfoData::getInstance()->dailyReset();
    GoodsData::getInstance()->dailyReset();
    CBattleModeProxy2::getInstance()->dailyReset();
    ModelNotices::kUpdateExchangeGoldCountInfo.post(vela::VLBool::create(false));
    for (const Notice<>* refresh :
         {&ModelNotices::kUpdateBuySinewCountInfo, &ManagerNotices::kRefreshDrawCardRecordInfo,
          &ModelNotices::kUpdateGoodsBuyLimitInfo, &ModelNotices::kUpdateClimbTowerCount}) {
        refresh->post();
    }
}

// The full hour: the shops renew their offers every hour, even when the
// notification carries no hour; the hour's own checks need it.
void hourReset(const vela::VLInteger* hour)
{
    PVEProxy::getInstance()->sendHourRefurbish();
    RankSportsProxy::getInstance()->sendReloadShopItem();
    CBattleModeProxy2::getInstance()->sendReloadHonourShopMsg();
    if (!hour) {
        return;
    }
    // The boss rush's shop renews at its own hour.
    CBattleModeProxy::getInstance()->hourCheck(hour->getValue());
    if (hour->getValue() == ConfigManager::getInstance()->StreetRushResetHour) {
        PlayerInfoData::getInstance()->mutableCharDef()->set_freeresetstreetrushtimes(1);
        ModelNotices::kResetStreetRushCount.post();
    }
}

// The answer to the exit's box: its confirm closes the connection, then the game.
class ExitConfirmation : public vela::VLObject {
public:
    // One for the process: the box may answer after any scene has gone.
    static ExitConfirmation* shared()
    {
        static ExitConfirmation* confirmation = new ExitConfirmation();
        return confirmation;
    }
    void onAnswer(vela::VLObject*, ConfirmBoxResultType result)
    {
        if (result == CONFIRM_BOX_CONFIRM) {
            NetConnection::getInstance()->close();
            ModelViews::current().closeGame();
        }
    }
};

void confirmExit()
{
    ModelViews::current().showNoticeBox(
        LanguageManager::translate("SERVER_DISCONNECT"), ExitConfirmation::shared(),
        confirmBoxMember(ExitConfirmation::shared(), CONFIRM_BOX_SELECTOR(ExitConfirmation::onAnswer)), nullptr);
}

}  // namespace

void registerModelRoutes(RouteTable& routes)
{
    routes.route(ManagerNotices::kDailyReset, dailyReset);
    routes.route(ManagerNotices::kHourReset, hourReset);
    routes.route(NetNotices::kServerDisconnected, [] { ReconnectServerHelper::getInstance()->onConnectionLost(); });
    routes.route(ManagerNotices::kExitApplication, confirmExit);
}
