#include "actions/VLActionGrid3D.h"

#include "GridEffectTest.h"

#include "actions/VLActionPageTurn3D.h"

#include <cmath>
#include <functional>

namespace vela::test {
namespace {

using VLActionGrid3DTest = GridEffectTest;

struct VertexCase {
    const char* name;
    std::function<VLGrid3DAction*()> make;
    int steps;  // of 0.25 s each on a 1 s effect: t = steps / 4
    VLPoint vertex;
    vlVertex3F expected;
};

// The window is 32 x 32; on a 4 x 4 grid vertex (i, j) rests at (8i, 8j, 0).
TEST_F(VLActionGrid3DTest, EffectsMoveTheVerticesAtFixedTimes)
{
    const VLSize grid(4, 4);
    const VLPoint centre(16, 16);
    const VertexCase cases[] = {
        // Already moved at t = 0 by the vertex's own phase.
        {"waves3d t0", [&] { return VLWaves3D::create(1, grid, 1, 10); }, 0, {1, 2}, {8, 16, 2.377026f}},
        {"waves3d t.25", [&] { return VLWaves3D::create(1, grid, 1, 10); }, 1, {1, 2}, {8, 16, 9.713380f}},
        // Full weight at the centre, (2/10)^2 near the rim, nothing outside.
        {"ripple centre",
         [&] { return VLRipple3D::create(1, grid, centre, 10, 1, 10); },
         1,
         {2, 2},
         {16, 16, 5.403023f}},
        {"ripple rim", [&] { return VLRipple3D::create(1, grid, centre, 10, 1, 10); }, 1, {1, 2}, {8, 16, 0.392027f}},
        {"ripple outside", [&] { return VLRipple3D::create(1, grid, centre, 10, 1, 10); }, 1, {2, 0}, {16, 0, 0}},
        {"liquid inner", [&] { return VLLiquid::create(1, grid, 1, 10); }, 1, {1, 2}, {17.968017f, 25.872273f, 0}},
        {"liquid border", [&] { return VLLiquid::create(1, grid, 1, 10); }, 1, {0, 2}, {0, 16, 0}},
        // The horizontal wave reads the x the vertical one has moved.
        {"waves both",
         [&] { return VLWaves::create(1, grid, 1, 10, true, true); },
         1,
         {1, 2},
         {17.872273f, 25.840716f, 0}},
        {"waves vertical",
         [&] { return VLWaves::create(1, grid, 1, 10, false, true); },
         1,
         {1, 2},
         {17.872273f, 16, 0}},
        {"twirl corner",
         [&] { return VLTwirl::create(1, grid, centre, 1, 10); },
         1,
         {0, 0},
         {36.150958f, 26.292662f, 0}},
        {"twirl middle", [&] { return VLTwirl::create(1, grid, centre, 1, 10); }, 1, {2, 2}, {16, 16, 0}},
        {"lens inside", [&] { return VLLens3D::create(1, grid, centre, 10); }, 2, {1, 2}, {8, 16, 2.268919f}},
        {"lens centre", [&] { return VLLens3D::create(1, grid, centre, 10); }, 2, {2, 2}, {16, 16, 0}},
        // A shake range of 0 keeps the mesh still.
        {"shaky range 0", [&] { return VLShaky3D::create(1, grid, 0, true); }, 2, {1, 1}, {8, 8, 0}},
        // Half a flip: the low side at s (1 - cos 45), raised by s / 4.
        {"flipx low", [] { return VLFlipX3D::create(1); }, 2, {0, 0}, {9.372583f, 0, 8}},
        {"flipx high", [] { return VLFlipX3D::create(1); }, 2, {1, 1}, {22.627417f, 32, -8}},
        {"flipy high", [] { return VLFlipY3D::create(1); }, 2, {0, 1}, {0, 22.627417f, -8}},
        {"flipy low", [] { return VLFlipY3D::create(1); }, 2, {1, 0}, {32, 9.372583f, 8}},
        // Mirrored at the end; sin(pi) in floats is just below 0, so the floor lifts by 1.
        {"flip end", [] { return VLFlipX3D::create(1); }, 4, {0, 1}, {32, 32, 1}},
        // No z under 0.5; the page starts flat.
        {"page t0", [&] { return VLPageTurn3D::create(1, grid); }, 0, {2, 3}, {16, 24, 0.5f}},
        {"page t.25", [&] { return VLPageTurn3D::create(1, grid); }, 1, {2, 3}, {15.956076f, 24.001410f, 0.5f}},
    };
    for (const VertexCase& c : cases) {
        SCOPED_TRACE(c.name);
        VLGrid3DAction* action = c.make();
        ASSERT_NE(action, nullptr);
        run(action, c.steps);
        ASSERT_NE(mesh(), nullptr);
        const vlVertex3F v = action->vertex(c.vertex);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3);
        EXPECT_NEAR(v.z, c.expected.z, 1e-3);
        picture->setGrid(nullptr);
    }
}

TEST_F(VLActionGrid3DTest, ShakingStaysWithinTheRange)
{
    VLShaky3D* shaky = VLShaky3D::create(1, VLSize(4, 4), 3, false);
    run(shaky, 1);
    bool moved = false;
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 4; ++j) {
            const vlVertex3F v = shaky->vertex(VLPoint(i, j));
            const float dx = v.x - 8 * i;
            EXPECT_TRUE(dx >= -3 && dx < 3 && dx == std::floor(dx)) << dx;
            EXPECT_EQ(v.z, 0);
            moved = moved || dx != 0;
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(VLActionGrid3DTest, TheLensWorksOncePerPosition)
{
    VLLens3D* lens = VLLens3D::create(1, VLSize(4, 4), VLPoint(16, 16), 10);
    run(lens, 1);
    const float raised = lens->vertex(VLPoint(1, 2)).z;
    EXPECT_GT(raised, 0);
    // Stamp the mesh: an unchanged lens leaves it alone, even when set to the same point.
    lens->setVertex(VLPoint(1, 2), vlVertex3F{8, 16, 99});
    lens->setPosition(VLPoint(16, 16));
    lens->step(0.25f);
    EXPECT_EQ(lens->vertex(VLPoint(1, 2)).z, 99);
    lens->setPosition(VLPoint(8, 16));
    lens->step(0.25f);
    EXPECT_EQ(lens->vertex(VLPoint(1, 2)).z, 0);  // now at the lens's centre
    EXPECT_NEAR(lens->vertex(VLPoint(2, 2)).z, raised, 1e-4);
}

TEST_F(VLActionGrid3DTest, CopiesRepeatTheEffect)
{
    VLRipple3D* ripple = VLRipple3D::create(1, VLSize(4, 4), VLPoint(16, 16), 10, 1, 10);
    ripple->setAmplitudeRate(0.5f);
    auto* copy = static_cast<VLRipple3D*>(ripple->copy()->autorelease());
    EXPECT_EQ(copy->getAmplitudeRate(), 1);  // the rate starts again
    run(copy, 1);
    EXPECT_NEAR(copy->vertex(VLPoint(2, 2)).z, 5.403023f, 1e-3);
    EXPECT_NE(dynamic_cast<VLFlipY3D*>(VLFlipY3D::create(1)->copy()->autorelease()), nullptr);
    EXPECT_NE(dynamic_cast<VLPageTurn3D*>(VLPageTurn3D::create(1, VLSize(2, 2))->copy()->autorelease()), nullptr);
    VLFlipX3D flip;
    EXPECT_FALSE(flip.initWithSize(VLSize(2, 1), 1));
}

// The curl's cone is sized for a full screen: in a 32-point window it shows
// late in the turn.
TEST_F(VLActionGrid3DTest, GoldenPageTurnLate)
{
    run(VLPageTurn3D::create(1, VLSize(8, 8)), 1, 0.9f);
    draw();
    expectGolden("vela/actions/golden/page_turn_late.png");
}

}  // namespace
}  // namespace vela::test
