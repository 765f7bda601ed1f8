/*
 * Checks the grid search against hand-drawn maps, against itself and against an independent
 * Dijkstra. Pictures become grids through Map, whose find sets the ends on the grid, runs the
 * search and returns the path as cells; an empty list stands for no path. The heap and the open
 * list are also driven directly, to pin how ties are broken, since equal costs decide which of
 * several paths comes out. Links must be calculated after the last cell is set and before a
 * search.
 */
#include "battle/utils/algorithm/AStar.h"

#include "battle/utils/algorithm/Node.h"
#include "battle/utils/algorithm/Octile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
using Cells = std::vector<std::pair<int, int>>;

Cells cellsOf(const std::vector<ANode*>& nodes)
{
    Cells cells;
    for (const ANode* node : nodes) {
        cells.emplace_back(node->x, node->y);
    }
    return cells;
}

// A grid drawn as rows of text, top row first: '#' blocks a cell.
struct Map {
    // All rows must be as long as the first, which sets the width. Row j of the grid is row rows -
    // 1 - j of the picture: in three rows, j = 0 reads picture[2], the bottom one.
    explicit Map(const std::vector<std::string>& picture)
        : grid(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()))
    {
        const int rows = static_cast<int>(picture.size());
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < static_cast<int>(picture[0].size()); ++i) {
                grid.setWalkable(i, j, picture[rows - 1 - j][i] != '#');
            }
        }
        grid.calculateLinks();
    }
    // The ends are kept on the grid and the direction on the search, so all three are set on each
    // call; a reversed search does not carry over into the next.
    Cells find(int sx, int sy, int ex, int ey, bool reverse = false)
    {
        grid.setStartNode(sx, sy);
        grid.setEndNode(ex, ey);
        search.setReverse(reverse);
        return search.findPath() ? cellsOf(*search.getPath()) : Cells{};
    }
    AGrid grid;
    // Declared after the grid, which is therefore built first. It points at this object's own
    // grid, so a copied Map would still search the original's.
    AStar search{&grid};
};

double cost(const Cells& cells)
{
    double total = 0;
    // Starts at the second cell, so an empty list or a single cell costs 0. A step that changes
    // both coordinates is diagonal: {0, 0}, {1, 1}, {1, 2} costs sqrt 2 + 1.
    for (size_t k = 1; k < cells.size(); ++k) {
        const bool diagonal = cells[k].first != cells[k - 1].first && cells[k].second != cells[k - 1].second;
        total += diagonal ? std::sqrt(2.0) : 1.0;
    }
    return total;
}

// Keeps the order in which the grid lists the links, so the tests pin that order too: column by
// column, lower rows first.
Cells linksOf(AGrid& grid, int x, int y)
{
    Cells cells;
    for (const ALink& link : grid.linksOf(grid.getNode(x, y))) {
        cells.emplace_back(link.node->x, link.node->y);
    }
    return cells;
}

TEST(AStarTest, LinksSkipBlockedCellsAndCutCorners)
{
    Map map({"...", "...", ".#."});  // (1, 0) blocked
    // (1, 0) is blocked, and the diagonal to (1, 1) would cut its corner, which leaves only the
    // cell above.
    EXPECT_EQ(linksOf(map.grid, 0, 0), (Cells{{0, 1}}));
    EXPECT_EQ(linksOf(map.grid, 1, 1), (Cells{{0, 1}, {0, 2}, {1, 2}, {2, 1}, {2, 2}}));
}

TEST(AStarTest, SearchCases)
{
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int sx, sy, ex, ey;
        Cells expected;
    };
    const Case cases[] = {
        {"open diagonal", {"...", "...", "..."}, 0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
        // Greedy on purpose: 6 + sqrt 2 where 4 + 2 sqrt 2 exists.
        {"squared heuristic",
         {"......", "..#...", "..#...", "......"},
         0,
         0,
         5,
         3,
         {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"corridor", {"#####", ".....", "#####"}, 0, 1, 4, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"U-trap",
         {".....", ".#.#.", ".#.#.", ".###.", "....."},
         2,
         3,
         2,
         0,
         {{2, 3}, {2, 4}, {1, 4}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
        {"refused diagonal", {"..", "#."}, 0, 1, 1, 0, {{0, 1}, {1, 1}, {1, 0}}},
        {"blocked end", {"..#", "..."}, 0, 0, 2, 1, {}},
        {"walled off", {".#.", ".#.", ".#."}, 0, 0, 2, 2, {}},
        {"start equals end", {"...", "..."}, 1, 1, 1, 1, {{1, 1}}},
        {"blocked start", {"#..", "..."}, 0, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        Map map(c.picture);
        EXPECT_EQ(map.find(c.sx, c.sy, c.ex, c.ey), c.expected) << c.name;
    }
    // Index 1 is the squared heuristic case; a case put in before it moves it.
    Map greedy(cases[1].picture);
    EXPECT_NEAR(cost(greedy.find(0, 0, 5, 3)), 6 + std::sqrt(2.0), 1e-12);
}

TEST(AStarTest, ReversedPathsAndLeftoversOfEarlierSearches)
{
    Map map({"....", "....", "...."});
    const Cells forward = map.find(0, 0, 3, 2);
    map.find(3, 0, 0, 2);  // leaves other f, g and parents behind
    EXPECT_EQ(map.find(0, 0, 3, 2), forward);
    Cells reversed = map.find(0, 0, 3, 2, true);
    EXPECT_EQ(Cells(reversed.rbegin(), reversed.rend()), forward);
}

TEST(AStarTest, SearchesSharingAGridStayApart)
{
    // Two searches take turns on one grid; a twin grid with a single search
    // answers the same queries.
    std::mt19937 random(7);
    AGrid shared(48, 32);
    AGrid twin(48, 32);
    for (int i = 0; i < 48; ++i) {
        for (int j = 0; j < 32; ++j) {
            const bool walkable = random() % 100 >= 25;
            shared.setWalkable(i, j, walkable);
            twin.setWalkable(i, j, walkable);
        }
    }
    shared.calculateLinks();
    twin.calculateLinks();
    AStar first(&shared);
    AStar second(&shared);
    AStar alone(&twin);
    for (int k = 0; k < 30; ++k) {
        // Each declarator is a full expression, so the draws happen from left to right and the
        // seed gives the same queries with every compiler.
        const int sx = random() % 48, sy = random() % 32, ex = random() % 48, ey = random() % 32;
        AStar& turn = k % 2 ? second : first;
        shared.setStartNode(sx, sy);
        shared.setEndNode(ex, ey);
        twin.setStartNode(sx, sy);
        twin.setEndNode(ex, ey);
        EXPECT_EQ(turn.findPath(), alone.findPath()) << k;
        EXPECT_EQ(cellsOf(*turn.getPath()), cellsOf(*alone.getPath())) << k;
    }
}

// Pops every node after inserting nodes of the given f and h in order;
// returns the order of insertion of what came out.
std::vector<int> popOrder(const std::vector<std::pair<double, double>>& fh, bool tiesOnH = false)
{
    std::vector<ANode> nodes;
    nodes.reserve(fh.size());
    BinaryHeap heap;
    heap.setTiesOnH(tiesOnH);
    for (size_t i = 0; i < fh.size(); ++i) {
        nodes.emplace_back(static_cast<int>(i), 0);
    }
    // All nodes exist before the first insert: the heap works on their addresses, which a growing
    // vector would change.
    for (size_t i = 0; i < fh.size(); ++i) {
        heap.ins(&nodes[i], fh[i].first, fh[i].second);
    }
    std::vector<int> order;
    while (!heap.isEmpty()) {
        order.push_back(heap.pop()->x);
    }
    return order;
}

// In the first case popping 0 moves 4 to the top, where equal children do not displace it; then 3,
// 2 and 1 follow in the same way.
TEST(AStarTest, HeapTiesKeepTheOlderNodeAndPreferTheLeftChild)
{
    // Equal f: a newer node never rises above an older one; the last node
    // moved to the top on a pop stays there against children of equal f.
    EXPECT_EQ(popOrder({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}), (std::vector<int>{0, 4, 3, 2, 1}));
    // Two children of equal f below the top: the left one comes up first.
    EXPECT_EQ(popOrder({{0, 0}, {1, 0}, {1, 0}, {2, 0}}), (std::vector<int>{0, 1, 2, 3}));
    // Told to, the heap breaks ties on h instead.
    EXPECT_EQ(popOrder({{1, 5}, {1, 3}}), (std::vector<int>{0, 1}));
    // Node 1 rises above node 0 because its h of 3 is below 5.
    EXPECT_EQ(popOrder({{1, 5}, {1, 3}}, true), (std::vector<int>{1, 0}));
}

TEST(AStarTest, TheHeldOpenListLeavesInOrderOfFAndH)
{
    // Random inserts, decreases and pops, many of them ties, against the
    // open nodes' own f and h: whatever leaves, from the heap or held out of
    // it, comes first of those open.
    std::mt19937 random(63);
    for (bool tiesOnH : {false, true}) {
        std::vector<ANode> nodes;
        // The list is given addresses of these nodes, so the vector must not grow past this; the
        // insert below stops at 400.
        nodes.reserve(400);
        std::vector<std::pair<double, double>> fh;
        std::vector<bool> open;
        std::vector<KeyHeap::Line> storage;
        HeldOpenList list(storage, tiesOnH);
        // Without ties on h the second part is 0 for all, so nodes of equal f count as tied and
        // may leave in either order.
        auto key = [&](size_t i) { return std::pair{fh[i].first, tiesOnH ? fh[i].second : 0.0}; };
        for (int step = 0; step < 2000; ++step) {
            // Once 400 nodes exist, a draw of 0 pops instead.
            const unsigned what = random() % 4;
            if (what == 0 && nodes.size() < 400) {
                nodes.emplace_back(static_cast<int>(nodes.size()), 0);
                fh.emplace_back(10 + random() % 8, random() % 4);
                open.push_back(true);
                list.ins(&nodes.back(), fh.back().first, fh.back().second);
            } else if (what == 1 && !nodes.empty()) {
                const size_t i = random() % nodes.size();
                // Only open nodes are lowered, and f stays at 0 or more: 2 is the least that
                // passes, and at most 2 is taken off.
                if (open[i] && fh[i].first > 1) {
                    fh[i].first -= 1 + random() % 2;
                    list.lowered(&nodes[i], fh[i].first, fh[i].second);
                }
            } else if (!list.isEmpty()) {
                const size_t out = static_cast<size_t>(list.pop()->x);
                ASSERT_TRUE(open[out]) << step;
                for (size_t i = 0; i < nodes.size(); ++i) {
                    ASSERT_FALSE(open[i] && key(i) < key(out)) << step << ": " << i << " before " << out;
                }
                open[out] = false;
                EXPECT_EQ(nodes[out].heapIndex, 0u);
            }
        }
    }
}

// Shortest path costs over the same links, for comparison.
double dijkstra(AGrid& grid, int sx, int sy, int ex, int ey)
{
    const int columns = grid.getColumns();
    std::vector<double> best(static_cast<size_t>(columns) * grid.getRows(), INFINITY);
    using Entry = std::pair<double, ANode*>;
    // priority_queue puts the greatest on top, so the comparison is turned round to get the
    // cheapest.
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    auto index = [&](const ANode* n) { return static_cast<size_t>(n->y) * columns + n->x; };
    ANode* start = grid.getNode(sx, sy);
    best[index(start)] = 0;
    open.push({0, start});
    while (!open.empty()) {
        auto [d, node] = open.top();
        open.pop();
        // A node found again more cheaply is pushed a second time; its older, dearer entry is
        // dropped here.
        if (d > best[index(node)]) {
            continue;
        }
        // Tested on the pop, not on the push: only then can no cheaper way turn up.
        if (node->x == ex && node->y == ey) {
            return d;
        }
        for (const ALink& link : grid.linksOf(node)) {
            const double next = d + link.cost;
            if (next < best[index(link.node)]) {
                best[index(link.node)] = next;
                open.push({next, link.node});
            }
        }
    }
    return INFINITY;
}

TEST(AStarTest, AnAdmissibleHeuristicFindsShortestPathsOnRandomGrids)
{
    std::mt19937 random(20261216);
    for (int round = 0; round < 12; ++round) {
        AGrid grid(64, 64);
        std::bernoulli_distribution blocked(0.25);
        for (int i = 0; i < 64; ++i) {
            for (int j = 0; j < 64; ++j) {
                grid.setWalkable(i, j, !blocked(random));
            }
        }
        grid.calculateLinks();
        AStar search(&grid);
        std::uniform_int_distribution<int> cell(0, 63);
        for (int k = 0; k < 10; ++k) {
            const int sx = cell(random), sy = cell(random), ex = cell(random), ey = cell(random);
            // Blocked ends are covered by SearchCases; a blocked start stays in, since links lead
            // out of it.
            if (!grid.getNode(ex, ey)->walkable) {
                continue;
            }
            grid.setStartNode(sx, sy);
            grid.setEndNode(ex, ey);
            const double shortest = dijkstra(grid, sx, sy, ex, ey);
            // Both tie rules of the heap: neither may cost optimality.
            for (bool tiesOnH : {false, true}) {
                search.setPolicy({octile, true, tiesOnH});
                if (!search.findPath()) {
                    // A failed search is right only if Dijkstra did not reach the end either.
                    EXPECT_EQ(shortest, INFINITY);
                    continue;
                }
                // Costs are compared, not cells, as several shortest paths may exist; the
                // tolerance absorbs sums rounded in another order.
                EXPECT_NEAR(cost(cellsOf(*search.getPath())), shortest, 1e-9)
                    << sx << "," << sy << " to " << ex << "," << ey << (tiesOnH ? ", ties on h" : "");
            }
        }
    }
}

}  // namespace
