#pragma once

// The tables and the achievement model of the determinism check's battle:
// the skills, skill states, anger skill, generals and innate abilities the
// twin battle's sides, generals and cities play, and a model that digests
// every achievement measured for the local side. Main thread only.
#include "battle/BattleAchievement.h"
#include "battle/BattleTemplates.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "pb/general.pb.h"
#include "pb/innate_ability.pb.h"
#include "pb/skill.pb.h"

#include <map>

// Ids of the twin battle's rows.
namespace twin_rows {
constexpr int kNorthSkill = 501;
constexpr int kSouthAnger = 601;
constexpr int kCitySkill = 801;
constexpr int kSlowState = 701;
// The generals' skills: take enemy units and lead them home, steal the
// enemies' states and hand them on, copy them and clone units.
constexpr int kControlSkill = 502;
constexpr int kStealSkill = 503;
constexpr int kCloneSkill = 504;
constexpr int kCloneState = 702;
constexpr int kGuardState = 703;
// The generals' templates, each naming the general city of its id.
constexpr int kTowerGeneral = 11;
constexpr int kStoreGeneral = 12;
constexpr int kMillGeneral = 13;
constexpr int kGuardAbility = 41;
// The battles that end: the north's storm marks enemy units and lends its
// own units fury, the south's shield wards its units and raises its
// cities, the keeps strike back (see fillEndingSkills).
constexpr int kStormSkill = 506;
constexpr int kShieldSkill = 507;
constexpr int kKeepSkill = 802;
constexpr int kFuryState = 704;
constexpr int kWardState = 705;
constexpr int kDrillState = 706;
}  // namespace twin_rows

class TwinTables : public BattleTemplates {
public:
    // Fills the rows and adds the general cities to the battle registry.
    void fill();

    const pb::SkillDef* getSkill(int id) const override;
    const pb::SkillStateDef* getSkillState(int id) const override;
    const AngerSkillRecord* getAngerSkill(int id) const override;
    const pb::GeneralTemplateDef2* getGeneralTemplate(int id) const override;
    const pb::InnateAbilityDef* getInnateAbility(int id) const override;
    // Short, so that generals move between cities within a battle.
    int enterCityCooldown() const override { return 4; }

private:
    void fillSideSkills();
    void fillGeneralSkills();
    void fillGenerals();
    void fillEndingSkills();

    std::map<int, pb::SkillDef> skills;
    std::map<int, pb::SkillStateDef> states;
    std::map<int, AngerSkillRecord> angers;
    std::map<int, pb::GeneralTemplateDef2> generals;
    std::map<int, pb::InnateAbilityDef> abilities;
};

// The local side's achievements as the battle-mode model would hear them:
// each measurement's type and value in a digest. The sides' clients measure
// different feats, so the digest is compared between clients of one side.
class TwinAchievements : public BattleAchievementModel {
public:
    void checkAchievementByID(int type, int value) override
    {
        ++count;
        digest.field("type", type);
        digest.field("value", value);
    }
    unsigned int getCount() const { return count; }
    uint64_t getDigest() const { return digest.hash(); }

private:
    unsigned int count = 0;
    CStateWriter digest;
};
