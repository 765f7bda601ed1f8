#include "model/ModelRoutes.h"

#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SignInData.h"
#include "model/login/ReconnectServerHelper.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "service/net/NetNotices.h"

namespace {

// The day change at the server's midnight: the day's records start again
// before the views are told to refresh from them.
void dailyReset()
{
    ModelNotices::kUpdateGeneralCardDrawInfo.post();
    SignInData::getInstance()->setTodayPrizeGained(false);
    CActivityProxy::getInstance()->dailyReset();
    PlayerInfoData::getInstance()->dailyReset();
    GoodsData::getInstance()->dailyReset();
    CBattleModeProxy2::getInstance()->dailyReset();
    for (const Notice<>* refresh :
         {&ModelNotices::kUpdateExchangeGoldCountInfo, &ModelNotices::kUpdateBuySinewCountInfo,
          &ManagerNotices::kRefreshDrawCardRecordInfo, &ModelNotices::kUpdateGoodsBuyLimitInfo,
          &ModelNotices::kUpdateClimbTowerCount}) {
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

}  // namespace

void registerModelRoutes(RouteTable& routes)
{
    routes.route(ManagerNotices::kDailyReset, dailyReset);
    routes.route(ManagerNotices::kHourReset, hourReset);
    routes.route(NetNotices::kServerDisconnected, [] { ReconnectServerHelper::getInstance()->onConnectionLost(); });
}
