#include "model/ModelRoutes.h"

#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "support/VLNotificationCenter.h"
#include "support/VLNotificationSubscription.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// Routes on the shared notification centre, as the mediator keeps them: each
// name observed while the table lives. The model routes no scenes or views.
class ObservedRoutes : public RouteTable {
public:
    using RouteTable::route;
    bool route(const std::string& name, Handler handler) override
    {
        return routes.try_emplace(name, name.c_str(), std::move(handler)).second;
    }
    bool routeSceneSwitch(const std::string& name, SceneMaker) override
    {
        ADD_FAILURE() << "scene switch " << name;
        return false;
    }
    bool keepView(const std::string& name, ViewMaker, ZOrder) override
    {
        ADD_FAILURE() << "kept view " << name;
        return false;
    }
    void showKeptView(const std::string&, bool) override {}
    bool addPayloadView(const std::string& name, PayloadViewMaker) override
    {
        ADD_FAILURE() << "view " << name;
        return false;
    }
    vela::VLNode* openView(const std::string& name, vela::VLObject*) override
    {
        ADD_FAILURE() << "open " << name;
        return nullptr;
    }

private:
    std::map<std::string, VLNotificationSubscription> routes;
};

// The model's routes, registered as the start-up registers them.
class ModelRoutesTest : public ::testing::Test {
protected:
    ModelRoutesTest() { registerModelRoutes(routes); }

    static void post(const char* name, VLObject* object = nullptr)
    {
        VLNotificationCenter::sharedNotificationCenter()->postNotification(name, object);
    }

    ObservedRoutes routes;
};

TEST_F(ModelRoutesTest, DailyResetRefillsThePlayersCountersAndPostsTheRefreshesInOrder)
{
    // Goods with a daily limit, bought today: their count starts again.
    GoodsData* goods = GoodsData::getInstance();
    pb::GoodsTemplateDef daily;
    daily.set_templateid(7001);
    daily.set_buylimittype(pb::DAILY_LIMIT);
    goods->setGoodsTemplate(daily);
    pb::BuyRecord bought;
    bought.set_templateid(7001);
    bought.set_count(3);
    goods->setGoodsBuyRecord(bought);

    std::vector<std::string> posted;
    const char* const names[] = {"UpdateGeneralCardDrawInfo",   "UpdateExchangeGoldCountInfo",
                                 "UpdateBuySinewCountInfo",     "REFRESH_DRAW_CARD_RECORD_INFO",
                                 "UPDATE_GOODS_BUY_LIMIT_INFO", "UPDATE_CLIMB_TOWER_COUNT"};
    std::vector<VLNotificationSubscription> refreshes;
    for (const char* name : names) {
        refreshes.emplace_back(name, [&posted, name](VLObject*) { posted.push_back(name); });
    }
    pb::CharDef& record = *PlayerInfoData::getInstance()->mutableCharDef();
    record.set_remainranksportstimes(0);
    post(ManagerNotices::kDailyReset.name);
    EXPECT_EQ(posted, std::vector<std::string>(std::begin(names), std::end(names)));
    EXPECT_EQ(record.remainranksportstimes(), ConfigManager::getInstance()->dailyTotalRankSportsTimes);
    EXPECT_EQ(goods->getGoodsBuyRecord(7001)->count(), 0);
    goods->clearPlayerState();
    goods->goodsTemplates.erase(7001);
}

TEST_F(ModelRoutesTest, HourResetGivesTheFreeStreetRushResetAtItsHourOnly)
{
    int announced = 0;
    VLNotificationSubscription announcement("RESET_STREET_RUSH_COUNT", [&announced](VLObject*) { ++announced; });
    const int resetHour = ConfigManager::getInstance()->StreetRushResetHour;
    const struct {
        VLObject* hour;
        int freeResets;
    } cases[] = {{nullptr, 0}, {VLInteger::create(resetHour + 1), 0}, {VLInteger::create(resetHour), 1}};
    for (const auto& c : cases) {
        pb::CharDef& record = *PlayerInfoData::getInstance()->mutableCharDef();
        record.set_freeresetstreetrushtimes(0);
        post(ManagerNotices::kHourReset.name, c.hour);
        EXPECT_EQ(record.freeresetstreetrushtimes(), c.freeResets);
        EXPECT_EQ(announced, c.freeResets);
        announced = 0;
    }
}

}  // namespace
}  // namespace vela::test
