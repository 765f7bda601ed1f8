#pragma once

#include "RunnerAchievements.h"
#include "battle/BattleReplay.h"
#include "battle/net/BattleStateCheck.h"
#include "battle/script/BattleLuaHooks.h"
#include "battle/script/BattleScriptStage.h"
#include "battle/view/ModelBattleTemplates.h"
#include "pb/battle.pb.h"
#include "pb/replay.pb.h"

#include <string>
#include <vector>

// What the battle runner does for one replay, apart from its command line:
// the battle's tables read from a resource folder as the client reads them
// at its start (the model's tables, then the battle's), the challenger's
// model filled by the client's own handlers from the server's replies to
// it, the battle built again from the replay's seed and that model by the
// client's own builder (an arena battle with the opponent's record and a
// street-rush battle with the building's defender by the sports builder; a
// story, training or live seal battle on its section of the PVE table and a
// boss-rush battle on the run's map against its boss by the story builder; a
// relayed battle from the set-up the server sent, by the sports builder, with
// no challenger's model),
// and the battle run by BattleReplay with the script the screen would run
// (the mode's script; a section's or map's story script, when it names one), which the runner
// requires and whose hooks it installs as the battle's screen does (with a
// stage that shows nothing). Its own battle-mode model (RunnerAchievements)
// keeps what the replay measured of the challenger's achievements. Main
// thread only; one runner a process.
//
//     BattleRunner runner;
//     BattleReplay::Outcome outcome;
//     if (runner.loadTables(resourceFolder) && runner.replay(input, maxFrames, outcome)) { ... }
class BattleRunner {
public:
    // The longest count-down a replay takes (0: none), a day: every mode's is minutes.
    static constexpr int kMostFightSeconds = 24 * 60 * 60;

    BattleRunner();
    ~BattleRunner();
    BattleRunner(const BattleRunner&) = delete;
    BattleRunner& operator=(const BattleRunner&) = delete;

    // False (logged) when the folder or the battle's constants are missing.
    bool loadTables(const std::string& resourceFolder);
    // False (logged) when the count-down is outside 0-kMostFightSeconds, the
    // replies to the challenger do not name it or name a second player, the
    // mode is none the runner replays, the battle cannot be built or set up,
    // or its orders are out of frame order.
    bool replay(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay::Outcome& outcome);
    // The challenger's achievements the replay measured (RunnerAchievements::measured).
    const std::map<int, int64_t>& achievements() const { return measuredAchievements.measured(); }

private:
    // Posts each envelope to the model's handlers; false (logged) for one
    // that does not parse, when no player info came or a second one did.
    static bool takeChallenger(const google::protobuf::RepeatedPtrField<std::string>& replies);
    static bool isSectionMode(const pb::BattleReplayDef& input);
    bool replayArena(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay::Outcome& outcome);
    // The building's defender against the soldier and generals the start named, built as the client builds it.
    bool replayStreetRush(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay::Outcome& outcome);
    // A battle against a robot's record on a PVP map, built by the client's sports builder.
    bool replayRobot(const pb::BattleReplayDef& input, pb::BattleMode mode, int soldierTemplateId,
                     const std::vector<std::string>* generals, unsigned int maxFrames, BattleReplay::Outcome& outcome);
    // The run's map against the boss, built by the client's story builder for the boss rush.
    bool replayBossRush(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay::Outcome& outcome);
    // A relayed battle from the server's set-up, ticks and leaves, its state checks left out of the ticks and
    // compared with the replay's hashes.
    bool replayRelayed(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay::Outcome& outcome);
    // A relayed state check's hash kept as the next checkpoint when it is that checkpoint's.
    static void takeCheckpoint(const BattleStateCheck::Check& check, std::vector<uint64_t>& checkpoints);
    // A battle on a section of the PVE table, built by the client's story builder.
    bool replaySection(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay::Outcome& outcome);
    static BattleReplay::Section sectionOf(const pb::PveMap& map);
    // Runs the started battle with the input's orders, its hashes compared with the record's checkpoints.
    static bool play(const pb::BattleReplayDef& input, unsigned int maxFrames, BattleReplay& battle,
                     BattleReplay::Outcome& outcome);
    // Requires the script with the stage bound, as the battle root does before it builds the map.
    bool startScript(const char* script, BattleReplay& battle);

    ModelBattleTemplates templates;
    BattleLuaHooks hooks;
    BattleScriptStage stage;
    RunnerAchievements measuredAchievements;
};
