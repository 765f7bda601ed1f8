/*
 * Runs tile effects on a small picture and checks where the corners of single tiles end up. A
 * table drives effects to fixed times and compares one tile for each case. Turning off, shuffling
 * and shattering have tests of their own, which check sets, ranges and repeatability instead of
 * places known beforehand. The last test draws a frame and compares it with a stored image. An
 * action has to go through run() before its tiles are read or it is stepped further.
 */
#include "actions/VLActionTiledGrid.h"

#include "GridEffectTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

namespace vela::test {
namespace {

using VLActionTiledGridTest = GridEffectTest;

// A hidden tile has all four corners at the origin. The quad is read as 12 floats in a row from
// bl.x, so this depends on four corners of three floats each with bl first. The tile resting at
// (0, 0) is not mistaken for a hidden one, since its other corners are at 8.
bool isOff(const vlQuad3& q)
{
    const float* f = &q.bl.x;
    return std::all_of(f, f + 12, [](float v) { return v == 0; });
}

struct TileCase {
    const char* name;
    // A factory and not an action, so that each action is created only when its case runs.
    std::function<VLTiledGrid3DAction*()> make;
    int steps;  // of 0.25 s each on a 1 s effect: t = steps / 4
    VLPoint tile;
    vlQuad3 expected;
};

// The corners go in the order bottom-left, bottom-right, top-left, top-right, the order in which
// the comparison walks the floats.
vlQuad3 quad(float left, float bottom, float right, float top, float z = 0)
{
    return {{left, bottom, z}, {right, bottom, z}, {left, top, z}, {right, top, z}};
}

// The window is 32 x 32 pixels; on a 4 x 4 grid tile (i, j) rests on
// (8i, 8j) to (8i + 8, 8j + 8).
TEST_F(VLActionTiledGridTest, EffectsMoveTheTilesAtFixedTimes)
{
    const VLSize grid(4, 4);
    // Tile (1, 1) has i + j = 2, half of the front's 4. Each edge moves in by 3.9375 of the 4
    // pixels to the centre, which leaves a square of 8 / 64 = 0.125 pixels.
    const float shrink = 4 * (1 - 1 / 64.0f);       // (1/2)^6 of a tile shown
    // For tile (3, 3) the ratio is 4 / 6, and for row 3 of the downward fade it is 2 / 3. About
    // 0.70 of the 8 pixels stay.
    const float bigShrink = 4 * (1 - 64 / 729.0f);  // (2/3)^6 shown
    const vlQuad3 off{};
    // The lambdas hold grid by reference, which works because it outlives the table. Fades by row
    // change only y, so a flattening tile keeps its full width. The split cases rest on tiles of
    // 32 / 3 or 16 pixels and move by 0.5 x 32 = 16.
    const TileCase cases[] = {
        // At t = 0.5 the front has reached i + j = 4.
        {"tr first tile off", [&] { return VLFadeOutTRTiles::create(1, grid); }, 2, {0, 0}, off},
        {"tr shrinking",
         [&] { return VLFadeOutTRTiles::create(1, grid); },
         2,
         {1, 1},
         quad(8 + shrink, 8 + shrink, 16 - shrink, 16 - shrink)},
        {"tr whole", [&] { return VLFadeOutTRTiles::create(1, grid); }, 2, {3, 3}, quad(24, 24, 32, 32)},
        {"tr all shown at t0", [&] { return VLFadeOutTRTiles::create(1, grid); }, 0, {0, 0}, quad(0, 0, 8, 8)},
        {"bl first tile kept", [&] { return VLFadeOutBLTiles::create(1, grid); }, 4, {0, 0}, quad(0, 0, 8, 8)},
        {"bl shrinking",
         [&] { return VLFadeOutBLTiles::create(1, grid); },
         2,
         {3, 3},
         quad(24 + bigShrink, 24 + bigShrink, 32 - bigShrink, 32 - bigShrink)},
        {"up bottom row off", [&] { return VLFadeOutUpTiles::create(1, grid); }, 2, {1, 0}, off},
        {"up flattening",
         [&] { return VLFadeOutUpTiles::create(1, grid); },
         2,
         {0, 1},
         quad(0, 8 + shrink, 8, 16 - shrink)},
        {"down bottom row kept", [&] { return VLFadeOutDownTiles::create(1, grid); }, 2, {2, 0}, quad(16, 0, 24, 8)},
        {"down flattening",
         [&] { return VLFadeOutDownTiles::create(1, grid); },
         2,
         {0, 3},
         quad(0, 24 + bigShrink, 8, 32 - bigShrink)},
        // Flat tiles on the wave of their bottom-left corner.
        {"waves tiles",
         [&] { return VLWavesTiles3D::create(1, grid, 1, 10); },
         1,
         {1, 2},
         quad(8, 16, 16, 24, 9.713380f)},
        // A checkerboard half a wave apart.
        {"jump even", [&] { return VLJumpTiles3D::create(1, grid, 1, 10); }, 1, {0, 0}, quad(0, 0, 8, 8, 10)},
        {"jump odd", [&] { return VLJumpTiles3D::create(1, grid, 1, 10); }, 1, {1, 0}, quad(8, 0, 16, 8, -10)},
        // Rows 0 and 2 left, row 1 right, by t x the window's width in pixels.
        {"split row 0", [] { return VLSplitRows::create(1, 3); }, 2, {0, 0}, quad(-16, 0, 16, 32 / 3.0f)},
        {"split row 1", [] { return VLSplitRows::create(1, 3); }, 2, {0, 1}, quad(16, 32 / 3.0f, 48, 64 / 3.0f)},
        {"split row 2", [] { return VLSplitRows::create(1, 3); }, 2, {0, 2}, quad(-16, 64 / 3.0f, 16, 32)},
        {"split col 1", [] { return VLSplitCols::create(1, 2); }, 2, {1, 0}, quad(16, 16, 32, 48)},
        // A shake range of 0 keeps the tiles still.
        {"shaky range 0", [&] { return VLShakyTiles3D::create(1, grid, 0, true); }, 2, {2, 1}, quad(16, 8, 24, 16)},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        VLTiledGrid3DAction* action = c.make();
        ASSERT_NE(action, nullptr);
        run(action, c.steps);
        ASSERT_NE(tiles(), nullptr);
        const vlQuad3 q = action->tile(c.tile);
        const float* got = &q.bl.x;
        const float* want = &c.expected.bl.x;
        for (int k = 0; k < 12; ++k) {
            // The tolerance has to stay well below the 0.125 pixels that the smallest visible tile
            // measures.
            EXPECT_NEAR(got[k], want[k], 1e-3) << "coordinate " << k;
        }
        // The grid comes off after each case, so the next effect does not begin on a picture that
        // still carries this one.
        picture->setGrid(nullptr);
    }
}

TEST_F(VLActionTiledGridTest, TurnOffTilesHidesItsShareInTheSeededOrder)
{
    // Returns the grid positions of the hidden tiles, so that two runs can be compared tile by
    // tile and not just by count.
    const auto hidden = [&](VLTiledGrid3DAction* action) {
        std::set<std::pair<int, int>> off;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (isOff(action->tile(VLPoint(i, j)))) {
                    off.insert({i, j});
                }
            }
        }
        return off;
    };
    VLTurnOffTiles* turnOff = VLTurnOffTiles::create(1, VLSize(4, 4));
    run(turnOff, 0);
    EXPECT_TRUE(hidden(turnOff).empty());
    // run() with 0 steps left the effect at t = 0, so this step lands on t = 0.5, where 8 of the
    // 16 tiles are hidden.
    turnOff->step(0.5f);
    const std::set<std::pair<int, int>> half = hidden(turnOff);
    EXPECT_EQ(half.size(), 8u);
    turnOff->step(0.5f);
    EXPECT_EQ(hidden(turnOff).size(), 16u);

    // Without a seed it seeds 0: another run and seed 0 given hide the same tiles.
    rand();
    // The rand() call before this moves the shared generator on. Equal sets therefore show that
    // the order comes from the seed and not from the generator's state.
    VLTurnOffTiles* again = VLTurnOffTiles::create(1, VLSize(4, 4), 0);
    run(again, 2);
    EXPECT_EQ(hidden(again), half);
    auto* copy = static_cast<VLTurnOffTiles*>(turnOff->copy()->autorelease());
    run(copy, 2);
    EXPECT_EQ(hidden(copy), half);
}

TEST_F(VLActionTiledGridTest, ShuffledTilesEndOnAPermutationOfThePlaces)
{
    VLShuffleTiles* shuffle = VLShuffleTiles::create(1, VLSize(4, 4), 7);
    run(shuffle, 0);
    // Collects the bottom-left corners at the end. Two tiles on one place would leave fewer than
    // 16 entries.
    std::set<std::pair<float, float>> places;
    bool anyMoved = false;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const vlQuad3 q = shuffle->tile(VLPoint(i, j));
            EXPECT_EQ(q.bl.x, 8 * i);
            EXPECT_EQ(q.bl.y, 8 * j);
        }
    }
    shuffle->step(1);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const vlQuad3 q = shuffle->tile(VLPoint(i, j));
            EXPECT_EQ(q.tr.x - q.bl.x, 8);  // moved whole
            places.insert({q.bl.x, q.bl.y});
            anyMoved = anyMoved || q.bl.x != 8 * i || q.bl.y != 8 * j;
            const VLSize delta = shuffle->getDelta(VLSize(i, j));
            // The delta counts whole tiles: a tile from column 3 with a delta of -2 ends at x = 8
            // x (3 - 2) = 8.
            EXPECT_EQ(q.bl.x, 8 * (i + delta.width));
        }
    }
    EXPECT_EQ(places.size(), 16u);
    // Needed besides the count, since tiles that all stayed at home would also fill 16 places.
    EXPECT_TRUE(anyMoved);
    // The shuffle itself: the same numbers, swapped; nothing for length 0.
    unsigned int order[5] = {0, 1, 2, 3, 4};
    VLShuffleTiles::shuffle(order, 5);
    std::sort(order, order + 5);
    EXPECT_EQ(order[4], 4u);
    VLShuffleTiles::shuffle(nullptr, 0);
}

TEST_F(VLActionTiledGridTest, ShatteringThrowsTheTilesOnceWithinTheRange)
{
    VLShatteredTiles3D* shatter = VLShatteredTiles3D::create(1, VLSize(4, 4), 2, false);
    run(shatter, 1);
    const vlQuad3 thrown = shatter->tile(VLPoint(1, 2));
    // The right edge of tile (1, 2) rests at x = 16. With a range of 2 the offset is a whole
    // number from -2 to 1, as the upper end is excluded.
    const float dx = thrown.br.x - 16;
    EXPECT_TRUE(dx >= -2 && dx < 2 && dx == std::floor(dx)) << dx;
    EXPECT_EQ(thrown.tl.z, 0);
    // A second step must leave the corners as they are; a new throw in every frame would make the
    // tiles shake.
    shatter->step(0.25f);
    const vlQuad3 later = shatter->tile(VLPoint(1, 2));
    EXPECT_EQ(later.br.x, thrown.br.x);
    EXPECT_EQ(later.tl.y, thrown.tl.y);
}

TEST_F(VLActionTiledGridTest, GoldenFadeOutHalfway)
{
    run(VLFadeOutTRTiles::create(1, VLSize(4, 4)), 2);
    draw();
    expectGolden("vela/actions/golden/fade_out_tr_half.png");
}

}  // namespace
}  // namespace vela::test
