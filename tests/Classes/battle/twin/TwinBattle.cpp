#include "TwinBattle.h"

#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/soldier/ArmyManager.h"
#include "pb/battle.pb.h"

#include <string>

namespace {

constexpr unsigned int kCityTemplate = 9001;
constexpr int kModeRelayed = 2;

// Map data points of the cities: the two players' at the ends, the neutral
// ones between them, one off the straight road.
constexpr struct {
    double x;
    double y;
} kCities[] = {{80, 300}, {460, 220}, {700, 420}, {1000, 300}};

// Who sends from where to where, and when, over and over.
constexpr struct {
    unsigned int frame;
    const char* player;
    unsigned int from;
    unsigned int to;
} kOrders[] = {{20, "north", 1, 2},  {24, "south", 4, 3},  {140, "north", 1, 3},
               {150, "south", 4, 2}, {260, "south", 4, 1}, {300, "north", 1, 4}};
constexpr unsigned int kOrderPeriod = 320;

void addPlayer(const char* id, int team, double attack, double defence)
{
    pb::BattlePlayerDef info;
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
    CBattleDataManager::sharedBattleDataManager()->addBattlePlayer(info);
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

void TwinBattle::start()
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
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
    addPlayer("north", 1, 130, 20);
    addPlayer("south", 2, 110, 35);
    registry->setSelfCharId("north");

    pb::MapDef mapDef;
    mapDef.set_mapwidth(1200);
    mapDef.set_mapheight(720);
    mapDef.set_mapblockdata(openBlocks());
    map = CMapLayer::create(kModeRelayed, mapDef);
    map->retain();
    map->setServerRun(true);
    CArmyManager::sharedArmyManager()->init();
    for (unsigned int id = 1; id <= 4; ++id) {
        CCity* made = CCity::create(map, id, kCityTemplate);
        made->init(kCities[id - 1].x, kCities[id - 1].y);
        map->addCity(made);
        made->addToWorld();
    }
    map->getCity(1)->playerEnter(registry->getBattlePlayer("north"), 0);
    map->getCity(4)->playerEnter(registry->getBattlePlayer("south"), 0);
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
    map->managerSyncUpdate(dt);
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
}
