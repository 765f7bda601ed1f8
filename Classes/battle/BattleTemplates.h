#pragma once

#include "seams/InstalledSeam.h"

#include <string>

namespace pb {
class GeneralTemplateDef2;
class InnateAbilityDef;
class SkillDef;
class SkillStateDef;
class SoldierTemplateDef;
}  // namespace pb

// One anger skill as the battle reads it: the texts stay texts until the
// skill parses them.
struct AngerSkillRecord {
    int skillId = 0;
    int secondType = 0;
    int coolDown = 0;
    std::string durationAnim;
    std::string triggerAnim;
    std::string cityTargetAnim;
    int cityTargetAnimBack = 0;
    std::string soldierTargetAnim;
    int soldierTargetAnimBack = 0;
    int duration = 0;
    int execInterval = 0;
    int targetType = 0;
    int targetCount = 0;
    int targetForce = 0;
    std::string cityExecCond;
    std::string cityExecAct;
    std::string soldierExecCond;
    std::string soldierExecAct;
};

// What the battle's sides, generals and skills read of the game's tables
// and local settings: skills, skill states, innate abilities, anger skills,
// general and soldier templates, the quality of a suit level and the
// enter-city cooldown. The start-up installs battle/view/ModelBattleTemplates
// over the model's tables; while nothing is installed every lookup finds
// nothing, so sides have no skills and generals no templates. Returned
// records stay valid for the battle. Main thread only.
class BattleTemplates : public InstalledSeam<BattleTemplates> {
public:
    virtual ~BattleTemplates() = default;

    virtual const pb::SkillDef* getSkill(int) const { return nullptr; }
    virtual const pb::SkillStateDef* getSkillState(int) const { return nullptr; }
    virtual const pb::InnateAbilityDef* getInnateAbility(int) const { return nullptr; }
    virtual const AngerSkillRecord* getAngerSkill(int) const { return nullptr; }
    virtual const pb::GeneralTemplateDef2* getGeneralTemplate(int) const { return nullptr; }
    virtual const pb::SoldierTemplateDef* getSoldierTemplate(int) const { return nullptr; }
    virtual int getCharacterQuality(int) const { return 1; }
    // Seconds a side or general waits between two entries into cities.
    virtual int enterCityCooldown() const { return 30; }
    // The local player's saved send-troops rate, which his side sends as an
    // order when the battle starts; 50 when none is saved.
    virtual int savedSendtroopsRate() const { return 50; }
    // The local settings that let the computer play the local side.
    virtual bool isSendtroopsByAI() const { return false; }
    virtual bool isTriggerSkillByAI() const { return false; }
};
