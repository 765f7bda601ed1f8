#pragma once

#include "OpenBattle.h"
#include "base_nodes/VLNode.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDef.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/view/BattleFigures.h"
#include "cocoa/VLAutoreleasePool.h"
#include "pb/battle.pb.h"
#include "pb/soldier.pb.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

// A small battle for the figures' tests: five cities on a 1200 x 720 map,
// held by the local player (team 1), two others (teams 2 and 3) and none,
// of two sizes and a tower, whose owners send armies at the start: the
// local player's take the weak neutral city in the middle, the others march
// on the local player. Its logic runs on the battle's clock, one step per
// display frame asked for; with a map layer given, the installed figures
// draw on it. Main thread only.
class FigureBattle {
public:
    // The local player's city and the weak neutral one.
    static constexpr unsigned int kOwnCity = 1;
    static constexpr unsigned int kNeutralCity = 4;

    // Shows `mapLayer` to the installed figures when not null; with
    // `missingPictures` every city names a picture that is not there and the
    // soldiers none.
    explicit FigureBattle(vela::VLNode* mapLayer, bool missingPictures = false);
    ~FigureBattle();
    FigureBattle(const FigureBattle&) = delete;
    FigureBattle& operator=(const FigureBattle&) = delete;

    // Display frames of 1/30 s on the logic clock; the state hash after each.
    std::vector<uint64_t> run(int frames);
    CCity* city(unsigned int mapCityId) const;
    CMapLayer* map() const { return world; }

private:
    class Tables : public BattleTemplates {
    public:
        Tables();
        const pb::SoldierTemplateDef* getSoldierTemplate(int id) const override;
        void setSoldierResource(const char* resource) { soldier.set_resource(resource); }

    private:
        pb::SoldierTemplateDef soldier;
    };

    Tables tables;
    LoopbackBattleOrders orders;
    BattleTemplates* installedTables = nullptr;
    BattleOrders* installedOrders = nullptr;
    BattleDef constants;
    CMapLayer* world = nullptr;
    vela::VLNode* mapLayer = nullptr;
};

namespace figure_battle {

constexpr int kSoldierTemplate = 7;

struct CitySpot {
    unsigned int templateId;
    double x;
    double y;
    const char* owner;  // null: none
};

// Templates 1 to 3: an ultra-large city, a large one in a small picture and a
// tower with a still picture.
constexpr CitySpot kSpots[] = {
    {1, 80, 300, "self"}, {2, 860, 120, "east"}, {1, 900, 420, "north"}, {2, 420, 260, nullptr}, {3, 520, 470, nullptr},
};

inline pb::CityDef cityTemplate(unsigned int id)
{
    pb::CityDef def;
    def.set_cityid(static_cast<int>(id));
    def.set_cityname("city");
    def.set_uioffset(0);
    def.set_maxsoldiers(60);
    def.set_maxattacknum(10);
    def.set_maxbeattacknum(10);
    def.set_iscanconscribe(true);
    def.mutable_battleproperty()->set_conscribe(10);
    def.mutable_battleproperty()->set_attack(100);
    if (id == 1) {
        def.set_citytype(pb::CityDef::common_ultra_large);
        def.set_resource("city_large");
        def.set_defsoldiers(30);
    } else if (id == 2) {
        def.set_citytype(pb::CityDef::common_large);
        def.set_resource("city_small");
        def.set_defsoldiers(20);
    } else {
        def.set_citytype(pb::CityDef::new_tower);
        def.set_resource("city_tower");
        def.set_defsoldiers(10);
        def.set_attackradius(120);
    }
    return def;
}

inline void setConstants(BattleDef& def)
{
    open_battle::setConstants(def);
    def.Conf_NeutralCityDefaultSoldiers = 2;
    def.Conf_NeutralCityBeAttackHarm = 1;
}

inline CBattlePlayer* addPlayer(const char* id, int team)
{
    pb::BattlePlayerDef info = open_battle::playerDef(id, team);
    info.set_charname(id);
    info.set_sex(1);
    info.set_warsoldiertemplateid(kSoldierTemplate);
    return CBattleDataManager::sharedBattleDataManager()->addBattlePlayer(info);
}

}  // namespace figure_battle

inline FigureBattle::Tables::Tables()
{
    soldier.set_resource("soldier_10001");
}

inline const pb::SoldierTemplateDef* FigureBattle::Tables::getSoldierTemplate(int id) const
{
    return id == figure_battle::kSoldierTemplate ? &soldier : nullptr;
}

inline FigureBattle::FigureBattle(vela::VLNode* layer, bool missingPictures) : mapLayer(layer)
{
    // The soldiers' run phases draw on the C library's sequence: every
    // battle here starts it alike, whatever ran before.
    std::srand(1);
    if (missingPictures) {
        tables.setSoldierResource("");
    }
    if (BattleTemplates::isInstalled()) {
        installedTables = &BattleTemplates::current();
        BattleTemplates::install(nullptr);
    }
    if (BattleOrders::isInstalled()) {
        installedOrders = &BattleOrders::current();
        BattleOrders::install(nullptr);
    }
    BattleTemplates::install(&tables);
    BattleOrders::install(&orders);
    if (BattleFigures* figures = BattleFigures::installed()) {
        figures->showOn(mapLayer);
    }
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    figure_battle::setConstants(constants);
    registry->setBattleDef(&constants);
    registry->setRandomSeed(7, 11);
    for (unsigned int id = 1; id <= 3; ++id) {
        pb::CityDef def = figure_battle::cityTemplate(id);
        if (missingPictures) {
            def.set_resource(def.resource() + "_missing");
        }
        registry->addCityDefInfo(def);
    }
    CBattlePlayer* self = figure_battle::addPlayer("self", 1);
    CBattlePlayer* east = figure_battle::addPlayer("east", 2);
    CBattlePlayer* north = figure_battle::addPlayer("north", 3);
    registry->setSelfCharId("self");

    pb::MapDef mapDef;
    mapDef.set_mapwidth(1200);
    mapDef.set_mapheight(720);
    mapDef.set_mapblockdata(open_battle::openBlocks());
    world = CMapLayer::create(2, mapDef);
    world->retain();
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    clock->init(world);
    CArmyManager::sharedArmyManager()->init();
    unsigned int mapCityId = 1;
    for (const figure_battle::CitySpot& spot : figure_battle::kSpots) {
        CCity* city = CCity::create(world, mapCityId++, spot.templateId);
        city->init(spot.x, spot.y);
        world->addCity(city);
        city->addToWorld();
        if (spot.owner != nullptr) {
            city->playerEnter(registry->getBattlePlayer(spot.owner), 0);
        }
    }
    clock->registerProcessor(self);
    clock->registerProcessor(east);
    clock->registerProcessor(north);
    CArmyManager* armies = CArmyManager::sharedArmyManager();
    armies->createArmy(self)->sendtroops(city(kOwnCity), city(kNeutralCity), 12, false);
    armies->createArmy(east)->sendtroops(city(2), city(kOwnCity), 10, false);
    armies->createArmy(north)->sendtroops(city(3), city(kOwnCity), 10, false);
}

inline FigureBattle::~FigureBattle()
{
    CArmyManager::sharedArmyManager()->clear();
    CSyncManager::sharedSyncManager()->clear();
    world->finish();
    world->release();
    vela::VLPoolManager::sharedPoolManager()->pop();
    CBattleDataManager::sharedBattleDataManager()->clearBattlePlayer();
    CBattleDataManager::sharedBattleDataManager()->setBattleDef(nullptr);
    if (BattleFigures* figures = BattleFigures::installed()) {
        figures->showOn(nullptr);
    }
    BattleOrders::install(nullptr);
    BattleTemplates::install(nullptr);
    BattleOrders::install(installedOrders);
    BattleTemplates::install(installedTables);
}

inline std::vector<uint64_t> FigureBattle::run(int frames)
{
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    std::vector<uint64_t> hashes;
    for (int i = 0; i < frames; ++i) {
        if (clock->getLogicElapseTime() + clock->getLogicElapsed() > clock->getServerTime()) {
            clock->onServerTick();
        }
        clock->onFrame(1.0 / 30);
        hashes.push_back(clock->stateHash());
    }
    return hashes;
}

inline CCity* FigureBattle::city(unsigned int mapCityId) const
{
    return world->getCity(mapCityId);
}
