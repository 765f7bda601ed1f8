#pragma once

#include "pb/equip.pb.h"
#include "pb/general.pb.h"
#include "pb/goods.pb.h"
#include "pb/soldier.pb.h"
#include "seams/Notice.h"
#include "seams/Singleton.h"

#include <cstdint>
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
// A general's record adds its worn equipment with gems, its innate
// abilities in force, its skill, its aides' shares and its active fates.
// Records live until clearPlayerState; returned pointers stay valid until
// then. Main thread only.
class AbilityData : public Singleton<AbilityData> {
    friend Singleton<AbilityData>;

public:
    // The template id the leader's own abilities and powers are kept under.
    static constexpr int kCharacterTemplateId = 1;

    // Forgets every record and list of the player (a fresh login, tests).
    void clearPlayerState();

    // base + inc x level x the star level's effect (100 % without a row).
    static float getAttributeValue(int base, float inc, int level, int starLevel);
    // 0 above strengthen level 60; else base x (quality + 1), in integers,
    // plus inc x strengthenLevel x the quality's increment in percent
    // (ModelLookups::equipQualityInc).
    static float getEquipValue(int base, float inc, int strengthenLevel, int quality);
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
    // (BattleStatus) or without both.
    static void popAttributeChange(const FightingPowerDef* record, const BaseFightingPowerDef* before);

    FightingPowerDef* getCharacterFightingPowerDef() { return &m_characterPowerDef; }
    // The character's total, truncated toward zero.
    int getCharPower() const { return static_cast<int>(m_characterPowerDef.total); }

    // Contributions to a record; equipment, gems and fashions come through ModelLookups.
    // The general's six worn slots of the template become its equipment part.
    void refreshGeneralEquipPowerDef(FightingPowerDef* record, const pb::GeneralTemplateDef2* general,
                                     const std::string& generalId);
    // The character's worn fashions become its equipment part.
    void refreshCharEquipPowerDef();
    // The general's worn pieces of these equipment ids, in order; ids without a piece are left out.
    static std::vector<const pb::CharacterEquipDef*> getCharEquipInfoList(const std::vector<int>& equipIds,
                                                                          const std::string& generalId);
    // The eight attributes of the pieces and of their gems still in the bag.
    static std::unique_ptr<BaseFightingPowerDef> getFashionsPowerDef(
        const std::vector<const pb::CharacterEquipDef*>& equips);
    // The unweighted sum of one worn bag item's attributes and gems; 0 without a record.
    static int getCharEquipFigthPower(const std::string& itemId);
    // The powers of the abilities in force: unlocked by the star level, or
    // locked and hired less than a day ago by the owner (template 1: the character).
    static float getInnateAbilityPower(int templateId, const std::vector<int>& innateIds, int starLevel);
    // The hire time of an ability of the general (empty: the character); 0 for none.
    static int64_t getInnateHireTime(const std::string& generalId, int innateAbilityId);
    static void refreshGeneralInnatePower(FightingPowerDef* record, const pb::GeneralTemplateDef2* general,
                                          int starLevel);
    void refreshCharInnatePower();
    // The attribute increments the abilities in force give the general of
    // the template (0: the character), over its current record; for views only.
    std::unique_ptr<BaseFightingPowerDef> getGeneralAttributeDef(int templateId);
    // Each active fate raises its attribute by its percent; not for the character.
    static void refreshGeneralYuanFenPower(FightingPowerDef* record, int templateId);
    // Each aide adds its whole power times the position's rate to one attribute.
    void refreshGeneralAideFighting(FightingPowerDef* record);
    void addGeneralAideFighting(FightingPowerDef* record, int hostTemplateId, int position);
    // The bonus the player's general of `aideTemplateId` gives at the host's position.
    int getGeneralAideAttribute(int hostTemplateId, int position, int aideTemplateId);
    // The aide at position 1-5 of the character or of a general; empty elsewhere.
    static std::string byPosGetCharWarAideGeneralId(int position);
    static std::string byPosGetGeneralWarAideGeneralId(const pb::CharacterGeneralDef2* host, int position);

    // Records.
    // Empty id: the character's record. A stored record as it stands, else
    // built and stored; null when the player lacks the general or its template.
    FightingPowerDef* getGeneralPowerDef(const std::string& generalId);
    int getGeneralPower(const std::string& generalId);
    // Rebuilds one general's record in place (created on first use).
    FightingPowerDef* setGeneralFightPowerDef(const std::string& generalId, FightingRefreshType type);
    // The general's record, then the record of whoever holds it as aide.
    FightingPowerDef* refreshGeneralFightingAndAide(const std::string& generalId, FightingRefreshType type);
    // The same, popping up what rose when `popChange` is set.
    void refreshGeneralPowerDef(const std::string& generalId, bool popChange, FightingRefreshType type);
    // One general changed: its record, its aide host, the max list; posts "UpdateAbilityPower".
    void updateGeneralAbility(const std::string& generalId, bool popChange, FightingRefreshType type);
    // Rebuilds the character's record; posts "UpdateAbilityPower" with an empty id.
    void refreshCharacterPowerDef(bool popChange, FightingRefreshType type);
    // Every general, then the character; the lists stay.
    void refreshGeneralListPower();

    // Lists.
    void updateCommonGeneralPowerList();
    void updateSportsGeneralPowerList();
    void updateMaxGeneralPowerList();
    void updateAllGeneralPowerlist();
    void updateMaxGeneralAbility(const std::string& generalId);
    bool isInMaxGeneralList(const std::string& generalId) const;
    static bool sortGeneralPower(const FightingPowerDef* a, const FightingPowerDef* b);

    // Totals.
    // The combined attributes of a list and the character.
    std::unique_ptr<BaseFightingPowerDef> getGeneralListBasePowerDef(FightingPowerType type);
    float getSoldierPower(int soldierTemplateId, FightingPowerType type);
    // The template id of the best soldier the player may field over the max list, 0 for none.
    float getMaxSoldierFighting();
    int getCommonFightPower();
    int getSportsFightPower();
    int getMaxFightPower();
    // The sums of the generals' records and the character's, with the soldier's power over them.
    FightingPowerDef byGeneralsGetFightPower(const std::vector<std::string>& generalIds, int soldierTemplateId);

    FightingPowerDef m_characterPowerDef;
    std::vector<std::string> m_maxPowerList;
    std::vector<std::string> m_commonPowerList;
    std::vector<std::string> m_sportsPowerList;
    std::map<std::string, std::unique_ptr<FightingPowerDef>> m_generalPowerMap;

private:
    AbilityData() = default;

    void updateFormationList(int formationId, std::vector<std::string>& list, const Notice<>& notification);
    std::vector<std::string>& listOf(FightingPowerType type);
    // The character's total plus the totals of the list's records.
    float listTotal(const std::vector<std::string>& list);
};
