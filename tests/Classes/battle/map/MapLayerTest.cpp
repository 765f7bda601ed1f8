#include "../city/CityFixture.h"
#include "SeamStandIn.h"
#include "battle/BattleControl.h"
#include "battle/BattlePresentation.h"
#include "battle/BattleTemplates.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/player/BattleGeneral.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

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

// What the map's awards show, as the presentation is told.
struct AwardLog : BattlePresentation {
    struct Shown {
        unsigned int mapCityId;
        int goods;
        int count;
        int gold;
        int money;
        bool operator==(const Shown& other) const
        {
            return mapCityId == other.mapCityId && goods == other.goods && count == other.count && gold == other.gold &&
                   money == other.money;
        }
    };
    void showMysteryAward(const CCity& city, int goods, int count, int gold, int money) override
    {
        shown.push_back({city.getMapCityId(), goods, count, gold, money});
    }
    std::vector<Shown> shown;
};

// Red holds cities 1 and 2, blue 3 and the award city 7; the award cities 4
// and 5 and the common city 6 have no owner. Seven cities less red's two:
// five awards are wanted, of three candidates, for two free award cities.
class MapLayerBattleGoodsTest : public MapLayerTest {
protected:
    static constexpr int kAwardCityTemplate = 51204;

    void SetUp() override
    {
        MapLayerTest::SetUp();
        pb::CityDef award = *registry()->getCityDefInfo(kCityTemplate);
        award.set_cityid(kAwardCityTemplate);
        registry()->addCityDefInfo(award);
        for (unsigned int id = 4; id <= 7; ++id) {
            CCity* added = CCity::create(map, id, id == 6 ? kCityTemplate : kAwardCityTemplate);
            added->init(100.0 * id, 500);
            map->addCity(added);
            added->addToWorld();
        }
        city(7)->playerEnter(blue, 0);
        def.Conf_RandomModulBattleIntevalTime = 2.5f;  // whole seconds: 2
    }

    void storyStarts()
    {
        clock()->dispatchMessage(new CBaseMessage(kLogicMsgStoryBattleStarted));
        steps(1);
    }
    int stepsOf(double seconds) const { return static_cast<int>(seconds / clock()->getLogicElapsed()); }

    const std::vector<MysteryAward> candidates{{11, 100, 0, 0, 0}, {12, 0, 50, 0, 0}, {13, 0, 0, 5001, 2}};
    AwardLog awards;
    SeamStandIn<BattlePresentation> standIn{awards};
};

// At the story's start each free award city gets one award of its own,
// drawn from the battle's seeded numbers (the same again from the same
// seed, whatever the C library's generator does); the third is dropped.
TEST_F(MapLayerBattleGoodsTest, TheStoryStartPlacesOneAwardOnEachFreeAwardCity)
{
    map->setMysteryAwards(candidates, false);
    storyStarts();
    ASSERT_EQ(awards.shown.size(), 2u);
    EXPECT_EQ(awards.shown[0].mapCityId, 4u);
    EXPECT_EQ(awards.shown[1].mapCityId, 5u);
    EXPECT_NE(city(4)->getMysteryAwardId(), city(5)->getMysteryAwardId());
    for (unsigned int id : {4u, 5u}) {
        const int awardId = city(id)->getMysteryAwardId();
        ASSERT_GE(awardId, 11);
        ASSERT_LE(awardId, 13);
        const MysteryAward& given = candidates[static_cast<size_t>(awardId - 11)];
        EXPECT_EQ(awards.shown[id - 4],
                  (AwardLog::Shown{id, given.goodsTemplateId, given.goodsCount, given.gold, given.money}));
    }
    EXPECT_EQ(city(6)->getMysteryAwardId(), 0);
    EXPECT_EQ(city(7)->getMysteryAwardId(), 0);
    steps(stepsOf(3));
    EXPECT_EQ(awards.shown.size(), 2u) << "no timer outside mystery scenes";

    const std::vector<AwardLog::Shown> first = awards.shown;
    awards.shown.clear();
    registry()->setRandomSeed(7, 11);
    std::srand(12345);
    map->onUpdateBattleGoods();
    EXPECT_EQ(awards.shown, first);

    awards.shown.clear();
    map->setMysteryAwards({}, false);
    storyStarts();
    EXPECT_TRUE(awards.shown.empty());
}

// A mystery scene places awards every whole interval of unpaused play; an
// interval below a second places none.
TEST_F(MapLayerBattleGoodsTest, TheTimerPlacesAwardsEveryIntervalOfUnpausedPlay)
{
    map->setMysteryAwards(candidates, true);
    steps(stepsOf(1.9));
    EXPECT_TRUE(awards.shown.empty());
    steps(stepsOf(0.2));
    EXPECT_EQ(awards.shown.size(), 2u);

    registry()->pauseBattle();
    steps(stepsOf(3));
    EXPECT_EQ(awards.shown.size(), 2u);
    registry()->resumeBattle();
    steps(stepsOf(1.9));
    EXPECT_EQ(awards.shown.size(), 2u);
    steps(stepsOf(0.2));
    EXPECT_EQ(awards.shown.size(), 4u);

    def.Conf_RandomModulBattleIntevalTime = 0.5f;
    map->setMysteryAwards(candidates, true);
    steps(stepsOf(3));
    EXPECT_EQ(awards.shown.size(), 4u);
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

#if defined(__x86_64__) || defined(__i386__)
// A process whose start-up flushes tiny floats to zero, as a start-up of
// fast maths does, starts no battle, by either mode; with both clear it does.
TEST(MapLayerInitializeTest, AProcessThatFlushesTinyFloatsStartsNoBattle)
{
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    const unsigned int saved = _mm_getcsr();
    const auto starts = [clock, saved](unsigned int modes) {
        _mm_setcsr(modes);
        CMapLayer* map = CMapLayer::create(2, pb::MapDef());
        clock->init(map);
        const bool started = map->initialize(pb::MapDef());
        _mm_setcsr(saved);
        map->finish();
        clock->clear();
        return started;
    };
    EXPECT_FALSE(starts(saved | _MM_FLUSH_ZERO_ON)) << "flush-to-zero";
    EXPECT_FALSE(starts(saved | 0x0040u)) << "denormals-are-zero";
    EXPECT_TRUE(starts(saved));
}
#endif

}  // namespace
