// The arena's orders on their way to the loopback: recorded with the frame
// they were given after, those the logic sends inside a step left out, the
// player's pauses recorded as they leave the battle, the record bounded.
#include "battle/player/RecordingBattleOrders.h"

#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// What reaches the orders below the recorder.
class CountingOrders : public BattleOrders {
public:
    void sendSoldierOpt(const pb::SoldierOpt&) override { ++soldiers; }
    void sendCityOpt(const pb::CityOpt&) override { ++cities; }
    void sendPlayerOpt(const pb::PlayerOpt& order) override { rates += order.sendtroopsrate(); }
    int soldiers = 0;
    int cities = 0;
    int rates = 0;
};

class RecordingBattleOrdersTest : public testing::Test {
protected:
    // A clock without a world: the steps deliver and check, nothing else.
    void SetUp() override { clock()->init(nullptr); }
    void TearDown() override
    {
        clock()->clear();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    void step()
    {
        if (clock()->getLogicElapseTime() + clock()->getLogicElapsed() > clock()->getServerTime()) {
            clock()->onServerTick();
        }
        clock()->onFrame(clock()->getLogicElapsed());
    }

    static CSyncManager* clock() { return CSyncManager::sharedSyncManager(); }
    static pb::PlayerOpt rate(int value)
    {
        pb::PlayerOpt order;
        order.set_charid("red");
        order.set_sendtroopsrate(value);
        return order;
    }

    CountingOrders below;
    RecordingBattleOrders recorder{&below};
};

TEST_F(RecordingBattleOrdersTest, RecordsTheOrdersGivenBetweenStepsWithTheirFrame)
{
    recorder.sendPlayerOpt(rate(30));
    step();
    step();
    pb::SoldierOpt send;
    send.set_charid("red");
    send.add_frommapcityids(1);
    send.set_tomapcityid(2);
    recorder.sendSoldierOpt(send);
    recorder.sendCityOpt(pb::CityOpt());
    // One the logic sends inside a step goes on unrecorded: a replay's logic sends it itself.
    clock()->setStepEndCheck([this] { recorder.sendPlayerOpt(rate(5)); });
    step();

    const auto& orders = recorder.getOrders();
    ASSERT_EQ(orders.size(), 3);
    EXPECT_EQ(orders.Get(0).frame(), 0u);
    EXPECT_EQ(orders.Get(0).order().playeropt().sendtroopsrate(), 30);
    EXPECT_EQ(orders.Get(1).frame(), 2u);
    EXPECT_EQ(orders.Get(1).order().soldieropt().tomapcityid(), 2);
    EXPECT_TRUE(orders.Get(2).order().has_cityopt());
    EXPECT_EQ(below.rates, 35);
    EXPECT_EQ(below.soldiers + below.cities, 2);
}

// The pause button pauses the battle and its units, the pause layer's
// resume lifts both: each leaves an entry of the pause as it stands.
TEST_F(RecordingBattleOrdersTest, ThePlayersPausesAreRecordedAsTheyLeaveTheBattle)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    registry->init(nullptr);
    step();
    BattleControl::getInstance()->triggerSkillPause();
    registry->pauseBattle();
    step();
    registry->resumeBattle();
    BattleControl::getInstance()->triggerSkillContinue();
    registry->clear();

    const auto& orders = recorder.getOrders();
    ASSERT_EQ(orders.size(), 4);
    const std::vector<std::tuple<unsigned int, bool, int>> expected = {
        {1, false, 1}, {1, true, 1}, {2, false, 1}, {2, false, 0}};
    for (int i = 0; i < orders.size(); ++i) {
        const pb::RecordedBattleOrder& entry = orders.Get(i);
        EXPECT_FALSE(entry.has_order());
        EXPECT_EQ(std::make_tuple(entry.frame(), entry.paused(), entry.unitpauses()), expected[i]) << i;
    }
}

TEST_F(RecordingBattleOrdersTest, OrdersPastTheBoundActButAreNotKept)
{
    for (int i = 0; i <= RecordingBattleOrders::kMostOrders; ++i) {
        recorder.sendPlayerOpt(rate(1));
    }
    EXPECT_EQ(recorder.getOrders().size(), RecordingBattleOrders::kMostOrders);
    EXPECT_EQ(below.rates, RecordingBattleOrders::kMostOrders + 1);
}

}  // namespace

// A recorded order holding several options replays the one the live relay acts on: a send before all, a
// prop skill (which does nothing) before the player's, the player's before the city's.
TEST_F(RecordingBattleOrdersTest, AReplayedOrderActsOnTheOptionTheRelayChooses)
{
    struct Case {
        bool soldier, propSkill, player, city;
        int soldiers, rates, cities;
    };
    const Case cases[] = {
        {true, false, false, true, 1, 0, 0},
        {false, false, true, true, 0, 30, 0},
        {false, true, true, false, 0, 0, 0},
        {false, false, false, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        pb::RecordedBattleOrder recorded;
        pb::msg_BattlePlayerActReq* order = recorded.mutable_order();
        if (c.soldier) {
            order->mutable_soldieropt()->set_charid("red");
        }
        if (c.propSkill) {
            order->mutable_propskillopt()->set_charid("red");
        }
        if (c.player) {
            *order->mutable_playeropt() = rate(30);
        }
        if (c.city) {
            order->mutable_cityopt()->set_charid("red");
        }
        CountingOrders counted;
        RecordingBattleOrders::replay(recorded, counted);
        EXPECT_EQ(std::make_tuple(counted.soldiers, counted.rates, counted.cities),
                  std::make_tuple(c.soldiers, c.rates, c.cities))
            << c.soldier << c.propSkill << c.player << c.city;
    }
}
