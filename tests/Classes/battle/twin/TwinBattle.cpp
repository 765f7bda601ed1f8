#include "TwinBattle.h"

#include "battle/BattleAchievement.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleLogicEnd.h"
#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "battle/soldier/ArmyManager.h"
#include "pb/battle.pb.h"

#include <initializer_list>
#include <string>

using namespace twin_rows;

namespace {

constexpr unsigned int kCityTemplate = 9001;
constexpr unsigned int kTowerTemplate = 9002;
constexpr unsigned int kNeutralTowerTemplate = 9003;
constexpr int kModeRelayed = 2;

// Map data points of the cities: the two players' at the ends, the neutral
// ones between them, one off the straight road, then two towers beside the
// roads: the south's, and a neutral one.
constexpr struct {
    double x;
    double y;
    unsigned int templateId;
} kCities[] = {{80, 300, kCityTemplate},   {460, 220, kCityTemplate},  {700, 420, kCityTemplate},
               {1000, 300, kCityTemplate}, {600, 330, kTowerTemplate}, {280, 240, kNeutralTowerTemplate}};
// The south's tower fires following projectiles at the north's units and
// slows those it leaves alive; the neutral one fires at everyone, with
// projectiles that have no flight picture and land at their first step.
constexpr int kFollowingBullet = 71;
constexpr int kLandingBullet = 72;

// Who sends from where to where, and when, over and over.
constexpr struct {
    unsigned int frame;
    const char* player;
    unsigned int from;
    unsigned int to;
} kOrders[] = {{20, "north", 1, 2},  {24, "south", 4, 3},  {140, "north", 1, 3},
               {150, "south", 4, 2}, {260, "south", 4, 1}, {300, "north", 1, 4}};
constexpr unsigned int kOrderPeriod = 320;
// When a side leaves or enters one of its cities in person, over and over.
constexpr struct {
    unsigned int frame;
    const char* player;
    unsigned int city;
} kCityOrders[] = {{110, "north", 1}, {170, "north", 1}, {230, "south", 4}, {290, "south", 4}};
// When a general enters a city, or leaves the one it stands in, over and
// over: the north's tower general and store general take turns in its
// home, the south's mill general stands in its home, leaves it for the
// south's tower, which takes no general, and is turned away there.
constexpr struct {
    unsigned int frame;
    const char* player;
    const char* general;
    unsigned int city;
} kGeneralOrders[] = {{40, "north", "n-tower", 1}, {44, "south", "s-mill", 4},   {180, "north", "n-store", 1},
                      {186, "south", "s-mill", 5}, {240, "north", "n-store", 1}, {270, "south", "s-mill", 5}};
// When a side's general casts its skill through the side's orders, or the
// side its own by a relayed order (an empty general), over and over.
constexpr struct {
    unsigned int frame;
    const char* player;
    const char* general;
} kGeneralCasts[] = {{100, "south", "s-mill"},
                     {130, "north", "n-store"},
                     {160, "north", ""},
                     {215, "south", "s-mill"},
                     {290, "north", "n-tower"}};
// When each side casts its skill, over and over.
constexpr struct {
    unsigned int frame;
    const char* player;
} kCasts[] = {{60, "north"}, {90, "south"}, {200, "north"}, {250, "south"}};

// A general of `player` by its template, with the guard ability.
struct TwinGeneral {
    const char* id;
    int templateId;
    int skillId;
};

void addPlayer(const char* id, int team, double attack, double defence, int skill,
               std::initializer_list<TwinGeneral> generals)
{
    pb::BattlePlayerDef info;
    for (const TwinGeneral& general : generals) {
        pb::BattlePlayerGeneralDef* def = info.add_wargenerals();
        def->set_generalid(general.id);
        def->set_templateid(general.templateId);
        def->set_skillid(general.skillId);
        def->set_generalname(general.id);
        def->set_resource(general.id);
        def->add_innateabilityids(kGuardAbility);
    }
    info.set_skillid(skill);
    info.set_charid(id);
    info.set_team(team);
    info.set_level(3);
    info.mutable_property()->set_conscribe(45);
    info.mutable_property()->set_walkspeed(110);
    info.mutable_property()->set_attack(attack);
    info.mutable_property()->set_defence(defence);
    info.mutable_property()->set_hit(40);
    info.mutable_property()->set_evade(25);
    info.mutable_property()->set_crit(30);
    CBattlePlayer* player = CBattleDataManager::sharedBattleDataManager()->addBattlePlayer(info);
    CSyncManager::sharedSyncManager()->registerProcessor(player);
}

std::string openBlocks()
{
    std::string text;
    for (int cell = 0; cell < 120 * 72; ++cell) {
        text += cell == 0 ? "0" : ",0";
    }
    return text;
}

}  // namespace

void TwinBattle::addTowers()
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    const struct {
        unsigned int templateId;
        int bullet;
        bool neutralFire;
        const char* flight;
        bool follow;
        int attackTarget;
        int harmRadius;
        int fireInterval;
    } towers[] = {{kTowerTemplate, kFollowingBullet, false, "arrow", true, 8, 25, 900},
                  {kNeutralTowerTemplate, kLandingBullet, true, "", false, 12, 40, 1300}};
    for (const auto& tower : towers) {
        pb::CityDef city;
        city.set_cityid(static_cast<int>(tower.templateId));
        city.set_citytype(pb::CityDef::tower_single_attack);
        city.set_maxsoldiers(40);
        city.set_defsoldiers(15);
        city.set_bulletid(tower.bullet);
        city.set_attackradius(160);
        city.set_attacktargetforce(tower.attackTarget);
        city.set_fireinterval(tower.fireInterval);
        city.set_fireoffsety(30);
        city.set_isneutralstatefire(tower.neutralFire);
        city.mutable_battleproperty()->set_attack(60);
        registry->addCityDefInfo(city);
        pb::BulletDef bullet;
        bullet.set_bulletid(tower.bullet);
        bullet.set_flyresource(tower.flight);
        bullet.set_flyspeed(13);
        bullet.set_isfollow(tower.follow);
        bullet.set_attacktarget(tower.attackTarget);
        bullet.set_harmradius(tower.harmRadius);
        bullet.set_harm(2);
        bullet.set_towerharmmultiply(3);
        bullet.set_attachstateid(kSlowState);
        bullet.set_flyparam1(0.4);
        bullet.set_flyparam2(-35);
        bullet.set_neutralcityharmrate(7);
        registry->addBulletDefInfo(bullet);
    }
}

void TwinBattle::start(const std::string& localPlayer)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    tables.fill();
    BattleTemplates::install(&tables);
    BattleAchievementModel::install(&achievements);
    BattleOrders::install(&orders);
    pb::CityDef city;
    city.set_cityid(kCityTemplate);
    city.set_citytype(pb::CityDef::common_ultra_large);
    city.set_maxsoldiers(100);
    city.set_defsoldiers(5);
    city.set_iscanconscribe(true);
    city.set_iscanentergeneral(true);
    city.mutable_battleproperty()->set_conscribe(12);
    city.mutable_battleproperty()->set_attack(35);
    city.mutable_battleproperty()->set_defence(15);
    registry->addCityDefInfo(city);
    addTowers();
    addPlayer("north", 1, 130, 20, kNorthSkill,
              {{"n-tower", kTowerGeneral, kControlSkill}, {"n-store", kStoreGeneral, kStealSkill}});
    addPlayer("south", 2, 110, 35, kSouthAnger, {{"s-mill", kMillGeneral, kCloneSkill}});
    registry->setSelfCharId(localPlayer.c_str());

    pb::MapDef mapDef;
    mapDef.set_mapwidth(1200);
    mapDef.set_mapheight(720);
    mapDef.set_mapblockdata(openBlocks());
    map = CMapLayer::create(kModeRelayed, mapDef);
    map->retain();
    map->setServerRun(true);
    CArmyManager::sharedArmyManager()->init();
    unsigned int id = 1;
    for (const auto& spot : kCities) {
        CCity* made = CCity::create(map, id++, spot.templateId);
        made->init(spot.x, spot.y);
        map->addCity(made);
        made->addToWorld();
    }
    map->getCity(1)->playerEnter(registry->getBattlePlayer("north"), 0);
    map->getCity(4)->playerEnter(registry->getBattlePlayer("south"), 0);
    map->getCity(5)->playerEnter(registry->getBattlePlayer("south"), 0);
    map->getCity(1)->setMasterCity(true);
    map->getCity(4)->setMasterCity(true);
    // The map hears the sides' city orders.
    map->initialize(pb::MapDef());
    for (unsigned int id : {1u, 4u}) {
        auto* skill = new CSkill();
        skill->init(tables.getSkill(kCitySkill));
        map->getCity(id)->addSkill(skill);
    }
}

namespace {

// A side's city order, dispatched as the relay delivers it.
void cityOrder(const char* player, const char* general, unsigned int city, bool skill)
{
    auto* message = new CCityOptMsg();
    message->charId = player;
    message->generalId = general;
    message->mapCityId = city;
    message->isSkill = skill;
    CSyncManager::sharedSyncManager()->dispatchMessage(message);
}

}  // namespace

void TwinBattle::sendOrders(unsigned int frame)
{
    const unsigned int at = frame % kOrderPeriod;
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    for (const auto& order : kOrders) {
        if (at == order.frame) {
            // The own side's orders are measured as they arrive, before they act.
            if (order.player == registry->getSelfCharId()) {
                pb::SoldierOpt measured;
                measured.set_charid(order.player);
                measured.add_frommapcityids(static_cast<int>(order.from));
                measured.set_tomapcityid(static_cast<int>(order.to));
                BattleAchievement::getInstance()->checkSendtropsEvent(measured);
            }
            auto* message = new CSoldierOptMsg();
            message->charId = order.player;
            message->fromMapCityId = order.from;
            message->toMapCityId = order.to;
            CSyncManager::sharedSyncManager()->dispatchMessage(message);
        }
    }
    for (const auto& move : kCityOrders) {
        if (at == move.frame) {
            cityOrder(move.player, "", move.city, false);
        }
    }
    for (const auto& move : kGeneralOrders) {
        if (at == move.frame) {
            cityOrder(move.player, move.general, move.city, false);
        }
    }
    for (const auto& cast : kGeneralCasts) {
        if (at == cast.frame) {
            CBattlePlayer* player = registry->getBattlePlayer(cast.player);
            player->luaSetMoraleValue(30);
            if (CBattleGeneral* general = player->luaGetGeneralById(cast.general)) {
                general->triggerSkill();
            } else {
                cityOrder(cast.player, "", 0, true);
            }
        }
    }
    for (const auto& cast : kCasts) {
        if (at == cast.frame) {
            CBattlePlayer* player = registry->getBattlePlayer(cast.player);
            player->luaSetMoraleValue(20);
            player->triggerSkill();
        }
    }
}

void TwinBattle::step(unsigned int frame, double dt)
{
    sendOrders(frame);
    map->managerSyncUpdate(dt);
    BattleAchievement::getInstance()->checkFrameEvent();
    projectileSteps += static_cast<unsigned int>(CBulletManager::shareBulletManager()->getBullets()->size());
}

void TwinBattle::writeState(CStateWriter& writer) const
{
    map->writeState(writer);
}

void TwinBattle::finish()
{
    // The game's own tear-down of the logic, so that a state it leaves to the next battle shows here too.
    BattleLogicEnd::stop(map);
    map->release();
    map = nullptr;
    BattleLogicEnd::forget();
    BattleOrders::install(nullptr);
    BattleAchievementModel::install(nullptr);
    BattleTemplates::install(nullptr);
}
