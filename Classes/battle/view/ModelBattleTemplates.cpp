/*
 * Answers the battle's lookups by asking the model and configuration singletons at the time of
 * each call. Apart from anger skills nothing is stored here, so a changed setting or table shows
 * at the next call, and an unknown id gets whatever answer the singleton gives.
 */
#include "battle/view/ModelBattleTemplates.h"

#include "common/ConfigManager.h"
#include "manager/LocalConfigManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SkillData.h"
#include "model/data/SoldierData.h"

const pb::SkillDef* ModelBattleTemplates::getSkill(int id) const
{
    return SkillData::getInstance()->getSkill(id);
}

const pb::SkillStateDef* ModelBattleTemplates::getSkillState(int id) const
{
    return SkillData::getInstance()->getSkillState(id);
}

const pb::InnateAbilityDef* ModelBattleTemplates::getInnateAbility(int id) const
{
    return SkillData::getInstance()->getInnateAbility(id);
}

// Copies the model's row into the battle's own record type and keeps it by id, in a mutable map
// because the method is const. Map entries do not move when others are added, so pointers handed
// out earlier stay valid. A kept record is not refreshed if the row changes later.
const AngerSkillRecord* ModelBattleTemplates::getAngerSkill(int id) const
{
    auto kept = angerSkills.find(id);
    if (kept != angerSkills.end()) {
        return &kept->second;
    }
    const _AngerSkillData* row = SkillData::getInstance()->getAngerSkill(id);
    // Has to come before the map is indexed below, which would insert an empty record that the
    // next lookup would return as found. A missing id is not remembered, so it is looked up afresh
    // each time.
    if (row == nullptr) {
        return nullptr;
    }
    // Indexing creates the entry, which is then filled field by field; a field added to the record
    // needs its own line here.
    AngerSkillRecord& record = angerSkills[id];
    record.skillId = row->skillId;
    record.secondType = row->secondType;
    record.coolDown = row->coolDown;
    record.durationAnim = row->durationAnim;
    record.triggerAnim = row->triggerAnim;
    record.cityTargetAnim = row->cityTargetAnim;
    record.cityTargetAnimBack = row->cityTargetAnimBack;
    record.soldierTargetAnim = row->soldierTargetAnim;
    record.soldierTargetAnimBack = row->soldierTargetAnimBack;
    record.duration = row->duration;
    record.execInterval = row->execInterval;
    record.targetType = row->targetType;
    record.targetCount = row->targetCount;
    record.targetForce = row->targetForce;
    record.cityExecCond = row->cityExecCond;
    record.cityExecAct = row->cityExecAct;
    record.soldierExecCond = row->soldierExecCond;
    record.soldierExecAct = row->soldierExecAct;
    return &record;
}

const pb::GeneralTemplateDef2* ModelBattleTemplates::getGeneralTemplate(int id) const
{
    return GeneralData2::getInstance()->getGeneralTemplate(id);
}

const pb::SoldierTemplateDef* ModelBattleTemplates::getSoldierTemplate(int id) const
{
    return SoldierData::getInstance()->getSoldierTemplate(id);
}

int ModelBattleTemplates::getCharacterQuality(int suitLevel) const
{
    return PlayerInfoData::getInstance()->getCharacterQuality(suitLevel);
}

int ModelBattleTemplates::enterCityCooldown() const
{
    return ConfigManager::getInstance()->enterCityCooldown;
}

int ModelBattleTemplates::savedSendtroopsRate() const
{
    return LocalConfigManager::sharedLocalConfigManager()->sendtroopsRate();
}

bool ModelBattleTemplates::isSendtroopsByAI() const
{
    return LocalConfigManager::sharedLocalConfigManager()->isSendtroopsByAI();
}

bool ModelBattleTemplates::isTriggerSkillByAI() const
{
    return LocalConfigManager::sharedLocalConfigManager()->isTriggerSkillByAI();
}
