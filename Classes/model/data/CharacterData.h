#pragma once

#include "pb/battle.pb.h"
#include "pb/innate_ability.pb.h"
#include "seams/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The leader's records beyond the player record, as the server sent them:
// the hire records of innate abilities (an empty general id is the
// leader's) and the player's battle formations (formation 1 is the line-up
// of every battle the client builds, formation 2 the arena's). The
// character proxy fills them from its replies; the power and line-up models
// read them. Records are copies this owns; returned pointers stay valid
// while the record is not replaced and the state is not cleared. Main
// thread only.
//
//     const pb::BattleFormationConfigDef* line = CharacterData::getInstance()->getBattleFormationConfig(1);
class CharacterData : public Singleton<CharacterData> {
    friend Singleton<CharacterData>;

public:
    static constexpr int64_t kHireSeconds = 86400;

    // Forgets the hires and formations (a fresh login, tests).
    void clearPlayerState();

    // The owner's record of the ability; another owner's record of the same ability does not count.
    pb::HireInnateAbilityInfo* getHireInnateAbility(const std::string& generalId, int innateAbilityId) const;
    // The owner's records, in arrival order.
    std::vector<pb::HireInnateAbilityInfo*> getHireInnateAbilitys(const std::string& generalId) const;
    // Copies `info` over the stored record of the same owner and ability,
    // or stores a new copy; the stored record.
    pb::HireInnateAbilityInfo* storeHireInnateAbility(const pb::HireInnateAbilityInfo& info);
    // Whether a hire started at `hireTime` (server seconds) has run out: it
    // counts for 86399 seconds; 0 (never hired) is always expired.
    static bool isHireInnateExpire(int64_t hireTime);

    pb::BattleFormationConfigDef* getBattleFormationConfig(int formationId) const;
    // Copies it over the record held under its formationId, which keeps its
    // address, or stores a new copy; the stored record.
    pb::BattleFormationConfigDef* storeBattleFormationConfig(const pb::BattleFormationConfigDef& config);

private:
    CharacterData() = default;

    std::vector<std::unique_ptr<pb::HireInnateAbilityInfo>> hireInnateAbilities;
    std::map<int, std::unique_ptr<pb::BattleFormationConfigDef>> formationConfigs;
};
