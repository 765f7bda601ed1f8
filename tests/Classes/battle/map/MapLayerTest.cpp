#include "../city/CityFixture.h"
#include "battle/BattleControl.h"
#include "battle/BattleTemplates.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/player/BattleGeneral.h"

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

    void cityOrder(const char* who, unsigned int mapCityId, const char* generalId = "")
    {
        auto* message = new CCityOptMsg();
        message->charId = who;
        message->generalId = generalId;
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

// A general goes where its side sends it, if it has cooled down since its
// last entry (1 s here): the city it is ordered into is emptied first (the
// side in person, or another general), even when the general cannot come;
// ordered into the city it holds, it leaves.
class MapLayerGeneralsTest : public MapLayerTest {
protected:
    struct Tables : BattleTemplates {
        int enterCityCooldown() const override { return 1; }
    };
    void SetUp() override
    {
        BattleTemplates::install(&tables);
        warGenerals = 2;
        MapLayerTest::SetUp();
        registry()->getCityDefInfo(kCityTemplate)->set_iscanentergeneral(true);
        clock()->registerProcessor(red);  // its generals cool down on the clock
    }
    void TearDown() override
    {
        MapLayerTest::TearDown();
        BattleTemplates::install(nullptr);
    }
    std::string stationed(unsigned int id) const
    {
        const CBattleGeneral* general = city(id)->luaGetWarGeneral();
        return general != nullptr ? general->getGeneralId() : "-";
    }

    Tables tables;
};

TEST_F(MapLayerGeneralsTest, CityOrdersStationAndWithdrawGenerals)
{
    const int kCooled = 25;  // steps of 1/24 s past the 1 s cool-down
    const struct {
        const char* who;
        unsigned int city;
        const char* general;
        int stepsAfter;
        const char* inCity1;
        const char* inCity2;
        bool redInCity1;
    } rows[] = {
        {"red", 2, "red-g0", 0, "-", "red-g0", true},         // into a city of its side
        {"red", 2, "red-g1", 0, "-", "red-g1", true},         // the city's general makes room
        {"red", 1, "red-g0", 0, "-", "red-g1", false},        // still cooling: the side left all the same
        {"red", 1, "red-g1", kCooled, "-", "red-g1", false},  // likewise, and it stays where it was
        {"red", 1, "red-g0", kCooled, "red-g0", "red-g1", false},
        {"red", 2, "red-g0", kCooled, "-", "red-g0", false},  // from one city to another
        {"red", 2, "red-g0", 0, "-", "-", false},             // into the city it holds: it leaves
        {"red", 3, "red-g1", 0, "-", "-", false},             // another side's city
        {"blue", 1, "blue-g0", 0, "-", "-", false},
        {"red", 2, "nobody", 0, "-", "-", false},
    };
    for (const auto& row : rows) {
        cityOrder(row.who, row.city, row.general);
        steps(row.stepsAfter);
        SCOPED_TRACE(std::string(row.who) + " " + row.general + " to city " + std::to_string(row.city));
        EXPECT_EQ(stationed(1), row.inCity1);
        EXPECT_EQ(stationed(2), row.inCity2);
        EXPECT_EQ(city(1)->isMasterCity(), row.redInCity1);
        EXPECT_EQ(stationed(3), "-");
    }
    // A city short of soldiers keeps its general.
    cityOrder("red", 2, "red-g1");
    steps(kCooled);
    city(2)->setCurSoldiers(1, false);
    cityOrder("red", 2, "red-g0");
    EXPECT_EQ(stationed(2), "red-g1");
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
