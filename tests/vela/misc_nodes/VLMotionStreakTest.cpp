#include "misc_nodes/VLMotionStreak.h"

#include "WindowDrawTest.h"

namespace vela::test {
namespace {

// Shows the points.
class ProbedStreak : public VLMotionStreak {
public:
    using VLMotionStreak::colorPointer;
    using VLMotionStreak::maxPoints;
    using VLMotionStreak::minSeg;
    using VLMotionStreak::nuPoints;
};

class VLMotionStreakTest : public WindowDrawTest {
protected:
    ProbedStreak* streak(float fade, float minSeg, float stroke)
    {
        auto* made = new ProbedStreak();
        EXPECT_TRUE(made->initWithFade(fade, minSeg, stroke, vlColor3B{0, 255, 0}, whiteTexture(2)));
        made->autorelease();
        return made;
    }
};

TEST_F(VLMotionStreakTest, SizesItsArraysFromTheFadeTime)
{
    const struct {
        float fade, minSeg, stroke;
        unsigned int maxPoints;
        float minSegSquared;
    } cases[] = {{0.5f, 3, 10, 32, 9}, {1, -1, 10, 62, 4}, {1000, 1, 1, 60002, 1}, {999999, 1, 1, 65536, 1}};
    for (const auto& c : cases) {
        ProbedStreak* s = streak(c.fade, c.minSeg, c.stroke);
        EXPECT_EQ(s->maxPoints, c.maxPoints);
        EXPECT_FLOAT_EQ(s->minSeg, c.minSegSquared);
    }
    auto* refused = new VLMotionStreak();
    EXPECT_FALSE(refused->initWithFade(0, 1, 1, vlColor3B{0, 0, 0}, nullptr));
    refused->release();
}

TEST_F(VLMotionStreakTest, AddsPointsAsTheHeadMovesAndFadesThemOut)
{
    ProbedStreak* s = streak(1, 2, 4);  // points 2 apart at least
    s->update(0.1f);
    EXPECT_EQ(s->nuPoints, 0u);  // no head yet
    s->setPosition(VLPoint(4, 16));
    EXPECT_EQ(s->getPosition().x, 0);  // the node stays put
    s->update(0.1f);
    EXPECT_EQ(s->nuPoints, 1u);
    s->setPosition(VLPoint(5, 16));
    s->update(0.1f);
    EXPECT_EQ(s->nuPoints, 1u);  // too close
    for (int x = 8; x <= 28; x += 4) {
        s->setPosition(VLPoint(x, 16));
        s->update(0.1f);
    }
    EXPECT_EQ(s->nuPoints, 7u);
    // The oldest point has aged 0.7 of its life: alpha 0.3 x 255; the newest is opaque.
    EXPECT_EQ(s->colorPointer[3], 76);
    EXPECT_EQ(s->colorPointer[6 * 8 + 3], 255);

    // A green ribbon 4 wide along y = 16, its alpha falling by 0.1 every 4
    // pixels towards the tail (0.7 at x = 16, 0.5 at x = 8), blended over black.
    s->visit();
    EXPECT_NEAR(pixel(16, 16).g, 0.7125 * 255, 2);
    EXPECT_NEAR(pixel(8, 16).g, 0.5125 * 255, 2);
    EXPECT_EQ(pixel(16, 16).r, 0);
    EXPECT_EQ(pixel(16, 19).g, 0);

    // Opacity takes no part; a tint recolours the live points, not their fading.
    s->setOpacity(0);
    s->tintWithColor(vlColor3B{255, 0, 0});
    EXPECT_EQ(s->colorPointer[0], 255);
    EXPECT_EQ(s->colorPointer[1], 0);
    EXPECT_EQ(s->colorPointer[3], 76);

    // A head at rest: every point expires within the fade time.
    s->update(0.95f);
    EXPECT_LT(s->nuPoints, 7u);
    s->update(1.0f);
    EXPECT_EQ(s->nuPoints, 1u);  // all expired; the head at rest starts anew
    const unsigned int draws = g_uNumberOfDraws;
    s->visit();
    EXPECT_EQ(g_uNumberOfDraws, draws);  // one point draws nothing

    s->reset();
    EXPECT_EQ(s->nuPoints, 0u);
    s->update(0.1f);
    EXPECT_EQ(s->nuPoints, 1u);
}

}  // namespace
}  // namespace vela::test
