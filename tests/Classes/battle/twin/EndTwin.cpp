// The determinism check's battles that end: a shipped map, the mode's
// shipped script and the battle's tables read from the build's resource
// folder as the client reads them, run by the logic's replay of a battle
// (BattleReplay: the root's start, its end checks and its count-down) from a
// set-up and recorded orders, as the server replays one, to the end its end
// check finds. Run it twice (separate processes, other heap layouts, the
// logic built at other optimisation levels) and compare the hashes.
//
//   battle_twin_end RESOURCES keep|time [--local SIDE] [--after keep|time] [--noise SEED] [--dump FRAME FILE]
//                   [--trace] [--carry-targets] [--relative-winner]
//
// keep: an arena battle (its script plays both sides) on the map of three
// fords, which ends when a side holds the keep between the two sides'
// keeps. time: a match on the arena field, whose script plays nobody, with
// too few orders to take anything: the count-down runs out and the
// defending side wins. Both sides' generals enter cities, they and the
// sides cast their skills (TwinTables.h), so the acts, the target choice
// and the units' states are in play.
//
// Prints "frame hash" per logic step, and on standard error the outcome
// ("outcome: ended 1, winner team 1, frames 1234, time over 0, stars 0"), the
// holder of the city the map's record names to hold and its team ("keep:
// north, team 1") and the count of trace lines. --local plays as the client of that side (north by
// default), which must change nothing. --after plays that battle to its end
// first in the same process, so that state a battle leaves behind (a static
// of the logic's) shows against a fresh process. --noise seeds the C library's
// generator and shuffles the heap first; --dump writes the logic state of
// that step to FILE; --trace turns on the logic's trace lines (sync, skill
// acts), which must change nothing. --carry-targets plants a fault: the
// first battle's cities to hold stand for every later battle's.
// --relative-winner plants another: a time-over is won by the side opposite
// the local one, as a winner taken relative to the local side would name it
// (the hashes stay; only the outcome shows it).
#include "TwinHeapNoise.h"
#include "TwinTables.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleModeScript.h"
#include "battle/BattleReplay.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/config/BattleConfig.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "battle/script/BattleLua.h"
#include "battle/script/BattleLuaHooks.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/script/BattleScriptStage.h"
#include "cocoa/VLAutoreleasePool.h"
#include "common/ConfigManager.h"
#include "manager/DataManager.h"
#include "platform/linux/VLFileUtilsLinux.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace twin_rows;

namespace {

// The shipped records of dbc/pvp_map.json the battles are on: the three
// fords, with a city to hold, and the arena field, with none.
constexpr unsigned int kThreeFordsMap = 5001;
constexpr unsigned int kArenaFieldMap = 200001;

struct Options {
    std::string resources;
    bool keep = true;
    std::string local = "north";
    // Empty: no battle before; else "keep" or "time".
    std::string after;
    bool noise = false;
    unsigned int noiseSeed = 0;
    unsigned int dumpFrame = 0;
    std::string dumpFile;
    bool trace = false;
    // A planted fault: the first battle's cities to hold are kept for the next, as a static would keep them.
    bool carryTargets = false;
    // A planted fault: the time-over's winner named relative to the local side.
    bool relativeWinner = false;
};

[[noreturn]] void usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s RESOURCES keep|time [--local SIDE] [--after keep|time] [--noise SEED] "
                 "[--dump FRAME FILE] [--trace] [--carry-targets] [--relative-winner]\n",
                 program);
    std::exit(2);
}

bool isEnding(const char* word)
{
    return !std::strcmp(word, "keep") || !std::strcmp(word, "time");
}

Options parse(int argc, char** argv)
{
    if (argc < 3 || !isEnding(argv[2])) {
        usage(argv[0]);
    }
    Options options;
    options.resources = argv[1];
    options.keep = !std::strcmp(argv[2], "keep");
    for (int i = 3; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--noise") && i + 1 < argc) {
            options.noise = true;
            options.noiseSeed = static_cast<unsigned int>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!std::strcmp(argv[i], "--dump") && i + 2 < argc) {
            options.dumpFrame = static_cast<unsigned int>(std::atoi(argv[++i]));
            options.dumpFile = argv[++i];
        } else if (!std::strcmp(argv[i], "--local") && i + 1 < argc) {
            options.local = argv[++i];
        } else if (!std::strcmp(argv[i], "--after") && i + 1 < argc && isEnding(argv[i + 1])) {
            options.after = argv[++i];
        } else if (!std::strcmp(argv[i], "--trace")) {
            options.trace = true;
        } else if (!std::strcmp(argv[i], "--carry-targets")) {
            options.carryTargets = true;
        } else if (!std::strcmp(argv[i], "--relative-winner")) {
            options.relativeWinner = true;
        } else {
            usage(argv[0]);
        }
    }
    return options;
}

// The battle's tables as the client reads them at its start.
bool loadTables(const std::string& folder)
{
    static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils())->setResourceRoot(folder);
    ConfigManager::getInstance()->init();
    DataManager* data = DataManager::sharedDataManager();
    registerBattleTableLoaders(data->templateLoaders());
    data->parseAllTemplateData();
    return CBattleDataManager::sharedBattleDataManager()->hasBattleDef();
}

// One of the battle's two sides: its keep, the twin's generals and skills.
pb::BattlePlayerDef side(const char* id, int team, int startCity, double attack, int skill,
                         std::initializer_list<std::pair<const char*, int>> generals, bool ai)
{
    pb::BattlePlayerDef def;
    def.set_charid(id);
    def.set_charname(id);
    def.set_team(team);
    def.set_level(5);
    def.set_skillid(skill);
    def.set_isstartai(ai);
    for (const auto& [general, templateId] : generals) {
        pb::BattlePlayerGeneralDef* made = def.add_wargenerals();
        made->set_generalid(general);
        made->set_templateid(templateId);
        made->set_skillid(templateId == kTowerGeneral   ? kControlSkill
                          : templateId == kStoreGeneral ? kStealSkill
                                                        : kCloneSkill);
        made->set_generalname(general);
        made->set_resource(general);
        made->add_innateabilityids(kGuardAbility);
    }
    pb::BaseBattlePropertyDef* property = def.mutable_property();
    property->set_conscribe(60);
    property->set_walkspeed(120);
    property->set_attack(attack);
    property->set_defence(40);
    property->set_hit(40);
    property->set_evade(25);
    property->set_crit(30);
    def.add_initcitys()->set_cityid(startCity);
    return def;
}

// The bullet the tower general's city fires.
void addGeneralBullet()
{
    pb::BulletDef bullet;
    bullet.set_bulletid(71);
    bullet.set_flyresource("arrow");
    bullet.set_flyspeed(13);
    bullet.set_isfollow(true);
    bullet.set_attacktarget(8);
    bullet.set_harmradius(25);
    bullet.set_harm(2);
    bullet.set_attachstateid(kSlowState);
    CBattleDataManager::sharedBattleDataManager()->addBulletDefInfo(bullet);
}

void add(google::protobuf::RepeatedPtrField<pb::RecordedBattleOrder>& orders, unsigned int frame,
         const pb::msg_BattlePlayerActReq& order)
{
    pb::RecordedBattleOrder* recorded = orders.Add();
    recorded->set_frame(frame);
    *recorded->mutable_order() = order;
}

// What the sides order, after the frames the player gave them: their send
// rate, troops sent, generals into and out of cities.
google::protobuf::RepeatedPtrField<pb::RecordedBattleOrder> ordersOf(bool keep)
{
    google::protobuf::RepeatedPtrField<pb::RecordedBattleOrder> orders;
    // In the match both sides send a fifth of a city at a time: too few to take a keep.
    for (const char* id : {"north", "south"}) {
        pb::msg_BattlePlayerActReq rate;
        rate.mutable_playeropt()->set_charid(id);
        rate.mutable_playeropt()->set_sendtroopsrate(keep ? 80 : 20);
        add(orders, 80, rate);
    }
    const unsigned int end = keep ? 6000 : 24 * 40;
    for (unsigned int at = 100; at < end; at += 50) {
        const bool north = at % 100 == 0;
        const char* id = north ? "north" : "south";
        pb::msg_BattlePlayerActReq act;
        pb::SoldierOpt* troops = act.mutable_soldieropt();
        troops->set_charid(id);
        troops->add_frommapcityids(north ? 1 : 2);
        // The north at the keep between the sides, the south at the north's keep: they meet on the road.
        troops->set_tomapcityid(north ? 3 : 1);
        add(orders, at, act);
        if (at % 200 < 100) {
            pb::msg_BattlePlayerActReq city;
            city.mutable_cityopt()->set_charid(id);
            city.mutable_cityopt()->set_generalid(north ? (at % 400 == 0 ? "n-tower" : "n-store") : "s-mill");
            city.mutable_cityopt()->set_cityid(north ? 1 : 2);
            add(orders, at + 20, city);
        }
    }
    return orders;
}

// The generals' and the sides' own skills, given the morale they cost, as
// the skill buttons cast them; between two steps, from the step's listener.
void castSkills(unsigned int frame)
{
    if (frame % 60 != 30) {
        return;
    }
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    for (const char* id : {"north", "south"}) {
        CBattlePlayer* player = registry->getBattlePlayer(id);
        if (player == nullptr) {
            continue;
        }
        for (const char* general : {"n-tower", "n-store", "s-mill"}) {
            if (CBattleGeneral* made = player->luaGetGeneralById(general)) {
                player->luaSetMoraleValue(100);
                made->triggerSkill();
            }
        }
        player->luaSetMoraleValue(100);
        player->triggerSkill();
    }
}

// The sides' keeps strike back when attacked.
void addKeepSkills(CMapLayer& map, const TwinTables& tables)
{
    for (unsigned int id : {1u, 2u}) {
        auto* skill = new CSkill();
        skill->init(tables.getSkill(kKeepSkill));
        map.getCity(id)->addSkill(skill);
    }
}

// The logic's trace lines, counted.
unsigned int traceLines = 0;

void traceEverything()
{
    battle::BattleDebugFlag* flags = battle::BattleDebugFlag::getInstance();
    for (bool* flag : {&flags->m_bLogSync, &flags->m_bLogRandom, &flags->m_bLogSoldierState, &flags->m_bLogAttack,
                       &flags->m_bLogSkill, &flags->m_bLogSkillTarget, &flags->m_bLogSkillCast, &flags->m_bLogSkillAct,
                       &flags->m_bLogSoldierCount, &flags->m_bLogBattle}) {
        *flag = true;
    }
    flags->m_syncLogSink = [](const char*) { ++traceLines; };
}

// The battle's script host, bound to a stage that shows nothing, as the
// battle runner binds it.
struct ScriptHost {
    ScriptHost() { BattleScriptHooks::install(&hooks); }
    ~ScriptHost()
    {
        if (CBattleLuaManager* script = CBattleLuaManager::existing()) {
            script->removeBattleLayer();
        }
        CBattleLuaManager::purgeSharedManager();
        CBattleLua::purgeSharedManager();
        BattleScriptHooks::install(nullptr);
    }
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    bool start(unsigned int mode)
    {
        CBattleLuaManager::sharedManager()->setBattleLayer(&stage);
        return CBattleLua::sharedManager()->initLuaEngine(battle::modeScriptOf(mode));
    }

    BattleLuaHooks hooks;
    BattleScriptStage stage;
};

// One battle to its end: the keep's or the time-over's. Only the last of
// the process prints its hashes, dump and outcome.
int play(const Options& options, bool keep, bool last)
{
    // The map as its shipped record gives it: its file and the cities to hold.
    const unsigned int mapId = keep ? kThreeFordsMap : kArenaFieldMap;
    const _GamePvpMap* record = CBattleDataManager::sharedBattleDataManager()->getGamePvpMap(mapId);
    pb::MapDef map;
    if (record == nullptr ||
        !CBattleConfig::sharedBattleConfigManager()->loadPvpMap(record->ConfigPath, record->BgPath, &map)) {
        std::fprintf(stderr, "the map %u did not load\n", mapId);
        return 1;
    }
    static std::vector<int> firstTargets = record->OccupyTargetCitys;
    for (int city : options.carryTargets ? firstTargets : record->OccupyTargetCitys) {
        map.add_occupytargetcitys(city);
    }
    if (keep == record->OccupyTargetCitys.empty()) {
        std::fprintf(stderr, "the map %u has %zu cities to hold\n", mapId, record->OccupyTargetCitys.size());
        return 1;
    }
    TwinTables tables;
    tables.fill();
    BattleTemplates::install(&tables);
    addGeneralBullet();

    pb::msg_BattleLoadingStartBro setup;
    setup.set_battleid(78);
    setup.set_mapid(static_cast<int>(mapId));
    setup.set_battlemode(keep ? pb::RANK_SPORTS : pb::MATCH_SPORTS);
    setup.set_highrandomseed(0x2468);
    setup.set_lowrandomseed(0x13579BDF);
    *setup.add_players() = side("north", 1, 1, keep ? 160 : 90, kStormSkill,
                                {{"n-tower", kTowerGeneral}, {"n-store", kStoreGeneral}}, false);
    *setup.add_players() = side("south", 2, 2, 100, kShieldSkill, {{"s-mill", kMillGeneral}}, false);

    ScriptHost script;
    CMapLayer* built = nullptr;
    int status = 1;
    {
        BattleReplay replay;
        replay.setLocalSide(options.local);
        replay.setMapBuilt([&built](CMapLayer& made) {
            built = &made;
            CBattleLuaManager::sharedManager()->handSwitchesTo(made);
        });
        // The arena's count-down is the shipped one the screen shows; the
        // match's is cut short, so that its time-over comes soon.
        const float fightSeconds =
            keep ? CBattleDataManager::sharedBattleDataManager()->getBattleDef()->Conf_PVP_FIGHT_TIME : 40.0f;
        if (!script.start(setup.battlemode()) || !replay.start(setup, map, fightSeconds)) {
            std::fprintf(stderr, "the battle could not start\n");
            BattleTemplates::install(nullptr);
            return 1;
        }
        addKeepSkills(*built, tables);
        CSyncManager* clock = CSyncManager::sharedSyncManager();
        clock->setStepListener([&](unsigned int frame, uint64_t hash) {
            if (last) {
                std::printf("%u %016" PRIx64 "\n", frame, hash);
                if (frame == options.dumpFrame && !clock->writeStateFile(options.dumpFile)) {
                    std::exit(1);
                }
            }
            castSkills(frame);
        });
        BattleReplay::Outcome outcome;
        if (replay.run(ordersOf(keep), 24 * 400, outcome)) {
            const CCity* held = built != nullptr && map.occupytargetcitys_size() > 0
                                    ? built->getCity(static_cast<unsigned int>(map.occupytargetcitys(0)))
                                    : nullptr;
            const CBattlePlayer* holder = held != nullptr ? held->getOwner() : nullptr;
            if (options.relativeWinner && outcome.timeOver) {
                outcome.winnerTeam = options.local == "north" ? 2 : 1;
            }
            if (last) {
                std::fprintf(stderr,
                             "outcome: ended %d, winner team %u, frames %u, time over %d, stars %d\n"
                             "keep: %s, team %d\ntrace: %u lines\n",
                             outcome.ended ? 1 : 0, outcome.winnerTeam, outcome.frames, outcome.timeOver ? 1 : 0,
                             outcome.stars, holder != nullptr ? holder->getCharId().c_str() : "none",
                             holder != nullptr ? holder->getTeam() : 0, traceLines);
            }
            status = 0;
        }
        clock->setStepListener(nullptr);
    }
    BattleTemplates::install(nullptr);
    vela::VLPoolManager::sharedPoolManager()->pop();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    std::unique_ptr<TwinHeapNoise> heapNoise;
    if (options.noise) {
        std::srand(options.noiseSeed);
        heapNoise = std::make_unique<TwinHeapNoise>(options.noiseSeed);
    }
    if (!loadTables(options.resources)) {
        std::fprintf(stderr, "the battle's tables under %s did not load\n", options.resources.c_str());
        return 1;
    }
    if (options.trace) {
        traceEverything();
    }
    if (!options.after.empty() && play(options, options.after == "keep", false) != 0) {
        return 1;
    }
    return play(options, options.keep, true);
}
