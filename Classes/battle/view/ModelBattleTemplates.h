#pragma once

#include "battle/BattleTemplates.h"

#include <map>

// The battle's tables read from the model: skills, states, innate
// abilities and anger skills of SkillData, general and soldier templates,
// the character quality of a suit level, the configured enter-city
// cooldown and the local player's send-troops settings. What the start-up
// installs as the battle's BattleTemplates. Main thread only.
class ModelBattleTemplates : public BattleTemplates {
public:
    const pb::SkillDef* getSkill(int id) const override;
    const pb::SkillStateDef* getSkillState(int id) const override;
    const pb::InnateAbilityDef* getInnateAbility(int id) const override;
    // Converted on first use and kept while the program runs.
    const AngerSkillRecord* getAngerSkill(int id) const override;
    const pb::GeneralTemplateDef2* getGeneralTemplate(int id) const override;
    const pb::SoldierTemplateDef* getSoldierTemplate(int id) const override;
    int getCharacterQuality(int suitLevel) const override;
    int enterCityCooldown() const override;
    int savedSendtroopsRate() const override;
    bool isSendtroopsByAI() const override;
    bool isTriggerSkillByAI() const override;

private:
    mutable std::map<int, AngerSkillRecord> angerSkills;
};
