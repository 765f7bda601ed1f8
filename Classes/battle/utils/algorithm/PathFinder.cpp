/*
 * Turns a map's block list into a grid of cells, then answers point-to-point path queries over it.
 * Until init has run, queries return an empty path and no cell counts as blocked. A query checks
 * its points, stores a start and an end cell in the grid and runs the search on them, so queries
 * on one finder share state and must not overlap. The vectors returned belong to the finder or its
 * search, and another init frees the search's.
 */
#include "battle/utils/algorithm/PathFinder.h"

#include "battle/BattleText.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/utils/algorithm/AStar.h"
#include "battle/utils/algorithm/Node.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"

#include <string>
#include <utility>

namespace {
// The battle world's fixed bounds.
constexpr double kWorldWidth = 1200;
constexpr double kWorldHeight = 720;
}  // namespace

PathFinder::~PathFinder()
{
    delete search;
    delete grid;
}

void PathFinder::init(const pb::MapDef& def)
{
    delete search;
    delete grid;
    search = nullptr;
    grid = nullptr;
    // The cast drops a partial cell at the edge: a width of 1205 gives 120 columns.
    columns = static_cast<int>(static_cast<float>(def.mapwidth()) / GLOBE_GRIDE_WIDTH);
    rows = static_cast<int>(static_cast<float>(def.mapheight()) / GLOBE_GRIDE_WIDTH);
    // Maps come from files and the server: no search reaches past the battle
    // world, so no grid is made larger than it.
    const int maxColumns = static_cast<int>(kWorldWidth / GLOBE_GRIDE_WIDTH);
    const int maxRows = static_cast<int>(kWorldHeight / GLOBE_GRIDE_WIDTH);
    if (columns < 0 || rows < 0 || columns > maxColumns || rows > maxRows) {
        vela::VLLog("PathFinder: a map of %d x %d points does not fit the battle world", def.mapwidth(),
                    def.mapheight());
        // With no cells isOnGrid refuses every point, so the search built below is never run by
        // findPath.
        columns = rows = 0;
    }
    // Empty fields are skipped; a value reads as its leading integer.
    const std::vector<int> values = battle::parseIntList(def.mapblockdata());
    if (values.size() < static_cast<size_t>(columns) * rows) {
        vela::VLLog("PathFinder: %zu block values for %d x %d cells, the rest are open", values.size(), columns, rows);
    }
    grid = new AGrid(columns, rows);
    size_t next = 0;
    for (int x = 0; x < columns; ++x) {
        // The first value of a column goes to its highest row: with 72 rows, value 0 sets cell (0,
        // 71) and value 72 sets (1, 71).
        for (int y = rows - 1; y >= 0; --y, ++next) {
            grid->setWalkable(x, y, next >= values.size() || values[next] != 1);
        }
    }
    grid->calculateLinks();
    search = new AStar(grid);
}

bool PathFinder::isOnGrid(double x, double y) const
{
    // The sign is tested first because the later cast to int truncates toward zero, which would
    // put -5 in cell 0. NaN fails too.
    return x >= 0 && y >= 0 && x / GLOBE_GRIDE_WIDTH < columns && y / GLOBE_GRIDE_WIDTH < rows;
}

std::vector<ANode*>* PathFinder::findPath(double fx, double fy, double tx, double ty, bool smoothing)
{
    // Callers get a mutable pointer to this vector, so it is emptied before each use.
    noPath.clear();
    if (!search) {
        return &noPath;
    }
    search->setReverse(false);
    if (fx > tx || fy < ty) {
        std::swap(fx, tx);
        std::swap(fy, ty);
        search->setReverse(true);
    }
    if (fx > kWorldWidth || tx > kWorldWidth || fy > kWorldHeight || ty > kWorldHeight) {
        vela::VLLog("from %.10f,%.10f  to %.10f,%.10f is error", fx, fy, tx, ty);
        return &noPath;
    }
    // Negative points and points past the map's own size have no cell.
    if (!isOnGrid(fx, fy) || !isOnGrid(tx, ty)) {
        vela::VLLog("PathFinder: from %.10f,%.10f to %.10f,%.10f leaves the %d x %d cells", fx, fy, tx, ty, columns,
                    rows);
        return &noPath;
    }
    if (battle::BattleDebugFlag::getInstance()->m_bLogPath) {
        // Logged after any swap, with y flipped: 700 prints as 20.
        battle::BattleDebugFlag::SyncLog("String - findPath=>1 : fx : %.10f fy : %.10f tx : %.10f ty : %.10f", fx,
                                         720 - fy, tx, 720 - ty);
        battle::BattleDebugFlag::SyncLog("String - findPath=>2 : isReverse : %d", search->isReverse() ? 1 : 0);
    }
    const double cell = GLOBE_GRIDE_WIDTH;
    grid->setStartNode(static_cast<int>(fx / cell), static_cast<int>(fy / cell));
    grid->setEndNode(static_cast<int>(tx / cell), static_cast<int>(ty / cell));
    if (!search->findPath()) {
        return search->getPath();
    }
    if (!smoothing) {
        return search->getPath();
    }
    search->floyd();
    return search->floydPath();
}

bool PathFinder::isBlocked(int column, int row) const
{
    // getNode checks no index, so the bounds must hold before it is called.
    const bool onMap = grid && column >= 0 && row >= 0 && column < columns && row < rows;
    return onMap && !grid->getNode(column, row)->walkable;
}
