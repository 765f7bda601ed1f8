// The battle's logic step with soldier units marching and fighting on a
// 1200 x 720 map: ten cities of each of two players send an army each at
// the city across, and the waves meet and fight in the middle; armies of
// 100 units of 10 soldiers (2,000 units), and of 10 units (2,000 soldiers).
// Prints "share battle_step_<n>_units <value>", one logic step over 1/30 s
// on one core, and the same for the step's phases: the units' and cities'
// steps (processors), the armies' releases, the collision world's refresh,
// and the pool drain that frees what left the world. The step's times are
// the thread's processor time, so that other work on a shared machine does
// not count. It also prints a digest of every step's state hash: a change
// that should only make the step cheaper must leave it as it was.
//
// The same battle of 2,000 units drawn by the battle's figures (three
// figures and a count panel a unit, the cities with their panels) on a
// headless 1280 x 720 GL view: "share battle_draw_2000_units" is a frame
// over 1/30 s, split into the logic step (_step), the figures' animations
// (_animate) and the draw (_draw); "ratio battle_draw_2000_units_draw" sets
// the draw against the same frame's quads drawn by raw GL.
//
// The same battle played by the battle's root layer, as it is on screen:
// the map's picture with the figures on it, the count-down and the HUD
// over it. "share battle_root_draw_2000_units" is its frame over 1/30 s,
// split into the root layer's logic step (_step), the scheduler's frame of
// animations and server ticks (_animate) and the draw (_draw), and "ratio
// battle_root_draw_2000_units_draw" sets the draw against the same frame's
// quads drawn by raw GL in the engine's order (SceneQuads); a reference
// that draws another picture fails the figure. Beside each
// draw ratio, "draw_calls <name> <ours> raw <reference's>" gives the GL draw
// calls of a frame, and beside each step share "digest <name> <hex>" the
// digest of its state hashes.
#include "Armature/VLArmature.h"
#include "Armature/VLBone.h"
#include "Armature/display/VLSkin.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "FrameFigures.h"
#include "OpenBattle.h"
#include "RawQuads.h"
#include "SceneQuads.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/layer/BattleLayer.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/player/Skill.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/view/BattleFigures.h"
#include "cocoa/VLAutoreleasePool.h"
#include "pb/battle.pb.h"
#include "pb/skill.pb.h"
#include "pb/soldier.pb.h"
#include "platform/VLFileUtils.h"
#include "platform/linux/VLEGLView.h"
#include "shaders/VLGLStateCache.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
        soldier.set_templateid(kSoldierTemplate);
        soldier.set_resource(kSoldierResource);
    }
    const pb::SkillDef* getSkill(int id) const override
    {
        return id == kSideSkill ? &side : id == kCitySkill ? &city : nullptr;
    }
    const pb::SkillStateDef* getSkillState(int id) const override { return id == kSlowState ? &slow : nullptr; }
    const pb::SoldierTemplateDef* getSoldierTemplate(int id) const override
    {
        return id == kSoldierTemplate ? &soldier : nullptr;
    }

    static constexpr int kSideSkill = 501;
    static constexpr int kCitySkill = 801;
    static constexpr int kSlowState = 701;
    // The soldiers both sides send, drawn by a shipped stand-in figure.
    static constexpr int kSoldierTemplate = 10001;
    static constexpr const char* kSoldierResource = "soldier_10001";

private:
    pb::SkillDef side;
    pb::SkillDef city;
    pb::SkillStateDef slow;
    pb::SoldierTemplateDef soldier;
};

// A side's record with the benchmark's skill and soldiers.
pb::BattlePlayerDef benchSide(const char* id, int team)
{
    pb::BattlePlayerDef info = open_battle::playerDef(id, team);
    info.set_skillid(BenchTables::kSideSkill);
    info.set_warsoldiertemplateid(BenchTables::kSoldierTemplate);
    return info;
}

CBattlePlayer* addPlayer(const char* id, int team)
{
    return CBattleDataManager::sharedBattleDataManager()->addBattlePlayer(benchSide(id, team));
}

// What both benchmark battles share: the tables, the loopback orders and
// the constants installed, the seeds and the one city template; withdrawn
// when it goes.
struct BenchRules {
    BenchRules()
    {
        BattleTemplates::install(&tables);
        BattleOrders::install(&orders);
        open_battle::setConstants(def);
        def.Conf_InitMoraleValue = 10;
        def.Conf_MoraleMaxValue = 100;
        def.Conf_MoraleRecoverInterval = 0.2f;
        def.Conf_MoraleRecoverValue = 1;
        def.Conf_TriggerSkillConsumeMoraleValue = 10;
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        registry->setBattleDef(&def);
        registry->setRandomSeed(7, 11);
        pb::CityDef cityDef;
        cityDef.set_cityid(kCityTemplate);
        cityDef.set_citytype(pb::CityDef::common_ultra_large);
        cityDef.set_maxsoldiers(100);
        cityDef.set_iscanconscribe(true);
        cityDef.set_resource("city_large");
        cityDef.mutable_battleproperty()->set_conscribe(10);
        cityDef.mutable_battleproperty()->set_attack(100);
        registry->addCityDefInfo(cityDef);
    }
    ~BenchRules()
    {
        CBattleDataManager::sharedBattleDataManager()->setBattleDef(nullptr);
        BattleOrders::install(nullptr);
        BattleTemplates::install(nullptr);
    }
    BenchRules(const BenchRules&) = delete;
    BenchRules& operator=(const BenchRules&) = delete;

    BenchTables tables;
    LoopbackBattleOrders orders;
    BattleDef def;
};

// The battle of the benchmarks: twenty cities, each sending an army of
// `soldiersPerArmy` at the city across, stepped as the display frames ask.
class BenchBattle {
public:
    explicit BenchBattle(unsigned int soldiersPerArmy) : world(makeMap())
    {
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        west = addPlayer("west", 1);
        east = addPlayer("east", 2);
        registry->setSelfCharId("west");
        CSyncManager* clock = CSyncManager::sharedSyncManager();
        clock->init(&world);
        CArmyManager::sharedArmyManager()->init();
        for (int i = 0; i < 2 * kCitiesPerSide; ++i) {
            const bool western = i < kCitiesPerSide;
            CCity* city = CCity::create(world.map, static_cast<unsigned int>(i + 1), kCityTemplate);
            city->init(western ? 100 : 900, 40 + 52.0 * (i % kCitiesPerSide));
            world.map->addCity(city);
            city->addToWorld();
            city->playerEnter(western ? west : east, 0);
            auto* skill = new CSkill();
            skill->init(rules.tables.getSkill(BenchTables::kCitySkill));
            city->addSkill(skill);
        }
        clock->registerProcessor(west);
        clock->registerProcessor(east);
        for (int i = 0; i < kCitiesPerSide; ++i) {
            CCity* left = world.map->getCity(static_cast<unsigned int>(i + 1));
            CCity* right = world.map->getCity(static_cast<unsigned int>(i + 1 + kCitiesPerSide));
            CArmyManager::sharedArmyManager()->createArmy(west)->sendtroops(left, right, soldiersPerArmy, false);
            CArmyManager::sharedArmyManager()->createArmy(east)->sendtroops(right, left, soldiersPerArmy, false);
        }
    }
    ~BenchBattle()
    {
        CArmyManager::sharedArmyManager()->clear();
        CSyncManager::sharedSyncManager()->clear();
        world.map->finish();
        world.map->release();
        vela::VLPoolManager::sharedPoolManager()->pop();
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        registry->clearBattlePlayer();
    }
    BenchBattle(const BenchBattle&) = delete;
    BenchBattle& operator=(const BenchBattle&) = delete;

    // One display frame's logic.
    void step()
    {
        CSyncManager* clock = CSyncManager::sharedSyncManager();
        if (clock->getLogicElapseTime() + clock->getLogicElapsed() > clock->getServerTime()) {
            clock->onServerTick();
        }
        clock->onFrame(clock->getLogicElapsed());
        // Each side casts whenever its morale allows.
        west->triggerSkill();
        east->triggerSkill();
    }
    // Steps up to the fronts' meeting, draining the pool after each step.
    void warmUp()
    {
        for (int i = 0; i < kWarmUpSteps; ++i) {
            step();
            foldStateHash();
            vela::VLPoolManager::sharedPoolManager()->pop();
        }
    }
    // Folds the state after a logic step into the digest; called outside the
    // timed step, since hashing 2,000 units costs a share of its own.
    void foldStateHash()
    {
        const CSyncManager* clock = CSyncManager::sharedSyncManager();
        if (clock->getFrameCount() != hashedFrame) {
            hashedFrame = clock->getFrameCount();
            digest = (digest ^ clock->stateHash()) * kFnvPrime;
        }
    }
    size_t units() const { return world.map->getSoldiers()->size(); }
    // The state hashes after the display frames that ran a logic step, folded in order.
    uint64_t hashDigest() const { return digest; }

    TimedWorld& timed() { return world; }

private:
    static CMapLayer* makeMap()
    {
        pb::MapDef mapDef;
        mapDef.set_mapwidth(1200);
        mapDef.set_mapheight(720);
        mapDef.set_mapblockdata(open_battle::openBlocks());
        CMapLayer* map = CMapLayer::create(2, mapDef);
        map->retain();
        return map;
    }

    static constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

    BenchRules rules;
    TimedWorld world;
    CBattlePlayer* west = nullptr;
    CBattlePlayer* east = nullptr;
    uint64_t digest = 0xcbf29ce484222325ULL;
    unsigned int hashedFrame = 0;
};

void BM_BattleStep(benchmark::State& state)
{
    const auto soldiersPerArmy = static_cast<unsigned int>(state.range(0));
    const std::string name = "battle_step_" + std::to_string(soldiersPerArmy * 2 * kCitiesPerSide / 10) + "_units";
    BenchBattle battle(soldiersPerArmy);
    TimedWorld& world = battle.timed();
    double total = 0;
    double drain = 0;
    double units = 0;
    for (auto _ : state) {
        battle.warmUp();
        world.armies = 0;
        world.bullets = 0;
        world.collision = 0;
        for (int i = 0; i < kTimedSteps; ++i) {
            total += cpuSecondsOf([&] { battle.step(); });
            battle.foldStateHash();
            drain += cpuSecondsOf([] { vela::VLPoolManager::sharedPoolManager()->pop(); });
            units += static_cast<double>(battle.units());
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
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(battle.hashDigest()));
    g_figures.note(name, "digest", digest);
}
BENCHMARK(BM_BattleStep)->Arg(1000)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

bool makeStage()
{
    static bool made = [] {
        vela::VLGLViewOptions options;
        options.backend = vela::VLGLViewOptions::kBackendHeadless;
        options.width = 1280;
        options.height = 720;
        vela::VLEGLView* view = vela::VLEGLView::createWithOptions(options);
        if (!view) {
            return false;
        }
        vela::VLDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(1280, 720, vela::kResolutionExactFit);
        vela::VLFileUtils::sharedFileUtils()->addSearchPath(VELA_RES_DIR);
        // The soldiers' figure, which a battle's loading would have read.
        vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "battle/soldiers/soldier_10001/soldier_10001.ExportJson");
        return true;
    }();
    return made;
}

// Times kTimedSteps display frames of a drawn battle and reports them under
// `name`: the logic step (`step`, the pool drained after it), the
// scheduler's frame of animations, the draw of `root`, and beside it the
// same frame's quads drawn by raw GL; the two pictures are compared first.
void timeDrawnFrames(benchmark::State& state, const std::string& name, vela::VLNode* root,
                     const std::function<void()>& step)
{
    vela::VLScheduler* scheduler = vela::VLDirector::sharedDirector()->getScheduler();
    vela::bench::SceneQuads raw;
    const auto drawFrame = [root] {
        glClear(GL_COLOR_BUFFER_BIT);
        root->visit();
        glFinish();
    };
    const auto rawFrame = [&raw] { raw.draw(); };
    const auto takeQuads = [&] { raw.take(root); };
    // One call a texture where that draws the engine's picture; else the quads in their order.
    raw.setOneRunAState(true);
    if (vela::bench::picturesDiffer(vela::bench::differingPixels(drawFrame, takeQuads, rawFrame))) {
        raw.setOneRunAState(false);
    }
    vela::bench::checkSamePicture(name, drawFrame, takeQuads, rawFrame);
    double logic = 0;
    double animate = 0;
    double draw = 0;
    double reference = 0;
    double drawThread = 0;
    double referenceThread = 0;
    int frames = 0;
    unsigned long draws = 0;
    unsigned long rawDraws = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTimedSteps; ++i) {
            logic += vela::bench::secondsOf(step);
            vela::VLPoolManager::sharedPoolManager()->pop();
            animate += vela::bench::secondsOf([&] { scheduler->update(1.0f / 30); });
            const unsigned int drawsBefore = vela::g_uNumberOfDraws;
            const double drawStart = vela::bench::threadSeconds();
            draw += vela::bench::secondsOf(drawFrame);
            drawThread += vela::bench::threadSeconds() - drawStart;
            draws += vela::g_uNumberOfDraws - drawsBefore;
            raw.take(root);
            const double referenceStart = vela::bench::threadSeconds();
            reference += vela::bench::secondsOf(rawFrame);
            referenceThread += vela::bench::threadSeconds() - referenceStart;
            rawDraws += raw.drawCalls();
            ++frames;
        }
    }
    if (frames == 0) {
        return;
    }
    char calls[64];
    std::snprintf(calls, sizeof calls, "%.1f raw %.1f", static_cast<double>(draws) / frames,
                  static_cast<double>(rawDraws) / frames);
    g_figures.note(name + "_draw", "draw_calls", calls);
    // The game thread's own processor time of a frame's draw, in ms: what
    // the engine adds before the rasteriser's threads, which both share.
    char thread[64];
    std::snprintf(thread, sizeof thread, "%.2f raw %.2f", 1000 * drawThread / frames, 1000 * referenceThread / frames);
    g_figures.note(name + "_draw", "thread_ms", thread);
    g_figures.share(name, (logic + animate + draw) / frames);
    g_figures.share(name + "_step", logic / frames);
    g_figures.share(name + "_animate", animate / frames);
    g_figures.share(name + "_draw", draw / frames);
    g_figures.ratio(name + "_draw", draw, reference);
}

void BM_BattleDrawn(benchmark::State& state)
{
    if (!makeStage()) {
        state.SkipWithError("no headless GL view");
        return;
    }
    const std::string name = "battle_draw_2000_units";
    auto* root = vela::VLNode::create();
    root->retain();
    auto* mapLayer = vela::VLNode::create();
    mapLayer->setPositionX(40);
    root->addChild(mapLayer);
    root->onEnter();
    BattleFigures figures;
    CityViews::install(&figures);
    SoldierViews::install(&figures);
    figures.showOn(mapLayer);
    {
        BenchBattle battle(1000);
        battle.warmUp();
        timeDrawnFrames(state, name, root, [&] { battle.step(); });
        std::fprintf(stderr, "%s: %zu units on the map at the end\n", name.c_str(), battle.units());
    }
    figures.showOn(nullptr);
    SoldierViews::install(nullptr);
    CityViews::install(nullptr);
    root->onExit();
    root->release();
}
BENCHMARK(BM_BattleDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

// The battle of BenchBattle on the root layer: the same cities and sides,
// each city's army of 1,000 soldiers sent once the opening is over. The
// root's own per-frame step is taken off the scheduler, so that the
// benchmark times it apart.
class RootBattle {
public:
    RootBattle()
    {
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        rules.def.Conf_PVP_FIGHT_TIME = 600;
        pb::MapDef mapDef;
        mapDef.set_mapwidth(1200);
        mapDef.set_mapheight(720);
        mapDef.set_mapblockdata(open_battle::openBlocks());
        std::vector<pb::BattlePlayerDef> sides = {benchSide("west", 1), benchSide("east", 2)};
        for (int i = 0; i < 2 * kCitiesPerSide; ++i) {
            const bool western = i < kCitiesPerSide;
            pb::MapCityDef* city = mapDef.add_citys();
            city->set_mapcityid(i + 1);
            city->set_cityid(kCityTemplate);
            city->set_x(western ? 100 : 900);
            city->set_y(40 + 52 * (i % kCitiesPerSide));
            sides[western ? 0 : 1].add_initcitys()->set_cityid(i + 1);
        }
        for (const pb::BattlePlayerDef& side : sides) {
            registry->addBattlePlayer(side);
        }
        layer = CBattleLayer::create();
        layer->retain();
        built = layer->initWar(1, pb::GENERAL, false, mapDef, nullptr);
        registry->setSelfCharId("west");
        for (const pb::BattlePlayerDef& side : sides) {
            built = built && layer->playerEnter(side);
        }
        if (built) {
            layer->startWar();
            layer->unscheduleUpdate();
        }
    }
    ~RootBattle()
    {
        layer->finishWar();
        layer->removeFromParent();
        layer->release();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }
    RootBattle(const RootBattle&) = delete;
    RootBattle& operator=(const RootBattle&) = delete;

    bool isBuilt() const { return built; }
    CBattleLayer* getLayer() const { return layer; }

    // One display frame's logic, as the root layer runs it.
    void step()
    {
        layer->update(1.0f / 30);
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        registry->getBattlePlayer("west")->triggerSkill();
        registry->getBattlePlayer("east")->triggerSkill();
    }
    // Through the opening, then every city sends its army at the city
    // across, and the fronts are stepped up to their meeting.
    void warmUp(vela::VLScheduler* scheduler)
    {
        for (int i = 0; i < kOpeningFrames; ++i) {
            frame(scheduler);
        }
        CMapLayer* map = layer->getMapLayer();
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        for (int i = 0; i < kCitiesPerSide; ++i) {
            CCity* left = map->getCity(static_cast<unsigned int>(i + 1));
            CCity* right = map->getCity(static_cast<unsigned int>(i + 1 + kCitiesPerSide));
            CArmyManager::sharedArmyManager()
                ->createArmy(registry->getBattlePlayer("west"))
                ->sendtroops(left, right, kSoldiersPerArmy, false);
            CArmyManager::sharedArmyManager()
                ->createArmy(registry->getBattlePlayer("east"))
                ->sendtroops(right, left, kSoldiersPerArmy, false);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) {
            frame(scheduler);
        }
    }
    size_t units() const { return layer->getMapLayer()->getSoldiers()->size(); }

private:
    // The opening holds the battle for 72 logic frames, 3 s of display.
    static constexpr int kOpeningFrames = 100;
    static constexpr unsigned int kSoldiersPerArmy = 1000;

    void frame(vela::VLScheduler* scheduler)
    {
        step();
        scheduler->update(1.0f / 30);
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    BenchRules rules;
    CBattleLayer* layer = nullptr;
    bool built = false;
};

void BM_BattleRootDrawn(benchmark::State& state)
{
    if (!makeStage()) {
        state.SkipWithError("no headless GL view");
        return;
    }
    const std::string name = "battle_root_draw_2000_units";
    auto* root = vela::VLNode::create();
    root->retain();
    root->onEnter();
    BattleFigures figures;
    CityViews::install(&figures);
    SoldierViews::install(&figures);
    {
        RootBattle battle;
        if (!battle.isBuilt()) {
            state.SkipWithError("the root layer cannot build the battle");
        } else {
            root->addChild(battle.getLayer());
            battle.warmUp(vela::VLDirector::sharedDirector()->getScheduler());
            timeDrawnFrames(state, name, root, [&] { battle.step(); });
            std::fprintf(stderr, "%s: %zu units on the map at the end\n", name.c_str(), battle.units());
        }
    }
    SoldierViews::install(nullptr);
    CityViews::install(nullptr);
    root->onExit();
    root->release();
}
BENCHMARK(BM_BattleRootDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_figures.print();
    return 0;
}
