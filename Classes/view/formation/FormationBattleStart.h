#pragma once

#include <string>
#include <vector>

namespace pb {
class AvatarInfo;
class BattlePlayerDef;
class PveMap;
}  // namespace pb

// The battles the formation panel starts, one call per mode, handed to the
// battle controller's start by mode (CBattleNet), which keeps its own copy
// of what it is given. A test of the panel alone puts a recorder in place
// with use() and takes it out again with use(nullptr). Main thread only.
class FormationBattleStart {
public:
    virtual ~FormationBattleStart() = default;

    // The one in use (the controller's unless another is put in place).
    static FormationBattleStart& current();
    // Not owned; null puts the controller's back.
    static void use(FormationBattleStart* starter);

    virtual void startStoryMode(const pb::PveMap& map);
    virtual void startRobotMode(const pb::PveMap& map);
    virtual void startLiveMode(const pb::PveMap& map);
    // The arena opponent's looks for the battle's pictures, then the battle.
    virtual void saveEnemyAvatar(const pb::AvatarInfo& avatar, int sex);
    virtual void startRankSportsMode(const pb::BattlePlayerDef& opponent);
    virtual void startStreetRushMode(int soldierTemplateId, const std::vector<std::string>& generalIds,
                                     const pb::BattlePlayerDef& defender);
};
