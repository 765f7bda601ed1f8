#include "../city/CityFixture.h"
#include "battle/BattleControl.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"

#include <gtest/gtest.h>

namespace {

// What the map tells its listener, step by step.
struct StepLog : CMapStepListener {
    void openingOver() override { ++openings; }
    void unpausedStep(double) override { ++unpaused; }
    void worldStepped() override { ++stepped; }
    int openings = 0;
    int unpaused = 0;
    int stepped = 0;
};

class MapLayerTest : public CityFixture {
protected:
    void SetUp() override
    {
        CityFixture::SetUp();
        ASSERT_TRUE(map->initialize(pb::MapDef()));
        registry()->init(reinterpret_cast<CBattleLayer*>(this));
        map->setStepListener(&log);
        city(1)->playerEnter(red, 0);
        city(1)->setMasterCity(true);
        city(2)->playerEnter(red, 0);
        city(3)->playerEnter(blue, 0);
    }
    void TearDown() override
    {
        map->setStepListener(nullptr);
        registry()->clear();
        CityFixture::TearDown();
    }

    void cityOrder(const char* who, unsigned int mapCityId)
    {
        auto* message = new CCityOptMsg();
        message->charId = who;
        message->mapCityId = mapCityId;
        clock()->dispatchMessage(message);
        steps(1);
    }

    StepLog log;
};

// A side in person: out of its home city, into another of its own cities
// with soldiers enough (out of the one it was in), and never into another
// side's city, a city short of soldiers or for a side that does not exist.
TEST_F(MapLayerTest, CityOrdersMoveTheSideBetweenItsOwnCities)
{
    cityOrder("red", 2);
    EXPECT_FALSE(city(1)->isMasterCity());
    EXPECT_TRUE(city(2)->isMasterCity());
    EXPECT_EQ(red->getEnterCity(), city(2));

    cityOrder("red", 2);
    EXPECT_FALSE(city(2)->isMasterCity());
    EXPECT_EQ(red->getEnterCity(), nullptr);

    cityOrder("red", 3);
    cityOrder("nobody", 1);
    EXPECT_FALSE(city(3)->isMasterCity());
    EXPECT_FALSE(city(1)->isMasterCity());

    city(1)->setCurSoldiers(1, false);
    cityOrder("red", 1);
    EXPECT_FALSE(city(1)->isMasterCity());
    cityOrder("red", 2);
    EXPECT_TRUE(city(2)->isMasterCity());
}

// Each step tells the listener the world stepped; the unpaused share only
// while the battle runs; nothing at all while map logic is paused. The
// opening's end resumes the battle.
TEST_F(MapLayerTest, StepsReachTheListenerAsThePausesAllow)
{
    steps(2);
    EXPECT_EQ(log.unpaused, 2);
    EXPECT_EQ(log.stepped, 2);

    registry()->pauseBattle();
    steps(2);
    EXPECT_EQ(log.unpaused, 2);
    EXPECT_EQ(log.stepped, 4);

    BattleControl::getInstance()->triggerSkillPause();
    steps(2);
    EXPECT_EQ(log.stepped, 4);
    BattleControl::getInstance()->triggerSkillContinue();

    clock()->dispatchMessage(new CBaseMessage(kLogicMsgOpeningOver));
    for (unsigned int ignored : {kLogicMsgItemSkill, kLogicMsgMap}) {
        clock()->dispatchMessage(new CBaseMessage(ignored));
    }
    steps(1);
    EXPECT_EQ(log.openings, 1);
    EXPECT_FALSE(registry()->isPause());
    EXPECT_EQ(log.unpaused, 3);
}

TEST_F(MapLayerTest, WalkSoldiersAreCountedByOwner)
{
    order("red", 1, 3);
    steps(30);
    EXPECT_GT(map->getWalkSoldierCount("red"), 0u);
    EXPECT_EQ(map->getWalkSoldierCount("blue"), 0u);
}

// A map whose city names a missing template is refused and joins no clock.
TEST(MapLayerInitializeTest, AMissingCityTemplateFailsTheMap)
{
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    pb::MapDef def;
    def.set_mapwidth(1200);
    def.set_mapheight(720);
    CMapLayer* map = CMapLayer::create(2, def);
    clock->init(map);
    pb::MapCityDef* record = def.add_citys();
    record->set_mapcityid(1);
    record->set_cityid(424242);
    EXPECT_FALSE(map->initialize(def));
    EXPECT_EQ(clock->getProcessors()->size(), 0u);
    map->finish();
    clock->clear();
}

}  // namespace
