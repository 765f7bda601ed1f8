#pragma once

#include "pb/general.pb.h"
#include "pb/soldier.pb.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A set of the eight attribute values (one part of a power record), in the
// order attack, defence, walk speed, conscribe, crit, anti-crit, hit, evade.
// `total` is used only by snapshots of a whole record.
struct BaseFightingPowerDef {
    float attack = 0;
    float defence = 0;
    float walkSpeed = 0;
    float conscribe = 0;
    float crit = 0;
    float antiCrit = 0;
    float hit = 0;
    float evade = 0;
    float total = 0;
};

// The client's power record of one general, or of the character (empty
// `generalId`): the attributes (the sum of the two parts plus aide and fate
// bonuses), the skill and innate-ability powers and the total.
struct FightingPowerDef {
    std::string generalId;
    float attack = 0;
    float defence = 0;
    float walkSpeed = 0;
    float conscribe = 0;
    float crit = 0;
    float antiCrit = 0;
    float hit = 0;
    float evade = 0;
    float skillPower = 0;
    float innatePower = 0;
    float total = 0;
    std::unique_ptr<BaseFightingPowerDef> equipPowerDef;          // worn equipment and fashions
    std::unique_ptr<BaseFightingPowerDef> attributeBasePowerDef;  // template, level, stars, suit
};

// Which power list an operation works on.
enum FightingPowerType {
    FIGHTING_POWER_MAX = 0,     // the strongest generals
    FIGHTING_POWER_COMMON = 1,  // battle formation 1
    FIGHTING_POWER_SPORTS = 2,  // battle formation 2, the arena line-up
};

// How much of a record a refresh recomputes.
enum FightingRefreshType {
    FIGHTING_REFRESH_ALL = 0,
    FIGHTING_REFRESH_EXCEPT_EQUIP = 1,
};

// The client's fighting-power model: the records of the character and of
// the player's generals, the power lists, and the formulas every figure is
// built from (attribute, equipment and soldier values, the record total).
// Main thread only.
class AbilityData {
public:
    // The quality increment of equipment in percent, by quality (the
    // equipment tables install it).
    using QualityIncLookup = std::function<int(int quality)>;
    // Whether a battle is running (the battle core installs it).
    using BattleRunningQuery = std::function<bool()>;

    static AbilityData* getInstance();

    // Forgets every record and list of the player (a fresh login, tests).
    void clearPlayerState();

    // base + inc x level x the star level's effect (100 % without a row).
    static float getAttributeValue(int base, float inc, int level, int starLevel);
    // 0 above strengthen level 60; else base x (quality + 1), in integers,
    // plus inc x strengthenLevel x the quality's increment in percent.
    static float getEquipValue(int base, float inc, int strengthenLevel, int quality);
    static void setEquipQualityIncLookup(QualityIncLookup lookup);
    // The skill's fighting capacity; 0 for a skill not in the table.
    static int getSkillPower(int skillId);
    // Adds the part's eight attributes to the record's; nothing when either is null.
    static void addPower(FightingPowerDef* record, const BaseFightingPowerDef* part);
    static void addInnateAttribute(BaseFightingPowerDef* part, float attack, float defence, float walkSpeed,
                                   float conscribe, float crit, float antiCrit, float hit, float evade);
    // Replaces the record's base part by the template's attributes at the
    // level and star level plus every suit bonus up to the suit level.
    static void refreshAttributeBasePowerDef(FightingPowerDef* record, const pb::GeneralTemplateDef2* general,
                                             int level, int starLevel, int suitLevel);
    // The record's fighting power: each attribute over its weight, plus the
    // skill and innate powers.
    static float computeTotal(const FightingPowerDef& record);
    // The soldier's power over the combined attributes of its generals: its
    // rates (in ten-thousandths) of each attribute, over the weights.
    static float computeSoldierPower(const pb::SoldierTemplateDef& soldier, const BaseFightingPowerDef& attributes);

    // Pops up the attributes and the fighting power that rose from the
    // snapshot to the record, in the pop-up's order; nothing during a battle
    // or without both.
    static void popAttributeChange(const FightingPowerDef* record, const BaseFightingPowerDef* before);
    // Unset: no battle runs.
    static void setBattleRunningQuery(BattleRunningQuery query);

    FightingPowerDef* getCharacterFightingPowerDef() { return &m_characterPowerDef; }
    // The character's total, truncated toward zero.
    int getCharPower() const { return static_cast<int>(m_characterPowerDef.total); }

    FightingPowerDef m_characterPowerDef;
    std::vector<std::string> m_maxPowerList;
    std::vector<std::string> m_commonPowerList;
    std::vector<std::string> m_sportsPowerList;
    std::map<std::string, std::unique_ptr<FightingPowerDef>> m_generalPowerMap;

private:
    AbilityData() = default;
};
