#include "battle/utils/algorithm/PathFinder.h"

#include "battle/utils/algorithm/AStar.h"
#include "battle/utils/algorithm/Node.h"
#include "pb/battle.pb.h"

#include <gtest/gtest.h>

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

Cells cellsOf(const std::vector<ANode*>* nodes)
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
    EXPECT_TRUE(cellsOf(finder.findPath(5, 15, 5, 5, false)).empty());
    EXPECT_EQ(cellsOf(finder.findPath(15, 15, 15, 15, false)), (Cells{{1, 1}}));
    EXPECT_EQ(cellsOf(finder.findPath(5, 15, 25, 5, false)), (Cells{{0, 1}, {1, 1}, {2, 0}}));
}

TEST(PathFinderTest, TheSearchRunsOneWayAndThePathStartsAtTheCallersPoint)
{
    PathFinder finder;
    finder.init(mapOf(60, 60, openBlocks(36)));
    const Cells forward = cellsOf(finder.findPath(5, 5, 45, 5, false));
    ASSERT_FALSE(forward.empty());
    EXPECT_EQ(forward.front(), std::make_pair(0, 0));
    const Cells backward = cellsOf(finder.findPath(45, 5, 5, 5, false));
    EXPECT_EQ(Cells(backward.rbegin(), backward.rend()), forward);
    const Cells up = cellsOf(finder.findPath(5, 5, 5, 45, false));
    EXPECT_EQ(up.front(), std::make_pair(0, 0));
    EXPECT_EQ(up.back(), std::make_pair(0, 4));
}

TEST(PathFinderTest, SmoothingKeepsTheEndsOfStraightRunsThenCutsCorners)
{
    PathFinder finder;
    finder.init(mapOf(60, 40, openBlocks(24)));
    EXPECT_EQ(cellsOf(finder.findPath(5, 5, 45, 25, false)), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}}));
    EXPECT_EQ(cellsOf(finder.findPath(5, 5, 45, 25, true)), (Cells{{0, 0}, {4, 2}}));

    // A block on the straight line forbids that cut: (2, 1) lies under it.
    // Column 2 lists rows 3, 2, 1, 0: the value for (2, 1) is the 11th.
    std::vector<std::string> values(24, "0");
    values[2 * 4 + (3 - 1)] = "1";
    std::string blocks;
    for (const std::string& v : values) {
        blocks += v + ",";
    }
    finder.init(mapOf(60, 40, blocks));
    const Cells smoothed = cellsOf(finder.findPath(5, 5, 45, 25, true));
    ASSERT_GT(smoothed.size(), 2u);
    EXPECT_EQ(smoothed.front(), std::make_pair(0, 0));
    EXPECT_EQ(smoothed.back(), std::make_pair(4, 2));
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
    finder.init(mapOf(40, 40, "0,0,0"));  // short: the rest is open
    EXPECT_EQ(cellsOf(finder.findPath(5, 35, 35, 5, true)).size(), 2u);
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

}  // namespace
