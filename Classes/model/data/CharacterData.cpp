/*
 * Keeps hires and formations as separately allocated records and hands out raw pointers to them.
 * Storing first looks for a held record and copies over it, so pointers from earlier lookups see
 * the new values. clearPlayerState destroys the records, and every pointer handed out before it
 * dangles.
 */
#include "model/data/CharacterData.h"

#include "model/data/TimeData.h"

void CharacterData::clearPlayerState()
{
    hireInnateAbilities.clear();
    formationConfigs.clear();
}

// Both ids must match. The method is const yet returns a mutable record, which
// storeHireInnateAbility uses to write in place.
pb::HireInnateAbilityInfo* CharacterData::getHireInnateAbility(const std::string& generalId, int innateAbilityId) const
{
    for (const auto& hire : hireInnateAbilities) {
        if (hire->generalid() == generalId && hire->innateabilityid() == innateAbilityId) {
            return hire.get();
        }
    }
    return nullptr;
}

std::vector<pb::HireInnateAbilityInfo*> CharacterData::getHireInnateAbilitys(const std::string& generalId) const
{
    std::vector<pb::HireInnateAbilityInfo*> hires;
    for (const auto& hire : hireInnateAbilities) {
        if (hire->generalid() == generalId) {
            hires.push_back(hire.get());
        }
    }
    return hires;
}

pb::HireInnateAbilityInfo* CharacterData::storeHireInnateAbility(const pb::HireInnateAbilityInfo& info)
{
    pb::HireInnateAbilityInfo* stored = getHireInnateAbility(info.generalid(), info.innateabilityid());
    if (!stored) {
        // The vector holds pointers, so its growth moves those and leaves the records at their
        // addresses.
        hireInnateAbilities.push_back(std::make_unique<pb::HireInnateAbilityInfo>());
        stored = hireInnateAbilities.back().get();
    }
    stored->CopyFrom(info);
    return stored;
}

bool CharacterData::isHireInnateExpire(int64_t hireTime)
{
    // A hire at 1000 still counts at 87399 (86399 seconds on) and is expired at 87400.
    return TimeData::getInstance()->getNowTimeStamp() - hireTime >= kHireSeconds;
}

pb::BattleFormationConfigDef* CharacterData::getBattleFormationConfig(int formationId) const
{
    const auto found = formationConfigs.find(formationId);
    return found == formationConfigs.end() ? nullptr : found->second.get();
}

pb::BattleFormationConfigDef* CharacterData::storeBattleFormationConfig(const pb::BattleFormationConfigDef& config)
{
    // A record already held is updated in place: callers may hold it.
    std::unique_ptr<pb::BattleFormationConfigDef>& stored = formationConfigs[config.formationid()];
    // The lookup above creates an empty entry for an unknown id, so null here means a new
    // formation.
    if (stored) {
        stored->CopyFrom(config);
    } else {
        stored = std::make_unique<pb::BattleFormationConfigDef>(config);
    }
    return stored.get();
}
