#include "battle/utils/algorithm/PathFinder.h"

#include "battle/utils/algorithm/AStar.h"
#include "battle/utils/algorithm/Node.h"
#include "pb/battle.pb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
using Cells = std::vector<std::pair<int, int>>;

pb::MapDef mapOf(int width, int height, const std::string& blocks)
{
    pb::MapDef def;
    def.set_mapwidth(width);
    def.set_mapheight(height);
    def.set_mapblockdata(blocks);
    return def;
}

std::string openBlocks(int cells)
{
    std::string text;
    for (int k = 0; k < cells; ++k) {
        text += k ? ",0" : "0";
    }
    return text;
}

Cells pathCellsOf(const std::vector<ANode*>* nodes)
{
    Cells cells;
    for (ANode* node : *nodes) {
        cells.emplace_back(node->x, node->y);
    }
    return cells;
}

TEST(PathFinderTest, BlockDataRunsColumnByColumnFromTheTopRow)
{
    PathFinder finder;
    finder.init(mapOf(30, 20, ",0,,1 ,0,0,0,0,"));  // empty fields skipped; "1 " still blocks
    AStar* search = finder.getSearch();
    ASSERT_NE(search, nullptr);
    // Cell (0, 0) is the second value: column 0 lists row 1 first. The
    // blocked cell is never reached, and no diagonal cuts its corner.
    EXPECT_TRUE(pathCellsOf(finder.findPath(5, 15, 5, 5, false)).empty());
    EXPECT_EQ(pathCellsOf(finder.findPath(15, 15, 15, 15, false)), (Cells{{1, 1}}));
    EXPECT_EQ(pathCellsOf(finder.findPath(5, 15, 25, 5, false)), (Cells{{0, 1}, {1, 1}, {2, 0}}));
}

TEST(PathFinderTest, OnlyALeadingOneBlocksACell)
{
    // A corridor of 3 x 1 cells whose middle value decides.
    struct Case {
        const char* value;
        bool blocks;
    };
    const Case cases[] = {{"1", true},  {" 1", true}, {"1x", true},  {"01", true},
                          {"x", false}, {"2", false}, {"-1", false}, {"0", false}};
    for (const Case& c : cases) {
        PathFinder finder;
        finder.init(mapOf(30, 10, std::string("0,") + c.value + ",0"));
        EXPECT_EQ(finder.findPath(5, 5, 25, 5, false)->empty(), c.blocks) << '"' << c.value << '"';
    }
}

TEST(PathFinderTest, MapsLargerThanTheBattleWorldAreRefused)
{
    PathFinder finder;
    finder.init(mapOf(1200, 720, ""));
    EXPECT_EQ(finder.findPath(5, 715, 1195, 5, false)->size(), 120u);
    for (const auto& [width, height] : {std::pair{1210, 720}, std::pair{1200, 730}}) {
        finder.init(mapOf(width, height, ""));
        EXPECT_TRUE(finder.findPath(5, 5, 15, 5, false)->empty()) << width << " x " << height;
    }
}

TEST(PathFinderTest, TheSearchRunsOneWayAndThePathStartsAtTheCallersPoint)
{
    // 5 x 3 cells with (2, 1) blocked: searched from (0, 1) the path passes
    // above the block, searched from (4, 1) below it.
    PathFinder finder;
    finder.init(mapOf(50, 30, "0,0,0,0,0,0,0,1,0,0,0,0,0,0,0"));
    const Cells above{{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 1}};
    EXPECT_EQ(pathCellsOf(finder.findPath(5, 15, 45, 15, false)), above);
    // fx > tx: searched from (0, 1) as well, and handed back from (4, 1).
    const Cells backward = pathCellsOf(finder.findPath(45, 15, 5, 15, false));
    EXPECT_EQ(Cells(backward.rbegin(), backward.rend()), above);
    const Cells up = pathCellsOf(finder.findPath(5, 5, 5, 25, false));
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up.front(), std::make_pair(0, 0));
    EXPECT_EQ(up.back(), std::make_pair(0, 2));
}

TEST(PathFinderTest, SmoothingKeepsTheEndsOfStraightRunsThenCutsCorners)
{
    PathFinder finder;
    finder.init(mapOf(60, 40, openBlocks(24)));
    EXPECT_EQ(pathCellsOf(finder.findPath(5, 5, 45, 25, false)), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}}));
    EXPECT_EQ(pathCellsOf(finder.findPath(5, 5, 45, 25, true)), (Cells{{0, 0}, {4, 2}}));

    // A block on the straight line forbids that cut: (2, 1) lies under it.
    // Column 2 lists rows 3, 2, 1, 0: the value for (2, 1) is the 11th.
    std::vector<std::string> values(24, "0");
    values[2 * 4 + (3 - 1)] = "1";
    std::string blocks;
    for (const std::string& v : values) {
        blocks += v + ",";
    }
    finder.init(mapOf(60, 40, blocks));
    const Cells smoothed = pathCellsOf(finder.findPath(5, 5, 45, 25, true));
    ASSERT_GT(smoothed.size(), 2u);
    EXPECT_EQ(smoothed.front(), std::make_pair(0, 0));
    EXPECT_EQ(smoothed.back(), std::make_pair(4, 2));
}

TEST(PathFinderTest, ACutEndsTheWalkAtItsNearNode)
{
    // A (0, 0), B (2, 3), C (4, 2), D (6, 3), E (8, 0), no straight run. (4, 0)
    // blocks E-A and (3, 3) blocks E-B, so E-C is the first free cut from E.
    // C-A is free too, but the walk goes on before C and never tests it.
    AGrid grid(9, 4);
    grid.setWalkable(4, 0, false);
    grid.setWalkable(3, 3, false);
    AStar search(&grid);
    const Cells corners{{0, 0}, {2, 3}, {4, 2}, {6, 3}, {8, 0}};
    for (const auto& [x, y] : corners) {
        search.getPath()->push_back(grid.getNode(x, y));
    }
    search.floyd();
    EXPECT_EQ(pathCellsOf(search.floydPath()), (Cells{{0, 0}, {2, 3}, {4, 2}, {8, 0}}));
}

TEST(PathFinderTest, BresenhamTouchesOneOrTwoCellsPerColumn)
{
    using vela::VLPoint;
    auto line = [](VLPoint a, VLPoint b) {
        std::vector<VLPoint> points;
        AStar::bresenhamNodes(points, a, b);
        Cells cells;
        for (const VLPoint& p : points) {
            cells.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
        }
        return cells;
    };
    EXPECT_EQ(line(VLPoint(0, 0), VLPoint(4, 2)), (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 2}}));
    EXPECT_EQ(line(VLPoint(0, 0), VLPoint(1, 3)), (Cells{{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {1, 3}}));
}

TEST(PathFinderTest, PointsOffTheMapAndShortBlockDataGiveNoPathOrOpenCells)
{
    PathFinder finder;
    EXPECT_TRUE(finder.findPath(5, 5, 15, 15, true)->empty());  // no map yet
    finder.init(mapOf(40, 40, "0,0,0"));                        // short: the rest is open
    EXPECT_EQ(pathCellsOf(finder.findPath(5, 35, 35, 5, true)).size(), 2u);
    struct Case {
        double fx, fy, tx, ty;
    };
    const Case offMap[] = {{-5, 5, 15, 15}, {5, 5, 45, 5}, {5, 5, 5, 40}, {1250, 5, 5, 5}, {5, 5, 5, 800}};
    for (const Case& c : offMap) {
        EXPECT_TRUE(finder.findPath(c.fx, c.fy, c.tx, c.ty, true)->empty()) << c.fx << "," << c.fy;
    }
    finder.init(mapOf(5, 5, ""));  // smaller than one cell
    EXPECT_TRUE(finder.findPath(1, 1, 2, 2, true)->empty());
}

// FNV-1a over the cells of a path, its length first.
void hashCells(std::uint64_t& hash, const std::vector<ANode*>& nodes)
{
    auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(nodes.size());
    for (const ANode* node : nodes) {
        mix(static_cast<std::uint64_t>(node->x) << 16 | static_cast<std::uint64_t>(node->y));
    }
}

// The raw engine output of mt19937 is the same everywhere (the standard's
// distributions are not): block data and points are drawn from it directly.
std::string randomBlocks(std::mt19937& random, int cells, unsigned percent)
{
    std::string text;
    for (int k = 0; k < cells; ++k) {
        text += random() % 100 < percent ? "1," : "0,";
    }
    return text;
}

// Hashes of the battle search's paths over seeded 1200 x 720 maps, raw and
// smoothed, through the path finder (both query directions) and through the
// search itself. These values must never change: stored replays and the
// other client of a battle depend on every path they cover.
TEST(PathFinderTest, GoldenPathsOfTheBattleSearch)
{
    std::uint64_t finderRaw = 14695981039346656037ull;
    std::uint64_t finderSmoothed = finderRaw;
    std::uint64_t searchRaw = finderRaw;
    std::uint64_t searchSmoothed = finderRaw;
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        PathFinder finder;
        finder.init(mapOf(1200, 720, randomBlocks(random, 120 * 72, 20 + 5 * seed)));
        for (int k = 0; k < 40; ++k) {
            const double fx = random() % 12000 / 10.0, fy = random() % 7200 / 10.0;
            const double tx = random() % 12000 / 10.0, ty = random() % 7200 / 10.0;
            hashCells(finderRaw, *finder.findPath(fx, fy, tx, ty, false));
            hashCells(finderSmoothed, *finder.findPath(fx, fy, tx, ty, true));
        }

        AGrid grid(120, 72);
        for (int i = 0; i < 120; ++i) {
            for (int j = 0; j < 72; ++j) {
                grid.setWalkable(i, j, random() % 100 >= 30);
            }
        }
        grid.calculateLinks();
        AStar search(&grid);
        for (int k = 0; k < 40; ++k) {
            // One draw a statement: the order of a call's arguments is the
            // compiler's own (these goldens were drawn row first).
            const int startRow = static_cast<int>(random() % 72);
            const int startColumn = static_cast<int>(random() % 120);
            const int endRow = static_cast<int>(random() % 72);
            const int endColumn = static_cast<int>(random() % 120);
            grid.setStartNode(startColumn, startRow);
            grid.setEndNode(endColumn, endRow);
            search.setReverse(random() % 2 == 0);
            search.findPath();
            hashCells(searchRaw, *search.getPath());
            search.floyd();
            hashCells(searchSmoothed, *search.floydPath());
        }
    }
    EXPECT_EQ(finderRaw, 15161580102255781381ull);
    EXPECT_EQ(finderSmoothed, 14060685778556606458ull);
    EXPECT_EQ(searchRaw, 14899213084270059591ull);
    EXPECT_EQ(searchSmoothed, 8031241173941388928ull);
}

}  // namespace
