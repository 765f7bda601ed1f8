/*
 * Checks the geometry that turns a polyline into a triangle strip. Each point yields two vertices,
 * one on either side of the line, and the intersection routine reports where two lines cross. The
 * corner test uses that routine to prove that the strip is not twisted.
 */
#include "support/VLVertex.h"

#include <gtest/gtest.h>

namespace vela {
namespace {

void expectVertex(const vlVertex2F& v, float x, float y)
{
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
}

TEST(VLVertexTest, AStraightLineBecomesAStripOfItsWidth)
{
    VLPoint points[] = {VLPoint(0, 0), VLPoint(10, 0)};
    vlVertex2F vertices[4] = {};
    // A stroke of 2 puts each vertex 1 away from the line, hence y = -1 and 1.
    vlVertexLineToPolygon(points, 2, vertices, 0, 2);
    expectVertex(vertices[0], 0, -1);
    expectVertex(vertices[1], 0, 1);
    expectVertex(vertices[2], 10, -1);
    expectVertex(vertices[3], 10, 1);

    vlVertex2F untouched[2] = {{7, 7}, {7, 7}};
    // A single point has no direction, so nothing is written.
    vlVertexLineToPolygon(points, 2, untouched, 0, 1);
    expectVertex(untouched[0], 7, 7);
}

TEST(VLVertexTest, CornersKeepTheStripFromTwisting)
{
    // A right angle bisects; the pair at the corner is swapped to stay on the
    // sides of the first pair, so no quad of the strip crosses itself.
    VLPoint points[] = {VLPoint(0, 0), VLPoint(10, 0), VLPoint(10, 10)};
    vlVertex2F v[6] = {};
    vlVertexLineToPolygon(points, 2, v, 0, 3);
    // The corner pair lies on the bisector at distance 1 from (10, 0), and 1 / sqrt(2) is its
    // share on each axis.
    const float half = 0.70710678f;
    expectVertex(v[2], 10 + half, -half);
    expectVertex(v[3], 10 - half, half);
    for (int i = 0; i < 2; ++i) {
        float s = 0;
        // These are the two diagonals of quad i. They cross inside the quad only if its sides do
        // not cross each other.
        ASSERT_TRUE(vlVertexLineIntersect(v[2 * i].x, v[2 * i].y, v[2 * i + 3].x, v[2 * i + 3].y, v[2 * i + 1].x,
                                          v[2 * i + 1].y, v[2 * i + 2].x, v[2 * i + 2].y, &s));
        EXPECT_GE(s, 0);
        EXPECT_LE(s, 1);
    }
}

TEST(VLVertexTest, LineIntersectionGivesTheFractionAlongTheFirstLine)
{
    float t = -1;
    EXPECT_TRUE(vlVertexLineIntersect(0, 0, 10, 0, 2.5f, -1, 2.5f, 1, &t));
    EXPECT_FLOAT_EQ(t, 0.25f);
    // The lines are taken as endless: the crossing at y = 6 lies beyond the end at y = 4, so the
    // fraction is 6 / 4 = 1.5.
    EXPECT_TRUE(vlVertexLineIntersect(0, 0, 0, 4, -1, 6, 1, 6, &t));
    EXPECT_FLOAT_EQ(t, 1.5f);
    EXPECT_FALSE(vlVertexLineIntersect(0, 0, 10, 0, 0, 1, 10, 1, &t)) << "parallel";
    EXPECT_FALSE(vlVertexLineIntersect(1, 1, 1, 1, 0, 0, 1, 0, &t)) << "a point";
}

}  // namespace
}  // namespace vela
