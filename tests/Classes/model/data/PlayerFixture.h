/*
 * Builds filled protobuf messages for player tests: a general, a battle formation and an ability
 * hire. They are returned by value and stored nowhere, so a test can still change fields before
 * handing them to the model.
 */
#pragma once

#include "pb/battle.pb.h"
#include "pb/general.pb.h"
#include "pb/innate_ability.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {

// A general of the player; the aide positions given fill positions 1, 2, ...
inline pb::CharacterGeneralDef2 playerGeneral(const std::string& id, int templateId, int level = 1, int starLevel = 0,
                                              const std::vector<std::string>& aides = {})
{
    pb::CharacterGeneralDef2 general;
    general.set_generalid(id);
    general.set_templateid(templateId);
    general.set_level(level);
    general.set_curexp(0);
    general.set_skillid(0);
    general.set_starlevel(starLevel);
    // Taking the mutable pointers touches all five positions, so those without an aide hold an
    // empty text. Ids beyond the fifth are ignored.
    std::string* positions[] = {general.mutable_adjutant1ids(), general.mutable_adjutant2ids(),
                                general.mutable_adjutant3ids(), general.mutable_adjutant4ids(),
                                general.mutable_adjutant5ids()};
    for (size_t i = 0; i < aides.size() && i < 5; ++i) {
        *positions[i] = aides[i];
    }
    return general;
}

// A battle formation; missing war generals are empty slots.
inline pb::BattleFormationConfigDef formation(int id, int soldier, const std::vector<std::string>& generals)
{
    pb::BattleFormationConfigDef config;
    config.set_formationid(id);
    config.set_warsoldiertemplateid(soldier);
    // Every slot is written: one name gives that name and three empty slots, and a fifth name is
    // dropped.
    std::string* slots[] = {config.mutable_wargeneral1id(), config.mutable_wargeneral2id(),
                            config.mutable_wargeneral3id(), config.mutable_wargeneral4id()};
    for (size_t i = 0; i < 4; ++i) {
        *slots[i] = i < generals.size() ? generals[i] : "";
    }
    return config;
}

// The line-up test passes an empty generalId for hires that belong to the leader and a general's
// id for the others.
inline pb::HireInnateAbilityInfo hire(const std::string& generalId, int abilityId, int64_t time)
{
    pb::HireInnateAbilityInfo info;
    info.set_generalid(generalId);
    info.set_innateabilityid(abilityId);
    info.set_starhiretime(time);
    return info;
}

}  // namespace vela::test
