#include "misc_nodes/VLProgressTimer.h"

#include "WindowDrawTest.h"

#include "sprite_nodes/VLSprite.h"

#include <string>

namespace vela::test {
namespace {

// Shows the vertices.
class ProbedTimer : public VLProgressTimer {
public:
    using VLProgressTimer::vertexData;
    using VLProgressTimer::vertexDataCount;
};

class VLProgressTimerTest : public WindowDrawTest {
protected:
    // A timer over a 16 x 16 sprite, centred at (x, y).
    ProbedTimer* timer(VLTexture2D* texture, float x = 16, float y = 16)
    {
        auto* made = new ProbedTimer();
        made->initWithSprite(VLSprite::createWithTexture(texture));
        made->autorelease();
        made->setPosition(x, y);
        return made;
    }

    // The window's 32 x 32 pixels sampled every 4, '#' for a lit one, top row first.
    std::string lit() const
    {
        std::string out;
        for (int y = kSize - 2; y > 0; y -= 4) {
            for (int x = 2; x < kSize; x += 4) {
                out += pixel(x, y).g > 128 ? '#' : '.';
            }
            out += '\n';
        }
        return out;
    }
};

TEST_F(VLProgressTimerTest, RadialSweepsClockwiseFromTwelve)
{
    ProbedTimer* radial = timer(whiteTexture(16));
    EXPECT_EQ(radial->vertexData, nullptr);
    const struct {
        float percentage;
        int vertices;
    } cases[] = {{25, 4}, {0, 3}, {50, 5}, {80, 6}, {100, 7}};
    for (const auto& c : cases) {
        radial->setPercentage(c.percentage);
        EXPECT_EQ(radial->vertexDataCount, c.vertices) << c.percentage << " %";
    }
    // 25 %: midpoint, top middle, the top-right corner, then the hit on the right edge.
    radial->setPercentage(25);
    const vlV2F_C4B_T2F* v = radial->vertexData;
    EXPECT_FLOAT_EQ(v[1].vertices.x, 8);
    EXPECT_FLOAT_EQ(v[1].vertices.y, 16);
    EXPECT_FLOAT_EQ(v[2].vertices.x, 16);
    EXPECT_FLOAT_EQ(v[2].vertices.y, 16);
    EXPECT_FLOAT_EQ(v[3].vertices.x, 16);
    EXPECT_NEAR(v[3].vertices.y, 8, 1e-4);

    // Clamped; the same value again changes nothing.
    radial->setPercentage(150);
    EXPECT_EQ(radial->getPercentage(), 100);
    radial->setPercentage(-5);
    EXPECT_EQ(radial->getPercentage(), 0);
    radial->setMidpoint(vlp(2, -1));
    EXPECT_FLOAT_EQ(radial->getMidpoint().x, 1);
    EXPECT_FLOAT_EQ(radial->getMidpoint().y, 0);

    // A new type drops the vertices until the percentage changes.
    radial->setType(kVLProgressTimerTypeBar);
    EXPECT_EQ(radial->vertexData, nullptr);
    const unsigned int draws = g_uNumberOfDraws;
    radial->visit();
    radial->setPercentage(0);
    EXPECT_EQ(radial->vertexData, nullptr);
    EXPECT_EQ(g_uNumberOfDraws, draws);
}

TEST_F(VLProgressTimerTest, RadialTimersAtFourPercentages)
{
    // 0 % bottom left, 25 % bottom right, 50 % top left, 100 % top right.
    const struct {
        float percentage;
        float x, y;
    } quarters[] = {{0, 8, 8}, {25, 24, 8}, {50, 8, 24}, {100, 24, 24}};
    VLNode* root = VLNode::create();
    for (const auto& q : quarters) {
        VLProgressTimer* t = timer(quadrantTexture(16), q.x, q.y);
        t->setPercentage(q.percentage);
        root->addChild(t);
    }
    root->visit();
    expectGolden("vela/misc_nodes/golden/progress_radial.png");
}

TEST_F(VLProgressTimerTest, BarsGrowFromTheirMidpoint)
{
    const struct {
        const char* name;
        VLPoint midpoint, rate;
        float percentage;
        bool reverse;
        const char* expected;
    } cases[] = {
        {"left half, full height", vlp(0, 0.5f), vlp(1, 0), 50, false,
         "........\n"
         "........\n"
         "..##....\n"
         "..##....\n"
         "..##....\n"
         "..##....\n"
         "........\n"
         "........\n"},
        {"from the left at 0 %", vlp(0, 0.5f), vlp(1, 0), 0, false,
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"},
        {"from the left at 25 %", vlp(0, 0.5f), vlp(1, 0), 25, false,
         "........\n"
         "........\n"
         "..#.....\n"
         "..#.....\n"
         "..#.....\n"
         "..#.....\n"
         "........\n"
         "........\n"},
        {"from the left at 100 %", vlp(0, 0.5f), vlp(1, 0), 100, false,
         "........\n"
         "........\n"
         "..####..\n"
         "..####..\n"
         "..####..\n"
         "..####..\n"
         "........\n"
         "........\n"},
        {"right 30 %, shifted inside", vlp(1, 0.5f), vlp(1, 0), 30, false,
         "........\n"
         "........\n"
         ".....#..\n"
         ".....#..\n"
         ".....#..\n"
         ".....#..\n"
         "........\n"
         "........\n"},
        {"both axes from the centre", vlp(0.5f, 0.5f), vlp(1, 1), 50, false,
         "........\n"
         "........\n"
         "........\n"
         "...##...\n"
         "...##...\n"
         "........\n"
         "........\n"
         "........\n"},
        {"reversed: beside the rectangle", vlp(0.5f, 0.5f), vlp(1, 0), 50, true,
         "........\n"
         "........\n"
         "..#..#..\n"
         "..#..#..\n"
         "..#..#..\n"
         "..#..#..\n"
         "........\n"
         "........\n"},
    };
    for (const auto& c : cases) {
        ProbedTimer* bar = timer(whiteTexture(16));
        bar->setType(kVLProgressTimerTypeBar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.percentage);
        // A bar draws one quad, two when reversed, and nothing at 0 %.
        const int quads = c.percentage == 0 ? 0 : (c.reverse ? 2 : 1);
        EXPECT_EQ(bar->vertexDataCount, 4 * quads) << c.name;
        glClear(GL_COLOR_BUFFER_BIT);
        const unsigned int draws = g_uNumberOfDraws;
        bar->visit();
        EXPECT_EQ(g_uNumberOfDraws, draws + quads) << c.name;
        EXPECT_EQ(lit(), c.expected) << c.name;
    }
}

TEST_F(VLProgressTimerTest, ColourAndOpacityAreTheSpritesOnEveryVertex)
{
    ProbedTimer* radial = timer(whiteTexture(16));
    radial->setPercentage(100);
    radial->setColor(vlColor3B{255, 0, 0});
    radial->setOpacity(255);
    EXPECT_EQ(radial->getSprite()->getColor().g, 0);
    EXPECT_EQ(radial->getColor().r, 255);
    for (int i = 0; i < radial->vertexDataCount; ++i) {
        EXPECT_EQ(radial->vertexData[i].colors.g, 0);
        EXPECT_EQ(radial->vertexData[i].colors.r, 255);
    }
    radial->visit();
    EXPECT_EQ(pixel(16, 16).r, 255);
    EXPECT_EQ(pixel(16, 16).g, 0);
}

}  // namespace
}  // namespace vela::test
