// The battle's logic step with soldier units marching and fighting on a
// 1200 x 720 map: ten cities of each of two players send an army each at
// the city across, and the waves meet and fight in the middle; armies of
// 100 units of 10 soldiers (2,000 units), and of 10 units (2,000 soldiers).
// Prints "share battle_step_<n>_units <value>", one logic step over 1/30 s
// on one core, and the same for the step's phases: the units' and cities'
// steps (processors), the armies' releases, the collision world's refresh,
// and the pool drain that frees what left the world. Times are the thread's
// processor time, so that other work on a shared machine does not count.
#include "FrameFigures.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/player/Skill.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/ArmyManager.h"
#include "cocoa/VLAutoreleasePool.h"
#include "pb/battle.pb.h"
#include "pb/skill.pb.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace {

vela::bench::Figures g_figures;

constexpr unsigned int kCityTemplate = 301;
constexpr int kCitiesPerSide = 10;
// All units are out after about 240 steps; the fronts meet soon after.
constexpr int kWarmUpSteps = 250;
constexpr int kTimedSteps = 240;

// The calling thread's processor time in seconds.
double cpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double since(double start)
{
    return cpuNow() - start;
}

double cpuSecondsOf(const std::function<void()>& work)
{
    const double start = cpuNow();
    work();
    return since(start);
}

// The map's step (CMapLayer::managerSyncUpdate), split into its phases and timed.
class TimedWorld : public CSyncWorld {
public:
    explicit TimedWorld(CMapLayer* map) : map(map) {}

    void managerSyncUpdate(double step) override
    {
        double start = cpuNow();
        CArmyManager::sharedArmyManager()->syncUpdate();
        armies += since(start);
        start = cpuNow();
        CBulletManager::shareBulletManager()->syncUpdate(step);
        bullets += since(start);
        start = cpuNow();
        map->getCollisionManager()->syncUpdate(step);
        collision += since(start);
    }
    void writeState(CStateWriter& writer) const override { map->writeState(writer); }

    CMapLayer* map;
    double armies = 0;
    double bullets = 0;
    double collision = 0;
};

// The skills in play: each side casts a skill on up to eight enemy units
// with a chance each, which slows them for two seconds; each city shrugs
// off part of every hit it takes with a chance.
class BenchTables : public BattleTemplates {
public:
    BenchTables()
    {
        side.set_skillid(kSideSkill);
        side.set_target("0, ,1 8 1 8");
        side.set_triggerpoint("click");
        side.set_triggercond("rate 70");
        side.set_triggeract("decrease_soldier 2 0 10;astate 701 0");
        slow.set_skillstateid(kSlowState);
        slow.set_duration(2000);
        slow.set_iscanoverlap(true);
        slow.set_iscanremove(true);
        slow.set_triggerpoint("immediately");
        slow.set_target("2");
        slow.set_triggeract("attach_walkspeed 0 -30");
        city.set_skillid(kCitySkill);
        city.set_secondtype(10000);
        city.set_castpoint("be_attack");
        city.set_triggerpoint("x");
        city.set_target("1");
        city.set_triggercond("rate 50");
        city.set_triggeract("resist_harm 1 1 20");
    }
    const pb::SkillDef* getSkill(int id) const override
    {
        return id == kSideSkill ? &side : id == kCitySkill ? &city : nullptr;
    }
    const pb::SkillStateDef* getSkillState(int id) const override { return id == kSlowState ? &slow : nullptr; }

    static constexpr int kSideSkill = 501;
    static constexpr int kCitySkill = 801;
    static constexpr int kSlowState = 701;

private:
    pb::SkillDef side;
    pb::SkillDef city;
    pb::SkillStateDef slow;
};

CBattlePlayer* addPlayer(const char* id, int team)
{
    pb::BattlePlayerDef info;
    info.set_skillid(BenchTables::kSideSkill);
    info.set_charid(id);
    info.set_team(team);
    info.set_level(1);
    info.mutable_property()->set_conscribe(50);
    info.mutable_property()->set_walkspeed(100);
    info.mutable_property()->set_attack(100);
    info.mutable_property()->set_hit(20);
    info.mutable_property()->set_evade(10);
    return CBattleDataManager::sharedBattleDataManager()->addBattlePlayer(info);
}

void setConstants(BattleDef& def)
{
    def.Conf_ConscribeA = 10;
    def.Conf_ConscribeB = 10;
    def.Conf_ConscribeC = 10;
    def.Conf_ConscribeD = 1;
    def.Conf_NeutralCityMaxSoldiers = 30;
    def.Conf_SendtroopsA = 5;
    def.Conf_SendtroopsInterval = 0.5f;
    def.Conf_WalkSpeedModulus = 5;
    def.Conf_WalkSpeedA = 10;
    def.Conf_CalcLevelFuncParam = 10;
    def.Conf_CalcLevelFuncParam2 = 1;
    def.Conf_AttackModulus = 1;
    def.Conf_DefenseModulus = 1;
    def.Conf_HitModulus = 100;
    def.Conf_EvadeModulus = 100;
    def.Conf_CritModulus = 100;
    def.Conf_AntiCritModulus = 100;
    def.Conf_HitA = 0.9;
    def.Conf_CritA = 0.05;
}

std::string openBlocks()
{
    std::string text;
    for (int cell = 0; cell < 120 * 72; ++cell) {
        text += cell == 0 ? "0" : ",0";
    }
    return text;
}

void BM_BattleStep(benchmark::State& state)
{
    const auto soldiersPerArmy = static_cast<unsigned int>(state.range(0));
    const std::string name = "battle_step_" + std::to_string(soldiersPerArmy * 2 * kCitiesPerSide / 10) + "_units";
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    BenchTables tables;
    LoopbackBattleOrders orders;
    BattleTemplates::install(&tables);
    BattleOrders::install(&orders);
    BattleDef def;
    setConstants(def);
    def.Conf_InitMoraleValue = 10;
    def.Conf_MoraleMaxValue = 100;
    def.Conf_MoraleRecoverInterval = 0.2f;
    def.Conf_MoraleRecoverValue = 1;
    def.Conf_TriggerSkillConsumeMoraleValue = 10;
    registry->setBattleDef(&def);
    registry->setRandomSeed(7, 11);
    pb::CityDef cityDef;
    cityDef.set_cityid(kCityTemplate);
    cityDef.set_citytype(pb::CityDef::common_ultra_large);
    cityDef.set_maxsoldiers(100);
    cityDef.set_iscanconscribe(true);
    cityDef.mutable_battleproperty()->set_conscribe(10);
    cityDef.mutable_battleproperty()->set_attack(100);
    registry->addCityDefInfo(cityDef);
    CBattlePlayer* west = addPlayer("west", 1);
    CBattlePlayer* east = addPlayer("east", 2);
    registry->setSelfCharId("west");

    pb::MapDef mapDef;
    mapDef.set_mapwidth(1200);
    mapDef.set_mapheight(720);
    mapDef.set_mapblockdata(openBlocks());
    CMapLayer* map = CMapLayer::create(2, mapDef);
    map->retain();
    TimedWorld world(map);
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    clock->init(&world);
    CArmyManager::sharedArmyManager()->init();
    for (int i = 0; i < 2 * kCitiesPerSide; ++i) {
        const bool western = i < kCitiesPerSide;
        CCity* city = CCity::create(map, static_cast<unsigned int>(i + 1), kCityTemplate);
        city->init(western ? 100 : 900, 40 + 52.0 * (i % kCitiesPerSide));
        map->addCity(city);
        city->addToWorld();
        city->playerEnter(western ? west : east, 0);
        auto* skill = new CSkill();
        skill->init(tables.getSkill(BenchTables::kCitySkill));
        city->addSkill(skill);
    }
    clock->registerProcessor(west);
    clock->registerProcessor(east);
    for (int i = 0; i < kCitiesPerSide; ++i) {
        CCity* left = map->getCity(static_cast<unsigned int>(i + 1));
        CCity* right = map->getCity(static_cast<unsigned int>(i + 1 + kCitiesPerSide));
        CArmyManager::sharedArmyManager()->createArmy(west)->sendtroops(left, right, soldiersPerArmy, false);
        CArmyManager::sharedArmyManager()->createArmy(east)->sendtroops(right, left, soldiersPerArmy, false);
    }
    auto step = [&] {
        if (clock->getLogicElapseTime() + clock->getLogicElapsed() > clock->getServerTime()) {
            clock->onServerTick();
        }
        clock->onFrame(clock->getLogicElapsed());
        // Each side casts whenever its morale allows.
        west->triggerSkill();
        east->triggerSkill();
    };
    double total = 0;
    double drain = 0;
    double units = 0;
    for (auto _ : state) {
        for (int i = 0; i < kWarmUpSteps; ++i) {
            step();
            vela::VLPoolManager::sharedPoolManager()->pop();
        }
        world.armies = 0;
        world.bullets = 0;
        world.collision = 0;
        for (int i = 0; i < kTimedSteps; ++i) {
            total += cpuSecondsOf(step);
            drain += cpuSecondsOf([] { vela::VLPoolManager::sharedPoolManager()->pop(); });
            units += map->getSoldiers()->size();
        }
    }
    const double steps = static_cast<double>(kTimedSteps) * static_cast<double>(state.iterations());
    g_figures.share(name, (total + drain) / steps);
    g_figures.share(name + "_processors", (total - world.armies - world.bullets - world.collision) / steps);
    g_figures.share(name + "_armies", world.armies / steps);
    g_figures.share(name + "_bullets", world.bullets / steps);
    g_figures.share(name + "_collision", world.collision / steps);
    g_figures.share(name + "_pool", drain / steps);
    std::fprintf(stderr, "%s: %.0f units on the map while timed, on average\n", name.c_str(), units / steps);

    CArmyManager::sharedArmyManager()->clear();
    clock->clear();
    map->finish();
    map->release();
    vela::VLPoolManager::sharedPoolManager()->pop();
    registry->clearBattlePlayer();
    registry->setBattleDef(nullptr);
    BattleOrders::install(nullptr);
    BattleTemplates::install(nullptr);
}
BENCHMARK(BM_BattleStep)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_figures.print();
    return 0;
}
