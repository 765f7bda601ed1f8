#include "model/ModelRoutes.h"

#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "manager/RouteTable.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "support/VLNotificationCenter.h"

namespace {

void post(const char* name)
{
    vela::VLNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// The day change at the server's midnight.
void dailyReset()
{
    post("UpdateGeneralCardDrawInfo");
    PlayerInfoData::getInstance()->dailyReset();
    GoodsData::getInstance()->dailyReset();
    for (const char* name : {"UpdateExchangeGoldCountInfo", "UpdateBuySinewCountInfo", "REFRESH_DRAW_CARD_RECORD_INFO",
                             "UPDATE_GOODS_BUY_LIMIT_INFO", "UPDATE_CLIMB_TOWER_COUNT"}) {
        post(name);
    }
}

// The full hour of the VLInteger object, if any.
void hourReset(vela::VLObject* object)
{
    const vela::VLInteger* hour = dynamic_cast<vela::VLInteger*>(object);
    if (!hour) {
        return;
    }
    if (hour->getValue() == ConfigManager::getInstance()->StreetRushResetHour) {
        PlayerInfoData::getInstance()->charDef.set_freeresetstreetrushtimes(1);
        post("RESET_STREET_RUSH_COUNT");
    }
}

}  // namespace

void registerModelRoutes(RouteTable& routes)
{
    routes.route("DailyReset", [](vela::VLObject*) { dailyReset(); });
    routes.route("HourReset", hourReset);
}
