#pragma once

#include <vector>

class AGrid;
class ANode;
class AStar;

namespace pb {
class MapDef;
}

// Map points per side of a path cell.
constexpr float GLOBE_GRIDE_WIDTH = 10.0f;

// How a troop walks between two map points: the map's block data as a grid
// of 10-point cells, searched always in the same direction whichever way the
// caller asks (both clients of a battle must find the same path), and
// optionally smoothed into a few straight legs. Built once per battle map.
class PathFinder {
public:
    PathFinder() = default;
    ~PathFinder();
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // Block data: values column by column, each column from its top row
    // down; 1 blocks a cell, anything else (or a missing value) leaves it open.
    void init(const pb::MapDef& def);
    // The cells from the cell of (fx, fy) to the cell of (tx, ty); empty when
    // there is no path or a point lies off the map. Overwritten by the next
    // search: callers copy it at once.
    std::vector<ANode*>* findPath(double fx, double fy, double tx, double ty, bool smoothing);

    AStar* getSearch() const { return search; }
    // The map in cells (0 before init).
    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    // Whether the block data closes the cell; false off the map.
    bool isBlocked(int column, int row) const;

private:
    bool isOnGrid(double x, double y) const;

    AStar* search = nullptr;
    AGrid* grid = nullptr;
    int columns = 0;
    int rows = 0;
    // Returned for every refused search.
    std::vector<ANode*> noPath;
};
