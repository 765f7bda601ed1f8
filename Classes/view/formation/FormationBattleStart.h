#pragma once

#include "seams/InstalledSeam.h"

#include <string>
#include <vector>

namespace pb {
class AvatarInfo;
class BattlePlayerDef;
class PveMap;
}  // namespace pb

// The battles the formation panel starts, one call per mode. The start-up
// installs the battle controller's (ControllerFormationStart); while nothing
// is installed a start is logged and dropped. Main thread only.
//
//     FormationBattleStart::current().startStoryMode(section);
class FormationBattleStart : public InstalledSeam<FormationBattleStart> {
public:
    virtual ~FormationBattleStart() = default;

    virtual void startStoryMode(const pb::PveMap& map);
    virtual void startRobotMode(const pb::PveMap& map);
    virtual void startLiveMode(const pb::PveMap& map);
    // The arena opponent's looks for the battle's pictures, then the battle.
    virtual void saveEnemyAvatar(const pb::AvatarInfo& avatar, int sex);
    virtual void startRankSportsMode(const pb::BattlePlayerDef& opponent);
    virtual void startStreetRushMode(int soldierTemplateId, const std::vector<std::string>& generalIds,
                                     const pb::BattlePlayerDef& defender);
};

// The starts handed to the battle controller's start by mode (CBattleNet),
// which keeps its own copy of what it is given.
class ControllerFormationStart : public FormationBattleStart {
public:
    void startStoryMode(const pb::PveMap& map) override;
    void startRobotMode(const pb::PveMap& map) override;
    void startLiveMode(const pb::PveMap& map) override;
    void saveEnemyAvatar(const pb::AvatarInfo& avatar, int sex) override;
    void startRankSportsMode(const pb::BattlePlayerDef& opponent) override;
    void startStreetRushMode(int soldierTemplateId, const std::vector<std::string>& generalIds,
                             const pb::BattlePlayerDef& defender) override;
};
