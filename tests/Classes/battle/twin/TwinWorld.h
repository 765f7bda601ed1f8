#pragma once

// The battle world of the determinism check: a walled block map searched by
// the battle's path finder, the battle's collision world, and two sides of
// units that march along smoothed paths, fire at whom their touch or eye
// lists hold, harm through the battle formulas and wander on the logic
// clock's ticks and the id-0 draws. Everything the units do lands in the
// logic state hash, so two runs that compute any of it differently
// disagree. start() is the one place that builds the world; the battle's
// own units (TwinBattle) join it there. Main thread only.
#include "TwinBattle.h"
#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/include/BattleDef.h"
#include "battle/utils/algorithm/PathFinder.h"

#include <cstdint>
#include <string>
#include <vector>

class CCollisionManager;
class TwinUnit;

constexpr int kTwinUnits = 12;
// The map in path cells of GLOBE_GRIDE_WIDTH points.
constexpr int kTwinColumns = 80;
constexpr int kTwinRows = 30;
constexpr unsigned int kTwinOrderId = kLogicMsgPlayerOrder;

// An order of a player: the unit's new goal, as a map cell.
class TwinOrder : public CBaseMessage {
public:
    TwinOrder(int unit, int column, int row) : CBaseMessage(kTwinOrderId), unit(unit), column(column), row(row) {}
    int unit;
    int column;
    int row;
};

// Faults the check must see, planted in the world on demand: a counter of
// unit serials that one battle hands to the next, as a static id counter
// left unreset would; a block of freshly allocated memory that the world
// hashes unwritten, as a member left uninitialised would; and a local array
// it hashes unwritten, as a local left uninitialised would.
struct TwinPlants {
    bool carryState = false;
    bool freshRead = false;
    bool stackRead = false;
};

class TwinWorld : public CSyncWorld {
public:
    TwinWorld();
    ~TwinWorld() override;
    TwinWorld(const TwinWorld&) = delete;
    TwinWorld& operator=(const TwinWorld&) = delete;

    // Seeds the battle's generator, sets the clock to this world and puts
    // the units on the map, each with a path to the other side's end; the
    // battle's `localPlayer` is the client's own side.
    void start(CSyncManager* clock, const std::string& localPlayer, const TwinPlants& plants);
    // Clears the clock and the collision world and lets go of the units.
    void finish(CSyncManager* clock);

    // Advances the collision world after the units have moved.
    void managerSyncUpdate(double step) override;
    // Living units and the bodies each collision cell holds, cell by cell.
    void writeState(CStateWriter& writer) const override;

    // A digest of the order of the units' addresses: two runs whose heaps
    // laid the world out alike agree on it.
    uint64_t addressOrder() const;

    PathFinder& finder() { return paths; }
    unsigned int projectileSteps() const { return battle.getProjectileSteps(); }
    unsigned int achievementCount() const { return battle.getAchievementCount(); }
    uint64_t achievementDigest() const { return battle.getAchievementDigest(); }
    // Whether the walls cover the cell (cells off the map count as walls).
    static bool isWall(int column, int row);

private:
    BattleDef constants;
    PathFinder paths;
    CCollisionManager* collision = nullptr;
    std::vector<TwinUnit*> units;  // retained, in index order
    unsigned int firstSerial = 0;
    unsigned int freshSum = 0;  // of the planted block's bytes
    unsigned int stackSum = 0;  // of the planted local's bytes
    TwinBattle battle;
};
