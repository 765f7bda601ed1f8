#include "model/ModelRoutes.h"

#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "model/ModelNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SignInData.h"
#include "model/proxy/ActivityProxy.h"

namespace {

// The day change at the server's midnight.
void dailyReset()
{
    ModelNotices::kUpdateGeneralCardDrawInfo.post();
    PlayerInfoData::getInstance()->dailyReset();
    GoodsData::getInstance()->dailyReset();
    for (const Notice<>* refresh :
         {&ModelNotices::kUpdateExchangeGoldCountInfo, &ModelNotices::kUpdateBuySinewCountInfo,
          &ManagerNotices::kRefreshDrawCardRecordInfo, &ModelNotices::kUpdateGoodsBuyLimitInfo,
          &ModelNotices::kUpdateClimbTowerCount}) {
        refresh->post();
    }
    SignInData::getInstance()->todayPrizeGained = false;
    CActivityProxy::getInstance()->dailyReset();
}

// The full hour, if the notification carries it.
void hourReset(const vela::VLInteger* hour)
{
    if (!hour) {
        return;
    }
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
}
