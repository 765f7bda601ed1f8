#pragma once

// A battle root for the controller's tests, built from a set-up on the
// battle's real logic: a map of four cities in a row, the set-up's first
// player in the first, its second in the last, two neutral ones between,
// and a neutral tower beside the road that fires at everyone passing, on
// the logic clock. Each side takes a general into battle (NetTestTables),
// which its relayed city orders station in a city, making it a tower too,
// and whose skill they cast: it thins and slows the enemy's units. A log
// processor notes the frame at which each relayed order and leave reaches
// the logic, and a side's soldiers, cities and death make its report. Main
// thread only.
#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "battle/city/City.h"
#include "battle/city/CityDataDef.h"
#include "battle/include/BattleDef.h"
#include "battle/map/MapLayer.h"
#include "battle/net/BattleWar.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/ArmyManager.h"
#include "cocoa/VLObject.h"
#include "pb/battle.pb.h"
#include "pb/general.pb.h"
#include "pb/skill.pb.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {

// The relay tests' battles end at this logic frame: about 600 ticks.
constexpr unsigned int kRelayEndFrame = 4300;

// A set-up of battle 7 in the mode: "north" of team 1 against "south" of
// team 2, both of level 3 with combat values of 30, on map 1.
inline pb::msg_BattleLoadingStartBro netTestSetup(pb::BattleMode mode)
{
    pb::msg_BattleLoadingStartBro setup;
    setup.set_battleid(7);
    setup.set_battlemode(mode);
    setup.set_highrandomseed(0x1234);
    setup.set_lowrandomseed(0x9876);
    setup.set_mapid(1);
    int team = 0;
    for (const char* id : {"north", "south"}) {
        pb::BattlePlayerDef* player = setup.add_players();
        player->set_charid(id);
        player->set_charname(id);
        player->set_level(3);
        player->set_sex(1);
        player->set_vip(0);
        player->set_team(++team);
        player->set_warsoldiertemplateid(0);
        pb::BaseBattlePropertyDef* property = player->mutable_property();
        for (auto set : {&pb::BaseBattlePropertyDef::set_attack, &pb::BaseBattlePropertyDef::set_defence,
                         &pb::BaseBattlePropertyDef::set_crit, &pb::BaseBattlePropertyDef::set_anticrit,
                         &pb::BaseBattlePropertyDef::set_hit, &pb::BaseBattlePropertyDef::set_evade}) {
            (property->*set)(30);
        }
        property->set_conscribe(45);
        property->set_walkspeed(110);
    }
    return setup;
}

// A relayed order or leave as it reached the logic.
struct ReachedOrder {
    unsigned int frame;
    std::string charId;
    unsigned int from;  // 0 for a leave
    unsigned int to;
    bool operator==(const ReachedOrder& other) const
    {
        return frame == other.frame && charId == other.charId && from == other.from && to == other.to;
    }
    friend std::ostream& operator<<(std::ostream& out, const ReachedOrder& order)
    {
        return out << order.charId << " " << order.from << ">" << order.to << " at " << order.frame;
    }
};

class OrderLog : public CSyncProcessor {
public:
    OrderLog()
    {
        addListenMessage(kLogicMsgSendTroops);
        addListenMessage(kLogicMsgPlayerLeave);
        addListenMessage(kLogicMsgCityOrder);
    }
    void handleMessage(CBaseMessage* message) override
    {
        const unsigned int frame = CSyncManager::sharedSyncManager()->getFrameCount();
        if (auto* troops = dynamic_cast<CSoldierOptMsg*>(message)) {
            reached.push_back({frame, troops->charId, troops->fromMapCityId, troops->toMapCityId});
        } else if (auto* leave = dynamic_cast<CPlayerLeaveMsg*>(message)) {
            reached.push_back({frame, leave->charId, 0, 0});
        } else if (auto* city = dynamic_cast<CCityOptMsg*>(message)) {
            reached.push_back({frame, city->charId, city->mapCityId, city->mapCityId});
        }
    }
    std::vector<ReachedOrder> reached;
};

// The tables the relay world's sides read: one general of the tower kind,
// whose skill takes soldiers from up to two enemy units and slows them, and
// the local player's saved send rate. Every client of a battle installs it.
class NetTestTables : public BattleTemplates {
public:
    static constexpr int kGeneral = 9150;
    static constexpr int kGeneralCity = 9151;
    static constexpr int kSkill = 9160;
    static constexpr int kSlowState = 9170;
    static constexpr int kBullet = 9180;
    // The general's id, as a side given it by template gets it.
    static std::string generalId() { return std::to_string(kGeneral); }

    NetTestTables()
    {
        general.set_templateid(kGeneral);
        general.set_type(1);
        general.set_cityid(kGeneralCity);
        general.set_skillid(kSkill);
        skill.set_skillid(kSkill);
        skill.set_target("0, ,1 8 1 2");
        skill.set_triggerpoint("click");
        skill.set_triggercond("rate 80");
        skill.set_triggeract("decrease_soldier 3;astate 9170 0");
        skill.set_cooldown(2000);
        slow.set_skillstateid(kSlowState);
        slow.set_duration(2500);
        slow.set_iscanoverlap(true);
        slow.set_triggerpoint("immediately");
        slow.set_target("2");
        slow.set_triggeract("attach_walkspeed 0 -30");
    }
    const pb::SkillDef* getSkill(int id) const override { return id == kSkill ? &skill : nullptr; }
    const pb::SkillStateDef* getSkillState(int id) const override { return id == kSlowState ? &slow : nullptr; }
    const pb::GeneralTemplateDef2* getGeneralTemplate(int id) const override
    {
        return id == kGeneral ? &general : nullptr;
    }
    int savedSendtroopsRate() const override { return rate; }
    int enterCityCooldown() const override { return 5; }

    int rate = 50;

private:
    pb::GeneralTemplateDef2 general;
    pb::SkillDef skill;
    pb::SkillStateDef slow;
};

class NetTestWorld : public BattleWar {
public:
    static constexpr unsigned int kCityTemplate = 9101;
    static constexpr unsigned int kTowerTemplate = 9102;
    // The map's cities, the tower last.
    static constexpr unsigned int kCities = 4;
    static constexpr unsigned int kTower = 5;

    static NetTestWorld* create()
    {
        auto* world = new NetTestWorld();
        world->autorelease();
        return world;
    }
    ~NetTestWorld() override { finishWar(); }

    // Added to the set-up's seed: a client whose battle must differ.
    static int& seedOffset()
    {
        static int offset = 0;
        return offset;
    }
    // The last world made, while it runs.
    static NetTestWorld*& current()
    {
        static NetTestWorld* world = nullptr;
        return world;
    }

    bool initWar(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& given) override
    {
        if (setup.players_size() < 2) {
            return false;
        }
        givenMap = given;
        mode = setup.battlemode();
        clientMode = setup.clientmode();
        playerList.assign(setup.players().begin(), setup.players().end());
        seeds = {setup.highrandomseed(), setup.lowrandomseed()};
        setConstants();
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        registry->setBattleDef(&constants);
        registry->setRandomSeed(setup.highrandomseed() + static_cast<unsigned int>(seedOffset()),
                                setup.lowrandomseed());
        pb::CityDef city;
        city.set_cityid(kCityTemplate);
        city.set_citytype(pb::CityDef::common_ultra_large);
        city.set_maxsoldiers(100);
        city.set_defsoldiers(5);
        city.set_iscanconscribe(true);
        city.mutable_battleproperty()->set_conscribe(12);
        city.mutable_battleproperty()->set_attack(35);
        city.mutable_battleproperty()->set_defence(15);
        city.set_iscanentergeneral(true);
        registry->addCityDefInfo(city);
        addTowerRows();
        pb::MapDef mapDef;
        mapDef.set_mapwidth(1200);
        mapDef.set_mapheight(720);
        std::string blocks;
        for (int cell = 0; cell < 120 * 72; ++cell) {
            blocks += cell == 0 ? "0" : ",0";
        }
        mapDef.set_mapblockdata(blocks);
        map = CMapLayer::create(mode, mapDef);
        map->retain();
        map->setServerRun(mode == pb::MATCH_SPORTS && !clientMode);
        CSyncManager::sharedSyncManager()->init(map);
        CArmyManager::sharedArmyManager()->init();
        for (unsigned int id = 1; id <= kCities; ++id) {
            CCity* made = CCity::create(map, id, kCityTemplate);
            made->init(80.0 + 300 * (id - 1), id % 2 ? 300 : 380);
            map->addCity(made);
            made->addToWorld();
        }
        CCity* tower = CCity::create(map, kTower, kTowerTemplate);
        tower->init(530, 420);
        map->addCity(tower);
        tower->addToWorld();
        // The map hears the sides' city orders.
        map->initialize(pb::MapDef());
        log = new OrderLog();
        CSyncManager::sharedSyncManager()->registerProcessor(log);
        current() = this;
        return true;
    }

    void playerEnter(const pb::BattlePlayerDef& info) override
    {
        CBattlePlayer* player = CBattleDataManager::sharedBattleDataManager()->getBattlePlayer(info.charid().c_str());
        if (player == nullptr) {
            return;
        }
        CSyncManager::sharedSyncManager()->registerProcessor(player);
        map->getCity(info.team() == 1 ? 1 : kCities)->playerEnter(player, 0);
        player->luaAddWarGeneral(NetTestTables::kGeneral);
    }
    void startWar() override { started = true; }
    bool getIsStart() const override { return started; }
    int getBattleMode() const override { return mode; }
    bool getClientMode() const override { return clientMode; }

    void finishWar() override
    {
        if (map == nullptr) {
            return;
        }
        CArmyManager::sharedArmyManager()->clear();
        map->finish();
        CSyncManager::sharedSyncManager()->clear();
        map->release();
        map = nullptr;
        log->release();
        log = nullptr;
        CBattleDataManager::sharedBattleDataManager()->clearBattlePlayer();
        CBattleDataManager::sharedBattleDataManager()->setBattleDef(nullptr);
        started = false;
        if (current() == this) {
            current() = nullptr;
        }
    }

    const std::vector<ReachedOrder>& reached() const { return log->reached; }
    const std::vector<pb::BattlePlayerDef>& players() const { return playerList; }
    // The set-up's seed, high and low words.
    std::pair<unsigned int, unsigned int> seed() const { return seeds; }
    // The map record the controller gave (the world plays its own four cities).
    const pb::MapDef& mapGiven() const { return givenMap; }
    CMapLayer* getMap() const { return map; }

    // The result report of the battle as it stands: each side's soldiers
    // and cities held, whole, and its result.
    pb::msg_PlayerReportBattleResultReq report(int battleId, int battleTime) const
    {
        pb::msg_PlayerReportBattleResultReq made;
        made.set_battleid(battleId);
        made.set_battlemode(static_cast<pb::BattleMode>(mode));
        made.set_battletime(battleTime);
        // As the battle's end has it: once a side is out, the others win; before, nobody has.
        const std::vector<CBattlePlayer*> players = CBattleDataManager::sharedBattleDataManager()->getAllBattlePlayer();
        const bool decided =
            std::any_of(players.begin(), players.end(), [](const CBattlePlayer* p) { return p->isDeath(); });
        for (CBattlePlayer* player : players) {
            int soldiers = 0;
            int cities = 0;
            for (CCity* city : map->getCitys()) {
                if (city->getOwner() == player) {
                    ++cities;
                    soldiers += static_cast<int>(city->getCurSoldiers());
                }
            }
            pb::PlayerBattleResult* result = made.add_playerresults();
            result->set_charid(player->getCharId());
            result->set_charname(player->getInfo().charname());
            result->set_result(player->isDeath() ? pb::LOST : decided ? pb::WIN : pb::DRAW);
            result->set_level(player->getInfo().level());
            result->set_team(player->getInfo().team());
            result->set_sex(player->getInfo().sex());
            pb::PlayerBattleReport* counts = result->mutable_report();
            counts->set_reinforcesoldiercount(soldiers);
            counts->set_killsoldiercount(0);
            counts->set_defensedeathsoldiercount(0);
            counts->set_sendtroopscount(0);
            counts->set_owncitycount(cities);
        }
        return made;
    }

private:
    // The neutral tower, firing slowing arrows at every side's units, and
    // the tower the general makes of its city.
    static void addTowerRows()
    {
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        pb::CityDef tower;
        tower.set_cityid(kTowerTemplate);
        tower.set_citytype(pb::CityDef::tower_single_attack);
        tower.set_maxsoldiers(40);
        tower.set_defsoldiers(12);
        tower.set_bulletid(NetTestTables::kBullet);
        tower.set_attackradius(170);
        tower.set_attacktargetforce(12);
        tower.set_fireinterval(1200);
        tower.set_isneutralstatefire(true);
        tower.mutable_battleproperty()->set_attack(50);
        registry->addCityDefInfo(tower);
        pb::BulletDef bullet;
        bullet.set_bulletid(NetTestTables::kBullet);
        bullet.set_flyresource("arrow");
        bullet.set_flyspeed(12);
        bullet.set_isfollow(true);
        bullet.set_attacktarget(12);
        bullet.set_harmradius(30);
        bullet.set_harm(2);
        bullet.set_towerharmmultiply(3);
        bullet.set_attachstateid(NetTestTables::kSlowState);
        bullet.set_flyparam1(0.4);
        bullet.set_flyparam2(-35);
        bullet.set_neutralcityharmrate(7);
        registry->addBulletDefInfo(bullet);
        AttackGeneralCityDef general;
        general.CityId = NetTestTables::kGeneralCity;
        general.BulletId = NetTestTables::kBullet;
        general.AttackRadius = 150;
        general.FireIntervalTime = 1500;
        general.AttackTargetForce = 8;
        general.BulletHarm = 2;
        registry->addAttackGeneralCity(general);
    }

    void setConstants()
    {
        constants.Conf_AttackModulus = 1.25;
        constants.Conf_DefenseModulus = 2.5;
        constants.Conf_WalkSpeedModulus = 5;
        constants.Conf_WalkSpeedA = 10;
        constants.Conf_CalcLevelFuncParam = 10;
        constants.Conf_CalcLevelFuncParam2 = 1;
        constants.Conf_ConscribeA = 10;
        constants.Conf_ConscribeB = 10;
        constants.Conf_ConscribeC = 9;
        constants.Conf_ConscribeD = 1;
        constants.Conf_NeutralCityDefaultSoldiers = 18;
        constants.Conf_NeutralCityMaxSoldiers = 30;
        constants.Conf_NeutralCityConscribeInterval = 2;
        constants.Conf_NeutralCityConscribeSoldiers = 3;
        constants.Conf_NeutralCityBeAttackHarm = 3.5;
        constants.Conf_NeutralCityAttackHarmRate = 12;
        constants.Conf_SendtroopsA = 4;
        constants.Conf_InitMoraleValue = 10;
        constants.Conf_MoraleMaxValue = 100;
        constants.Conf_MoraleRecoverInterval = 1;
        constants.Conf_MoraleRecoverValue = 1;
        constants.Conf_TriggerSkillConsumeMoraleValue = 5;
        constants.Conf_SendtroopsInterval = 0.5f;
        constants.Conf_City1_FixTime = 3000;
    }

    BattleDef constants;
    std::vector<pb::BattlePlayerDef> playerList;
    std::pair<unsigned int, unsigned int> seeds;
    pb::MapDef givenMap;
    CMapLayer* map = nullptr;
    OrderLog* log = nullptr;
    int mode = 0;
    bool clientMode = false;
    bool started = false;
};

}  // namespace vela::test
