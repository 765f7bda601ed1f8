#include "TwinBattle.h"

#include "battle/BattleDataManager.h"
#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "battle/soldier/ArmyManager.h"
#include "pb/battle.pb.h"

#include <string>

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
// When each side casts its skill, over and over.
constexpr struct {
    unsigned int frame;
    const char* player;
} kCasts[] = {{60, "north"}, {90, "south"}, {200, "north"}, {250, "south"}};
constexpr int kNorthSkill = 501;
constexpr int kSouthAnger = 601;
constexpr int kCitySkill = 801;
constexpr int kSlowState = 701;

void addPlayer(const char* id, int team, double attack, double defence, int skill)
{
    pb::BattlePlayerDef info;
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

template <typename T>
const T* find(const std::map<int, T>& rows, int id)
{
    auto it = rows.find(id);
    return it != rows.end() ? &it->second : nullptr;
}

}  // namespace

const pb::SkillDef* TwinTables::getSkill(int id) const
{
    return find(skills, id);
}

const pb::SkillStateDef* TwinTables::getSkillState(int id) const
{
    return find(states, id);
}

const AngerSkillRecord* TwinTables::getAngerSkill(int id) const
{
    return find(angers, id);
}

// The north's skill hits at most three enemy units anywhere, each with a
// chance, and slows them; the south's anger skill hits two units or
// cities at a time; a held city shrugs off part of a hit with a chance.
void TwinBattle::fillTables()
{
    pb::SkillDef& north = tables.skills[kNorthSkill];
    north.set_skillid(kNorthSkill);
    north.set_target("0, ,1 8 1 3");
    north.set_triggerpoint("click");
    north.set_triggercond("rate 70");
    north.set_triggeract("decrease_soldier 2 0 10;astate 701 0");
    north.set_cooldown(3000);
    pb::SkillStateDef& slow = tables.states[kSlowState];
    slow.set_skillstateid(kSlowState);
    slow.set_duration(2000);
    slow.set_iscanoverlap(true);
    slow.set_iscanremove(true);
    slow.set_triggerpoint("immediately");
    slow.set_target("2");
    slow.set_triggeract("attach_attack 0 -20;attach_walkspeed 0 -30");
    pb::SkillDef& city = tables.skills[kCitySkill];
    city.set_skillid(kCitySkill);
    city.set_secondtype(10000);
    city.set_castpoint("be_attack");
    city.set_triggerpoint("x");
    city.set_target("1");
    city.set_triggercond("rate 50");
    city.set_triggeract("resist_harm 1 1 20");
    city.set_cooldown(500);
    AngerSkillRecord& anger = tables.angers[kSouthAnger];
    anger.skillId = kSouthAnger;
    anger.coolDown = 4000;
    anger.duration = 3000;
    anger.execInterval = 1000;
    anger.targetType = 3;
    anger.targetForce = 8;
    anger.targetCount = 2;
    anger.cityExecAct = "decrease_soldier 3";
    anger.soldierExecCond = "rate 80";
    anger.soldierExecAct = "decrease_soldier 2;astate 701 -2";
}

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
    fillTables();
    BattleTemplates::install(&tables);
    BattleOrders::install(&orders);
    pb::CityDef city;
    city.set_cityid(kCityTemplate);
    city.set_citytype(pb::CityDef::common_ultra_large);
    city.set_maxsoldiers(100);
    city.set_defsoldiers(5);
    city.set_iscanconscribe(true);
    city.mutable_battleproperty()->set_conscribe(12);
    city.mutable_battleproperty()->set_attack(35);
    city.mutable_battleproperty()->set_defence(15);
    registry->addCityDefInfo(city);
    addTowers();
    addPlayer("north", 1, 130, 20, kNorthSkill);
    addPlayer("south", 2, 110, 35, kSouthAnger);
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

void TwinBattle::step(unsigned int frame, double dt)
{
    for (const auto& order : kOrders) {
        if (frame % kOrderPeriod == order.frame) {
            auto* message = new CSoldierOptMsg();
            message->charId = order.player;
            message->fromMapCityId = order.from;
            message->toMapCityId = order.to;
            CSyncManager::sharedSyncManager()->dispatchMessage(message);
        }
    }
    for (const auto& move : kCityOrders) {
        if (frame % kOrderPeriod == move.frame) {
            auto* message = new CCityOptMsg();
            message->charId = move.player;
            message->mapCityId = move.city;
            CSyncManager::sharedSyncManager()->dispatchMessage(message);
        }
    }
    for (const auto& cast : kCasts) {
        if (frame % kOrderPeriod == cast.frame) {
            CBattlePlayer* player = CBattleDataManager::sharedBattleDataManager()->getBattlePlayer(cast.player);
            player->luaSetMoraleValue(20);
            player->triggerSkill();
        }
    }
    map->managerSyncUpdate(dt);
    projectileSteps += static_cast<unsigned int>(CBulletManager::shareBulletManager()->getBullets()->size());
}

void TwinBattle::writeState(CStateWriter& writer) const
{
    map->writeState(writer);
}

void TwinBattle::finish()
{
    CArmyManager::sharedArmyManager()->clear();
    map->finish();
    map->release();
    map = nullptr;
    CBattleDataManager::sharedBattleDataManager()->clearBattlePlayer();
    BattleOrders::install(nullptr);
    BattleTemplates::install(nullptr);
}
