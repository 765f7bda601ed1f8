#pragma once

// A small battle played headless: a 1200 x 720 map, two players and three
// common cities in a row (map-data x 100, 500, 900), the logic clock, the
// army manager and the battle constants. Steps run whole logic steps, one
// server tick's worth at a time.
#include "OpenBattle.h"
#include "battle/BattleDataManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/ArmyManager.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>

class CityFixture : public testing::Test {
protected:
    static constexpr int kCityTemplate = 301;
    // The map's walls: none; a wall that parts city 3 from the others
    // (column 80); or one between cities 1 and 2 that paths go round above
    // (column 40, open only in the top 20 rows).
    enum Walls { kOpen, kSplit, kDetour };

    void SetUp() override { start(2, kOpen); }
    void TearDown() override { finish(); }

    void start(int battleMode, Walls walls)
    {
        open_battle::setSureHitConstants(def);
        def.Conf_City1_FixTime = 5000;
        registry()->setBattleDef(&def);
        // Both random sources start afresh, as at every battle's start.
        registry()->setRandomSeed(7, 11);
        pb::CityDef city;
        city.set_cityid(kCityTemplate);
        city.set_citytype(pb::CityDef::common_ultra_large);
        city.set_maxsoldiers(100);
        city.set_defsoldiers(5);
        city.set_iscanconscribe(true);
        city.mutable_battleproperty()->set_conscribe(10);
        city.mutable_battleproperty()->set_attack(100);
        editCityTemplate(city);
        registry()->addCityDefInfo(city);
        registry()->setBattleMode(battleMode);
        red = player("red", 1);
        blue = player("blue", 2);
        registry()->setSelfCharId("red");

        pb::MapDef mapDef;
        mapDef.set_mapwidth(1200);
        mapDef.set_mapheight(720);
        mapDef.set_mapblockdata(blocks(walls));
        mapDef.set_style(style);
        map = CMapLayer::create(battleMode, mapDef);
        map->retain();
        clock()->init(map);
        CArmyManager::sharedArmyManager()->init();
        for (unsigned int id = 1; id <= 3; ++id) {
            CCity* city = CCity::create(map, id, kCityTemplate);
            city->init(100.0 + 400 * (id - 1), 300);
            map->addCity(city);
            city->addToWorld();
        }
    }

    // What a fixture changes of the cities' template and of the players
    // before they are made.
    virtual void editCityTemplate(pb::CityDef&) {}
    virtual void editPlayer(pb::BattlePlayerDef&) const {}

    void finish()
    {
        CArmyManager::sharedArmyManager()->clear();
        clock()->clear();
        map->finish();
        map->release();
        vela::VLPoolManager::sharedPoolManager()->pop();
        registry()->clearBattlePlayer();
        registry()->setBattleDef(nullptr);
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (clock()->getLogicElapseTime() + clock()->getLogicElapsed() > clock()->getServerTime()) {
                clock()->onServerTick();
            }
            clock()->onFrame(clock()->getLogicElapsed());
            vela::VLPoolManager::sharedPoolManager()->pop();
        }
    }

    // An order of `who` from one city to another, delivered at the next step.
    void order(const char* who, unsigned int from, unsigned int to, bool script = false)
    {
        auto* message = new CSoldierOptMsg();
        message->charId = who;
        message->fromMapCityId = from;
        message->toMapCityId = to;
        message->isScriptOrder = script;
        clock()->dispatchMessage(message);
    }

    CCity* city(unsigned int id) const { return map->getCity(id); }
    unsigned int armies() const { return CArmyManager::sharedArmyManager()->getArmys()->size(); }
    unsigned int soldiersOnMap() const { return map->getSoldiers()->size(); }

    static CBattleDataManager* registry() { return CBattleDataManager::sharedBattleDataManager(); }
    static CSyncManager* clock() { return CSyncManager::sharedSyncManager(); }

    BattleDef def;
    CMapLayer* map = nullptr;
    CBattlePlayer* red = nullptr;
    CBattlePlayer* blue = nullptr;
    // The players' attack; their units deal no harm without one.
    double attack = 0;
    // The players' level.
    int level = 1;
    // The war generals each player brings, "<player>-g0" on.
    int warGenerals = 0;
    // The map's art style.
    int style = 0;

private:
    CBattlePlayer* player(const char* id, int team) const
    {
        pb::BattlePlayerDef info;
        info.set_charid(id);
        info.set_team(team);
        info.set_level(level);
        info.mutable_property()->set_conscribe(50);
        info.mutable_property()->set_walkspeed(100);
        info.mutable_property()->set_attack(attack);
        for (int i = 0; i < warGenerals; ++i) {
            info.add_wargenerals()->set_generalid(std::string(id) + "-g" + std::to_string(i));
        }
        editPlayer(info);
        return registry()->addBattlePlayer(info);
    }

    // Column by column from the top row.
    static std::string blocks(Walls walls)
    {
        std::string text;
        for (int column = 0; column < 120; ++column) {
            for (int row = 0; row < 72; ++row) {
                text += text.empty() ? "" : ",";
                const bool wall = (walls == kSplit && column == 80) || (walls == kDetour && column == 40 && row >= 20);
                text += wall ? "1" : "0";
            }
        }
        return text;
    }
};
