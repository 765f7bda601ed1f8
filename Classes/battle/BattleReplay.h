#pragma once

#include "battle/BattleCountdown.h"
#include "battle/BattleEndCheck.h"
#include "battle/map/MapLayer.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "pb/replay.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A battle the client computed alone, run again without a screen from its
// set-up (players, start cities, seed), its map and the orders its player
// gave: how the server replays each battle it pays (the arena, a story,
// training or live seal battle on its section, the street and the boss
// rush). It starts the battle as the battle root layer starts one of that
// mode (the players enter their start cities; a story battle has no
// opening, its count-down runs from the start and its stars are judged by
// its section's conditions; in the other modes the units stand still to the
// opening's end at frame 72, when a boss rush's boss city takes the soldiers
// it carries, and the count-down runs from there), gives each recorded order through the
// offline loopback and sets each recorded pause after the frame it was
// recorded after (RecordingBattleOrders::replay), and runs the root's
// end checks and the count-down's time-over at the end of every step. It
// raises the battle's script hooks where the root raises them (a player
// enters and is handed to the automatic play of its mode, the battle is
// set up, the opening ends), through the installed hooks: the caller
// starts the mode's script host first, as the root does. It ends at the
// first end found, or at a bound of frames.
//
// A battle the server relayed (setRelayed) runs from the server's ticks
// instead (runRelayed): as on every client of it, no rule hangs on the local
// side, no side plays by the local player's automatic choice (its orders
// came relayed), and each tick's leaves and orders are queued for the frame
// of the server time the tick moves on to, when the logic stands where the
// tick before let it go.
//
// The set-up's seed seeds the battle's generator at the start, as the
// client seeds an arena battle's. The caller has loaded the battle's tables
// and installed the templates; the replay takes the battle's orders for its
// run. Main thread only.
//
//     BattleReplay replay;
//     BattleReplay::Outcome outcome;
//     if (replay.start(setup, map, 600) && replay.run(orders, 24 * 700, outcome)) { ... }
class BattleReplay : public CMapStepListener {
public:
    // The logic frame at which the opening ends, as on the screen.
    static constexpr unsigned int kOpeningOverFrame = 72;
    // A battle's record keeps the state hash after every so many steps
    // (its checkpoints), which the replay compares with its own.
    static constexpr unsigned int kCheckpointFrames = 24;

    // The first checkpoint at which the replay's hash is not the record's (frame 0: none, or none given).
    struct Difference {
        unsigned int frame = 0;
        uint64_t recorded = 0;
        uint64_t replayed = 0;
    };

    struct Outcome {
        // False: the bound of frames came first.
        bool ended = false;
        unsigned int winnerTeam = BattleEndCheck::kNoWinnerTeam;
        // The first player of the winning team; empty without a winner.
        std::string winnerCharId;
        unsigned int frames = 0;
        // The count-down's time-over ended it (not an end check).
        bool timeOver = false;
        // The local side's stars when it won, else 0.
        int stars = 0;
        // The mystery awards the local side picked up, in the order it took them (their ids in the mystery
        // award table).
        std::vector<int> mysteryAwards;
        // The logic state's hash after the last step (CSyncManager::stateHash), as the screen's step listener
        // gets it: the same battle has the same one.
        uint64_t digest = 0;
        // A boss rush's: the soldiers the enemy's boss city has left at the end (0 without one), which the
        // map's next battle starts it with.
        int bossSoldiers = 0;
        Difference firstDifference;
    };

    // What a battle on a section of the PVE table (story, training, live
    // seal) is played on (setSection, before start): its row of the table,
    // whether the stars are judged (a story chapter's section), whether it
    // is a corpse level or a mystery scene (whose time-over the local side
    // wins) and the award cities' candidates; a story battle's alone are
    // judged and set on its map.
    struct Section {
        pb::PveMap map;
        bool judgesStars = false;
        bool corpseLevel = false;
        bool mysteryScene = false;
        std::vector<MysteryAward> awards;
    };

    BattleReplay() = default;
    ~BattleReplay() override;
    BattleReplay(const BattleReplay&) = delete;
    BattleReplay& operator=(const BattleReplay&) = delete;

    void setSection(Section played) { section = std::move(played); }
    // A boss rush's boss city starts with these soldiers when the opening ends (0: its own), as the screen
    // fills it with what the map's last battle left.
    void setBossSoldiers(int soldiers) { bossSoldiers = soldiers; }
    // The set-up's players on its map, the first of them the local side
    // unless setLocalSide named another; `fightSeconds` the count-down (none
    // when 0). False (logged, nothing left running) without the battle
    // constants, for a local side not among the players, a map city the map lacks or a city
    // template the tables lack.
    bool start(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map, float fightSeconds);
    // Called by start with the battle's map as soon as it is made, before
    // any player enters it (the script host hands it what the script
    // switched while it was required).
    void setMapBuilt(std::function<void(CMapLayer&)> built) { mapBuilt = std::move(built); }
    // The player whose client the replay runs as (every client of a battle
    // computes the same one whichever side it plays), set before start.
    void setLocalSide(std::string charId) { localSide = std::move(charId); }
    // The record's checkpoints (the hash after step kCheckpointFrames * (i + 1) at i), set before run.
    void setCheckpoints(std::vector<uint64_t> recorded) { checkpoints = std::move(recorded); }
    // Runs the started battle with the orders to its end or to `maxFrames`.
    // False (logged) for orders out of frame order.
    bool run(const google::protobuf::RepeatedPtrField<pb::RecordedBattleOrder>& orders, unsigned int maxFrames,
             Outcome& outcome);
    // The battle is one the server relayed (a match or an elite match out of client mode), set before start.
    void setRelayed(bool on) { relayed = on; }
    // The players of a relayed battle whose loading timed out: the end checks count them for nothing.
    void setLoadingTimedOut(std::set<std::string> charIds) { loadingTimedOut = std::move(charIds); }
    // Runs a started relayed battle with the ticks (numbered from 1; their
    // state checks left out) and the leaves, each taking effect at the frame
    // of its tick, to its end or to `maxFrames`. False (logged) for a tick
    // out of number or leaves out of tick order.
    bool runRelayed(const google::protobuf::RepeatedPtrField<pb::msg_BattlePlayerActBro>& ticks,
                    const google::protobuf::RepeatedPtrField<pb::RelayedLeave>& leaves, unsigned int maxFrames,
                    Outcome& outcome);

    void openingOver() override;
    void unpausedStep(double step) override;

private:
    bool enter(const pb::BattlePlayerDef& def);
    bool isStory() const { return mode == pb::STORY; }
    // Queues a relayed tick's leaves and orders for the frame of its server time.
    void queueTick(const pb::msg_BattlePlayerActBro& tick,
                   const google::protobuf::RepeatedPtrField<pb::RelayedLeave>& leaves, int& nextLeave,
                   unsigned int frame);
    void fill(Outcome& outcome) const;
    // The screen's start after the players entered: the opening, or a story's start.
    void begin(float fightSeconds);
    void stepEnded();
    void compareCheckpoint(unsigned int frame, uint64_t hash);
    void end(unsigned int team);
    void finish();

    CMapLayer* map = nullptr;  // retained while started
    BattleEndCheck endCheck;
    BattleCountdown countdown;
    LoopbackBattleOrders loopback;
    BattleOrders* ordersBefore = nullptr;
    bool over = false;
    bool timeOver = false;
    unsigned int winnerTeam = BattleEndCheck::kNoWinnerTeam;
    uint64_t lastDigest = 0;
    std::vector<uint64_t> checkpoints;
    Difference firstDifference;
    unsigned int mode = 0;
    std::function<void(CMapLayer&)> mapBuilt;
    std::string localSide;
    Section section;
    int bossSoldiers = 0;
    bool relayed = false;
    std::set<std::string> loadingTimedOut;
};
