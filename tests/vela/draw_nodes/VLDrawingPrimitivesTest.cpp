#include "draw_nodes/VLDrawingPrimitives.h"

#include "WindowDrawTest.h"

#include "actions/VLPointArray.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLContentScale.h"

namespace vela::test {
namespace {

class VLDrawingPrimitivesTest : public WindowDrawTest {
protected:
    void SetUp() override
    {
        WindowDrawTest::SetUp();
        vlDrawColor4F(1, 1, 1, 1);
        vlPointSize(1);
        vlGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    bool lit(int x, int y) const { return pixel(x, y).r > 0; }
};

TEST_F(VLDrawingPrimitivesTest, OutlinesCloseOnlyWhenAsked)
{
    const VLPoint triangle[] = {VLPoint(4.5f, 4.5f), VLPoint(4.5f, 26.5f), VLPoint(26.5f, 4.5f)};
    vlDrawPoly(triangle, 3, false);
    EXPECT_TRUE(lit(4, 15));
    EXPECT_FALSE(lit(15, 4));  // the closing edge, left open
    vlDrawPoly(triangle, 3, true);
    EXPECT_TRUE(lit(15, 4));

    // Four lines, one draw each.
    glClear(GL_COLOR_BUFFER_BIT);
    const unsigned int draws = g_uNumberOfDraws;
    vlDrawRect(VLPoint(8.5f, 8.5f), VLPoint(20.5f, 20.5f));
    EXPECT_EQ(g_uNumberOfDraws, draws + 4);
    EXPECT_TRUE(lit(14, 8) && lit(14, 20) && lit(8, 14) && lit(20, 14));
    EXPECT_FALSE(lit(14, 14));
}

TEST_F(VLDrawingPrimitivesTest, CurvesEndOnTheirLastPoint)
{
    // A circle with the line to the centre adds the radius at angle 0.
    vlDrawCircle(VLPoint(16.5f, 16.5f), 10, 0, 10, false, 1, 1);
    EXPECT_TRUE(lit(26, 16));
    EXPECT_FALSE(lit(21, 16));
    vlDrawCircle(VLPoint(16.5f, 16.5f), 10, 0, 10, true, 1, 1);
    EXPECT_TRUE(lit(21, 16));

    // One segment: a straight line from origin to destination.
    glClear(GL_COLOR_BUFFER_BIT);
    vlDrawQuadBezier(VLPoint(2.5f, 2.5f), VLPoint(2.5f, 30.5f), VLPoint(30.5f, 2.5f), 1);
    EXPECT_TRUE(lit(16, 2));
    EXPECT_FALSE(lit(8, 12));
    vlDrawCubicBezier(VLPoint(2.5f, 2.5f), VLPoint(2.5f, 30.5f), VLPoint(30.5f, 30.5f), VLPoint(30.5f, 2.5f), 16);
    EXPECT_TRUE(lit(16, 23));  // the cubic's top: 3/4 of the way to its controls
    EXPECT_TRUE(lit(30, 3));

    // Points in a line give a straight spline through them.
    glClear(GL_COLOR_BUFFER_BIT);
    VLPointArray* points = VLPointArray::create(3);
    points->addControlPoint(VLPoint(4.5f, 10.5f));
    points->addControlPoint(VLPoint(16.5f, 10.5f));
    points->addControlPoint(VLPoint(28.5f, 10.5f));
    vlDrawCatmullRom(points, 30);
    EXPECT_TRUE(lit(10, 10));
    EXPECT_TRUE(lit(22, 10));
    EXPECT_FALSE(lit(16, 12));
    vlDrawCardinalSpline(VLPointArray::create(0), 0.5f, 4);  // no points: nothing

    // No segments: refused, nothing drawn.
    glClear(GL_COLOR_BUFFER_BIT);
    const unsigned int draws = g_uNumberOfDraws;
    vlDrawCircle(VLPoint(16.5f, 16.5f), 10, 0, 0, true, 1, 1);
    vlDrawQuadBezier(VLPoint(2.5f, 2.5f), VLPoint(2.5f, 30.5f), VLPoint(30.5f, 2.5f), 0);
    vlDrawCubicBezier(VLPoint(2.5f, 2.5f), VLPoint(2.5f, 30.5f), VLPoint(30.5f, 30.5f), VLPoint(30.5f, 2.5f), 0);
    vlDrawCardinalSpline(points, 0.5f, 0);
    EXPECT_EQ(g_uNumberOfDraws, draws);
    EXPECT_FALSE(lit(16, 16) || lit(2, 2) || lit(30, 2) || lit(4, 10));
}

TEST_F(VLDrawingPrimitivesTest, ColourAndPointSizeStayUntilChanged)
{
    vlGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    vlDrawColor4B(255, 0, 0, 128);
    vlDrawLine(VLPoint(0, 4.5f), VLPoint(32, 4.5f));
    EXPECT_NEAR(pixel(16, 4).r, 128, 1);
    EXPECT_EQ(pixel(16, 4).g, 0);

    // The solid shapes take their own colour and leave the current one.
    vlDrawSolidRect(VLPoint(0, 8), VLPoint(32, 16), vlColor4F{0, 1, 0, 1});
    EXPECT_EQ(pixel(16, 12).g, 255);
    vlDrawLine(VLPoint(0, 20.5f), VLPoint(32, 20.5f));
    EXPECT_NEAR(pixel(16, 20).r, 128, 1);

    // Point sizes are in points: 2 at scale 2 covers 4 pixels.
    vlSetContentScaleFactor(2);
    vlPointSize(2);
    vlSetContentScaleFactor(1);
    vlDrawColor4F(1, 1, 1, 1);
    vlDrawPoint(VLPoint(16, 28));
    EXPECT_TRUE(lit(14, 28) && lit(17, 28) && lit(16, 26) && lit(16, 29));
    EXPECT_FALSE(lit(13, 28) || lit(18, 28));
    const VLPoint pair[] = {VLPoint(4, 28), VLPoint(8, 28)};
    vlDrawPoints(pair, 2);
    EXPECT_TRUE(lit(3, 28) && lit(7, 28));
}

TEST_F(VLDrawingPrimitivesTest, TheCachePurgeLetsGoOfTheProgram)
{
    VLGLProgram* program = VLShaderCache::sharedShaderCache()->programForKey(kVLShader_Position_uColor);
    program->retain();
    vlDrawLine(VLPoint(0, 4.5f), VLPoint(32, 4.5f));
    const unsigned int held = program->retainCount();
    director->purgeCachedData();
    EXPECT_EQ(program->retainCount(), held - 1);
    program->release();

    // The next primitive takes the program again.
    glClear(GL_COLOR_BUFFER_BIT);
    vlDrawLine(VLPoint(0, 4.5f), VLPoint(32, 4.5f));
    EXPECT_TRUE(lit(16, 4));
}

}  // namespace
}  // namespace vela::test
