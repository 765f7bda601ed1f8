#pragma once

#include "battle/utils/algorithm/HeldOpenList.h"
#include "battle/utils/algorithm/Node.h"
#include "cocoa/VLGeometry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The block grid of a battle map: one node per cell, node (i, j) at column
// i and row j, linked once to its walkable neighbours (no corner cutting).
class AGrid {
public:
    // The steps to the eight neighbours, in the order the links are taken:
    // by column, then by row.
    struct Step {
        int dx;
        int dy;
        bool diagonal;
    };
    static constexpr Step kSteps[ANode::kMaxLinks] = {{-1, -1, true}, {-1, 0, false}, {-1, 1, true}, {0, -1, false},
                                                      {0, 1, false},  {1, -1, true},  {1, 0, false}, {1, 1, true}};

    AGrid(int columns, int rows);
    ~AGrid();
    AGrid(const AGrid&) = delete;
    AGrid& operator=(const AGrid&) = delete;

    // No index check: callers keep 0 <= i < columns and 0 <= j < rows.
    ANode* getNode(int i, int j) { return &nodes[static_cast<size_t>(i) * rows + j]; }
    void setWalkable(int i, int j, bool walkable);
    void setStartNode(int i, int j) { start = getNode(i, j); }
    void setEndNode(int i, int j) { end = getNode(i, j); }
    ANode* startNode() const { return start; }
    ANode* endNode() const { return end; }
    int getColumns() const { return columns; }
    int getRows() const { return rows; }
    // The stamp of a new search. The nodes keep the stamp of the search that
    // saw them last, so every search over the grid, whichever AStar runs it,
    // takes its stamp from here.
    int nextSearchStamp() { return ++searchStamps; }

    // After every walkable flag is set; later flags do not touch the links.
    void calculateLinks();
    void initNodeLind(ANode* node);
    // The node's links in order, each with its neighbour and cost.
    std::vector<ALink> linksOf(const ANode* node);
    // How far the neighbour of step k lies from a node in the grid's vector.
    ptrdiff_t stepOffset(int k) const { return static_cast<ptrdiff_t>(kSteps[k].dx) * rows + kSteps[k].dy; }
    double stepCost(int k) const { return kSteps[k].diagonal ? diagonalCost : straightCost; }

private:
    ANode* start = nullptr;
    ANode* end = nullptr;
    // Column by column, in one block, which a search walks by the steps'
    // offsets; the nodes never move once made.
    std::vector<ANode> nodes;
    int columns;
    int rows;
    int searchStamps = 1;
    double straightCost = 1.0;
    double diagonalCost = 1.4142135623730951;
};

// The open list: a binary min-heap on f with a placeholder at index 0.
// Ties keep the older node on top and prefer the left child, unless the
// heap is told to break them on h (the node nearer the end first); that is
// the order the battle's replays rely on. Each entry holds its node's f
// and h, which the nodes do not keep, so that sifting compares without
// reaching into the nodes, spread over the grid.
class BinaryHeap {
public:
    // f and h as the bits of their doubles, which order as the numbers do,
    // neither ever being negative; h is 0 unless ties break on it. An entry
    // so compares with another in one step on both.
    struct Entry {
        uint64_t f = 0;
        uint64_t h = 0;
        ANode* node = nullptr;
    };

    static uint64_t bitsOf(double value)
    {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    // Without branches: which of two entries comes first is the search's
    // least foreseeable choice.
    static bool before(const Entry& a, const Entry& b)
    {
        using Key = unsigned __int128;
        return ((static_cast<Key>(a.f) << 64) | a.h) < ((static_cast<Key>(b.f) << 64) | b.h);
    }

    BinaryHeap() : items(1) {}
    void setTiesOnH(bool onH) { tiesOnH = onH; }
    void ins(ANode* node, double f, double h) { ins({bitsOf(f), tiesOnH ? bitsOf(h) : 0, node}); }
    ANode* pop();
    // The node's f has dropped to `f`: its entry takes it and keeps its
    // place, as the battle's replays expect. A node not in the heap is left
    // alone.
    void lowered(ANode* node, double f);
    bool isEmpty() const { return items.size() <= 1; }
    // Empty again, keeping the storage for the next search.
    void clear() { items.resize(1); }

private:
    void ins(const Entry& entry);
    void siftUp(size_t k);
    void place(size_t k, const Entry& entry);

    std::vector<Entry> items;
    bool tiesOnH = false;
};

// A* over an AGrid that stamps nodes instead of keeping open and closed
// sets. The production heuristic is the squared distance in cells, which
// makes the search greedy; both clients of a battle must find the same
// path, so the order of links, the heap's ties and the strict comparisons
// are fixed. An improved node keeps its place in the heap, as battles and
// their replays expect. Any number of searches may share a grid: each search
// takes a fresh stamp from it.
class AStar {
public:
    using Heuristic = double (*)(const ANode& node, const ANode& end);
    // A hook for the tests and the benchmark, which compare the search with
    // shortest-path searches: an admissible heuristic with the heap reordered
    // on improvements finds shortest paths. The battle always runs the
    // default policy.
    struct Policy {
        // Null: the squared distance. Never negative: the open list orders
        // f and h by the bits of their doubles.
        Heuristic heuristic = nullptr;
        // The search as a shortest-path A*: an improved node moves up the
        // heap, and a node once expanded is passed over (with a consistent
        // heuristic no later way to it is shorter).
        bool reorderOnImprove = false;
        // Equal f: the node with the smaller h leaves the heap first (with
        // an admissible heuristic, fewer nodes expanded on open ground).
        bool tiesOnH = false;
    };

    explicit AStar(AGrid* grid) : grid(grid) {}
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;

    // From the grid's start node to its end node; true when the end was reached.
    bool findPath();
    void buildPath();
    double euclidian2(const ANode* node) const;
    // The default policy is the battle's own search.
    void setPolicy(const Policy& p) { policy = p; }
    void setReverse(bool reverse) { reverseFlag = reverse; }
    bool isReverse() const { return reverseFlag; }

    // Nodes the last search expanded (a measure for benchmarks).
    int getExpandedCount() const { return expandedCount; }
    std::vector<ANode*>* getPath() { return &path; }
    std::vector<ANode*>* floydPath() { return &smoothedPath; }

    // Path smoothing: straight runs to their ends, then corners cut where
    // the straight line crosses no blocked cell.
    void floyd();
    static void floydVector(ANode* target, const ANode* a, const ANode* b);
    bool floydCrossAble(const ANode* a, const ANode* b) const;
    static void bresenhamNodes(std::vector<vela::VLPoint>& out, vela::VLPoint p1, vela::VLPoint p2);

private:
    // The battle's search, and the shortest-path one of reorderOnImprove.
    bool search();
    bool searchShortest();
    // With the heuristic as a callable on a node.
    template <typename Estimate>
    bool searchShortestBy(Estimate estimate);
    double heuristicOf(const ANode* node) const;
    void removeStraightRuns();
    void cutCorners();

    bool reverseFlag = false;
    BinaryHeap* openList = nullptr;  // the heap below, during a search
    BinaryHeap heap;
    // The storage of searchShortest's heap, kept from search to search.
    std::vector<KeyHeap::Line> shortestHeap;
    AGrid* grid;
    ANode* end = nullptr;
    ANode* start = nullptr;
    std::vector<ANode*> path;
    std::vector<ANode*> smoothedPath;
    int searchCounter = 1;  // the stamp of the current search, from the grid
    int expandedCount = 0;
    Policy policy;
};
