#pragma once

#include "battle/base/BaseGameUnit.h"
#include "pb/battle.pb.h"

#include <string>
#include <vector>

class CCity;

// One side of a battle, made by the battle data registry from the side's
// record and owned by it (one reference). This holds the record, the side's
// identity, its combat values (the record's properties), the cities it holds
// in order of taking and its send statistics; generals, morale and skills
// build on it. Main thread only.
class CBattlePlayer : public CBaseLogicUnit {
public:
    explicit CBattlePlayer(pb::BattlePlayerDef info);
    ~CBattlePlayer() override;

    const pb::BattlePlayerDef& getInfo() const { return info; }
    std::string getCharId() const { return info.charid(); }
    int getTeam() const { return info.team(); }
    int getLevel() const { return info.level(); }
    // The local player: the registry's own character id.
    bool isSelf() const;

    double getAttack() override { return info.property().attack(); }
    double getDefence() override { return info.property().defence(); }
    double getConscribe() override { return info.property().conscribe(); }
    double getWalkSpeed() override { return info.property().walkspeed(); }
    double getCrit() override { return info.property().crit(); }
    double getAntiCrit() override { return info.property().anticrit(); }
    double getHit() override { return info.property().hit(); }
    double getEvade() override { return info.property().evade(); }
    double getCritMultiples() const { return 0.0; }

    // Soldiers in one unit of this side's armies: conscribe / Conf_SendtroopsA,
    // truncated; 0 without the constants or with a zero divisor.
    int getArmySoldierCount();
    // The share of a city's soldiers one order sends, in percent (50 at first).
    int getCurrentSendtroopsRate() const { return sendtroopsRate; }
    void setCurrentSendtroopsRate(int rate) { sendtroopsRate = rate; }
    // Cities stop recruiting while the side is at its limit (none is set yet).
    bool IsMaxBattlePeopleCount() const { return false; }
    bool isCanConscribe() const { return true; }
    // The resource name of the side's soldier figures.
    std::string getWarSoldierResource() const;
    bool luaIsCastTriggerAngerSkill() const { return false; }

    // The cities the side holds, in order of taking (not retained: the map keeps them).
    const std::vector<CCity*>& getOccupyCitys() const { return occupiedCities; }
    void onOccupyCity(CCity* city);
    void onLostCity(CCity* city);
    // Told when a city of the side ends its repair; the generals' entry builds on it.
    void autoEnterCity(CCity*) {}

    void addReinforceSoldierCount(float count) { reinforcedSoldiers += count; }
    float getReinforceSoldierCount() const { return reinforcedSoldiers; }
    void addSendtropsCount() { ++sentWaves; }
    int getSendtropsCount() const { return sentWaves; }
    // Fight statistics: soldiers killed and lost, enemy units wiped out, hits evaded.
    void addKillSoldiersCount(float count) { killedSoldiers += count; }
    float getKillSoldiersCount() const { return killedSoldiers; }
    void addDeathSoldierCount(float count) { lostSoldiers += count; }
    float getDeathSoldierCount() const { return lostSoldiers; }
    int getKillArmyCount() const { return killedUnits; }
    void setKillArmyCount(int count) { killedUnits = count; }
    void addShanbiCount() { ++evadedHits; }
    int getShanbiCount() const { return evadedHits; }
    // Soldiers lost in the field: killed by this side's units, by its cities
    // and towers, and lost by this side, one per unit wiped out.
    void addOutSideSoldierKill(int count) { fieldKills += count; }
    int getOutSideSoldierKill() const { return fieldKills; }
    void addCityKillEnemy(int count) { cityKills += count; }
    int getCityKillEnemy() const { return cityKills; }
    void addOutSideSoldierDeath(int count) { fieldDeaths += count; }
    int getOutSideSoldierDeath() const { return fieldDeaths; }
    // One more morale for a unit of another side that died, up to the
    // battle's maximum.
    void soldierDeathIncMoraleValue();
    float getMoraleValue() const { return morale; }

    // Statistics and rate after the record's fields.
    void writeState(CStateWriter& writer) const override;

private:
    pb::BattlePlayerDef info;
    int sendtroopsRate = 50;
    std::vector<CCity*> occupiedCities;
    float reinforcedSoldiers = 0;
    int sentWaves = 0;
    float killedSoldiers = 0;
    float lostSoldiers = 0;
    int killedUnits = 0;
    int evadedHits = 0;
    int fieldKills = 0;
    int cityKills = 0;
    int fieldDeaths = 0;
    float morale = 0;
};
