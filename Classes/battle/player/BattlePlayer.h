#pragma once

#include "battle/base/BaseGameUnit.h"
#include "battle/player/SideSkill.h"
#include "pb/battle.pb.h"

#include <string>
#include <vector>

class AngerSkill;
class CCityOptMsg;
class CBattleGeneral;
class CCity;
class CSkill;
struct SynthesizeGeneralCityDef;

// One side of a battle, made by the battle data registry from the side's
// record and owned by it. It holds the record and the side's battle
// properties (raised by its own and its generals' innate abilities), its
// generals in war order, the cities it holds in order of taking, its morale
// (spent to cast skills, regained over time and with enemy deaths), its one
// skill (plain or anger), its send-troops rate (50 at first: the local
// side's saved rate arrives as an order, so every client agrees) and its
// statistics. The logic clock advances it; it advances its generals. It
// hears the player orders (rate) and the city orders (casts) of its
// character. Main thread, logic steps only.
class CBattlePlayer : public CBaseLogicUnit {
public:
    explicit CBattlePlayer(pb::BattlePlayerDef info);
    ~CBattlePlayer() override;

    const pb::BattlePlayerDef& getInfo() const { return info; }
    std::string getCharId() const { return info.charid(); }
    int getTeam() const { return info.team(); }
    int getLevel() const { return info.level(); }
    int getSex() const { return info.sex(); }
    int getCharacterQuality() const { return characterQuality; }
    // The local player: the registry's own character id.
    bool isSelf() const;
    // On the local player's team (the local player too).
    bool isSelfTeam() const;
    // A side whose soldier counts the script's switch hides as the enemy's:
    // any but the local player's team, no holder included.
    static bool isEnemyOfSelf(const CBattlePlayer* side) { return side == nullptr || !side->isSelfTeam(); }
    bool isDeath() const { return dead; }

    double getAttack() override { return baseProperties[0] + attachments[0]; }
    double getDefence() override { return baseProperties[1] + attachments[1]; }
    double getConscribe() override { return baseProperties[2] + attachments[2]; }
    double getWalkSpeed() override { return baseProperties[3] + attachments[3]; }
    double getCrit() override { return baseProperties[4] + attachments[4]; }
    double getAntiCrit() override { return baseProperties[5] + attachments[5]; }
    double getHit() override { return baseProperties[6] + attachments[6]; }
    double getEvade() override { return baseProperties[7] + attachments[7]; }
    static double getCritMultiples() { return 200.0; }

    // Soldiers in one unit of this side's armies: conscribe / Conf_SendtroopsA,
    // truncated; 0 without the constants or with a zero divisor.
    int getArmySoldierCount();
    int getCurrentSendtroopsRate() const { return sendtroopsRate; }
    // The local side sends its saved rate as a player order.
    void sendSavedSendtroopsRate();
    bool IsMaxBattlePeopleCount() const { return false; }
    bool isCanConscribe() const { return true; }
    std::string getWarSoldierResource() const { return warSoldierResource; }

    // Cities.
    const std::vector<CCity*>& getOccupyCitys() const { return occupiedCities; }
    // The synthesize rows of the cities it holds that have one, in the
    // cities' order: its units read them for every combat value and step,
    // so they are kept, and worked out again after any change of a city's
    // holder or row (noteSynthesizeChange).
    const std::vector<const SynthesizeGeneralCityDef*>& getSynthesizeRows();
    // A city took or lost its synthesize row, or a side a city.
    static void noteSynthesizeChange();
    void onOccupyCity(CCity* city);
    void onLostCity(CCity* city);
    bool isHasCitys() const { return !occupiedCities.empty(); }
    // Marks the side dead: its home city stops being one and it lets go of
    // its cities, which keep their owner until taken.
    void death();
    void setEnterCity(CCity* city);
    CCity* getEnterCity() const { return enteredCity; }
    double getEnterCityCooldown() const;
    void clearEnterCityCooldown() { cooldownElapsed = cooldownSeconds; }
    // The local side (or a general of it) enters the city by an order.
    void autoEnterCity(CCity* city);

    // Morale.
    double getMoraleValue() const { return morale; }
    void updateMoraleValue();
    void soldierDeathIncMoraleValue();
    void triggerSkillConsumeMoraleValue();

    // Generals.
    const std::vector<CBattleGeneral*>& getWarGenerals() const { return warGenerals; }

    // The cast of the side's own skill.
    CSkill* getSkill() const { return cast.getSkill(); }
    AngerSkill* getAngerSkill() const { return cast.getAngerSkill(); }
    unsigned int getSkillId() const { return cast.getSkillId(); }
    int getSkillTargetType() const { return cast.getTargetType(); }
    int getSkillTargetForce() const { return cast.getTargetForce(); }
    float getSkillCooldownProgress() const { return cast.getCooldownProgress(); }
    bool isCanTriggerSkill() const;
    void triggerSkill();
    void onTriggerSkill();
    // Runs the delayed skill, which the star conditions count.
    void onDelayExecSkill();
    bool isDelaySkillPending() const { return cast.isPending(); }

    void syncUpdate(double step) override;
    void handleMessage(CBaseMessage* message) override;
    void writeState(CStateWriter& writer) const override;

    // Statistics.
    float getReinforceSoldierCount() const { return reinforcedSoldiers; }
    void setReinforceSoldierCount(float count) { reinforcedSoldiers = count; }
    void addReinforceSoldierCount(float count) { reinforcedSoldiers += count; }
    float getKillSoldierCount() const { return killedSoldiers; }
    void setKillSoldierCount(float count) { killedSoldiers = count; }
    void addKillSoldiersCount(float count) { killedSoldiers += count; }
    unsigned int getKillArmyCount() const { return killedArmies; }
    void setKillArmyCount(unsigned int count) { killedArmies = count; }
    unsigned int getDefenseDeathSoldierCount() const { return lostSoldiers; }
    void setDefenseDeathSoldierCount(unsigned int count) { lostSoldiers = count; }
    void addDeathSoldierCount(float count);
    unsigned int getSendtroopsCount() const { return sentWaves; }
    void setSendtroopsCount(unsigned int count) { sentWaves = count; }
    void addSendtropsCount() { ++sentWaves; }
    unsigned int getOccupyCityCount() const { return occupyCityCount; }
    void setOccupyCityCount(unsigned int count) { occupyCityCount = count; }
    unsigned int getPveStarCount() const { return pveStars; }
    void setPveStarCount(unsigned int count) { pveStars = count; }
    unsigned int getDropExpIcoCount() const { return dropExpIcons; }
    void setDropExpIcoCount(unsigned int count) { dropExpIcons = count; }
    unsigned int getDropPrestigeIcoCount() const { return dropPrestigeIcons; }
    void setDropPrestigeIcoCount(unsigned int count) { dropPrestigeIcons = count; }
    void addShanbiCount() { ++evadedHits; }
    unsigned int getShanbiCount() const { return evadedHits; }
    // The mystery awards the side's units picked up in cities, in order.
    void pushMysteryAward(int awardId) { mysteryAwards.push_back(awardId); }
    const std::vector<int>& getMysteryAwards() const { return mysteryAwards; }
    // Soldiers lost in the field: killed by this side's units, by its cities
    // and towers, and lost by this side, one per unit wiped out.
    // The own side's field kills, city kills and field deaths also go to
    // the battle's achievements.
    void addOutSideSoldierKill(int count);
    int getOutSideSoldierKill() const { return fieldKills; }
    void addCityKillEnemy(int count);
    int getCityKillEnemy() const { return cityKills; }
    void addOutSideSoldierDeath(int count);
    int getOutSideSoldierDeath() const { return fieldDeaths; }

    // What the battle scripts read and change.
    const char* luaGetCharId() const { return info.charid().c_str(); }
    const char* luaGetCharName() const { return info.charname().c_str(); }
    const char* luaGetAvatarPath() const;
    int luaGetTeam() const { return info.team(); }
    unsigned int luaGetGeneralCount() const { return static_cast<unsigned int>(warGenerals.size()); }
    // Null past the count.
    CBattleGeneral* luaGetGeneralByIndex(unsigned int index) const;
    CBattleGeneral* luaGetGeneralByTemplateId(unsigned int templateId) const;
    CBattleGeneral* luaGetGeneralById(const char* generalId) const;
    unsigned int luaGetCityCount() const { return static_cast<unsigned int>(occupiedCities.size()); }
    // Null past the count.
    CCity* luaGetCityByIndex(unsigned int index) const;
    unsigned int luaGetWalkSoldierCount() const;
    void luaSetMoraleValue(int value) { morale = value; }
    unsigned int luaGetMoraleValue() const;
    void luaRemoveWarGeneral(int templateId);
    void luaAddWarGeneral(int templateId);
    // The eight property attachments (attack .. evade) and the six rate
    // attachments (crit, anti-crit, hit, evade, harm, recover): replaced.
    void luaSetAttach(unsigned int property, double value);
    void luaSetAttachRate(unsigned int rate, double value);
    bool luaIsCanTriggerAngerSkill() const { return false; }
    bool luaIsCastTriggerAngerSkill() const { return false; }
    unsigned int luaGetCastAngerSkillCount() const { return 0; }
    int luaGetKillSoldiers() const { return static_cast<int>(killedSoldiers); }
    unsigned int luaGetKillArmys() const { return killedArmies; }
    // The gold of the battle, per army killed: by the need level of the
    // battle's PVE map (0 without one) and the global info's gold rate.
    int luaGetAwardGolds(int needLevel) const;

private:
    void addGeneral(const pb::BattlePlayerGeneralDef& def);
    void applyInnateAbilities(const google::protobuf::RepeatedField<int32_t>& ids);
    void onCityOrder(const CCityOptMsg& order);

    pb::BattlePlayerDef info;
    std::vector<CCity*> occupiedCities;
    std::vector<const SynthesizeGeneralCityDef*> synthesizeRows;
    unsigned long long synthesizeRowsOf = 0;  // the change they were worked out after
    std::vector<CBattleGeneral*> warGenerals;
    bool dead = false;
    float reinforcedSoldiers = 0;
    float killedSoldiers = 0;
    unsigned int killedArmies = 0;
    unsigned int lostSoldiers = 0;
    unsigned int sentWaves = 0;
    unsigned int occupyCityCount = 0;
    unsigned int pveStars = 0;
    unsigned int dropExpIcons = 0;
    unsigned int dropPrestigeIcons = 0;
    unsigned int evadedHits = 0;
    std::vector<int> mysteryAwards;
    int fieldKills = 0;
    int cityKills = 0;
    int fieldDeaths = 0;
    std::string warSoldierResource;
    double baseProperties[8] = {};
    double attachments[8] = {};
    double rateAttachments[6] = {};
    CCity* enteredCity = nullptr;
    double morale = 0;
    double moraleAccumulator = 0;
    SideSkill cast;
    int characterQuality = 1;
    int sendtroopsRate = 50;
    double cooldownSeconds;
    double cooldownElapsed;
};
