/*
 * Checks the editable list of control points and the spline function that weighs four neighbouring
 * points. The list holds pointers to points it owns, so the tests look at which array owns what as
 * well as at the values. The spline is checked at its ends and against weights worked out by hand.
 */
#include "actions/VLPointArray.h"

#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vela {
namespace {

using XY = std::pair<float, float>;
XY xy(const VLPoint& p)
{
    return {p.x, p.y};
}

class VLPointArrayTest : public testing::Test {
protected:
    // Each test has its own pool, so the arrays that create() returns are released when the test
    // ends.
    void SetUp() override { VLPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    static VLPointArray* make(const std::vector<VLPoint>& points)
    {
        VLPointArray* array = VLPointArray::create(0);
        for (const VLPoint& p : points) {
            array->addControlPoint(p);
        }
        return array;
    }

    static std::vector<XY> points(VLPointArray* array)
    {
        std::vector<XY> out;
        for (unsigned int i = 0; i < array->count(); ++i) {
            out.push_back(xy(array->getControlPointAtIndex(i)));
        }
        return out;
    }
};

TEST_F(VLPointArrayTest, EditsInPlaceAndRefusesIndexesOutOfRange)
{
    VLPointArray* array = make({VLPoint(1, 1), VLPoint(3, 3)});
    VLPoint two(2, 2);
    array->insertControlPoint(two, 1);
    VLPoint four(4, 4);
    // An index equal to the count, here 3, is still allowed and appends. Below, with three points
    // left, 4 is the first index refused.
    array->insertControlPoint(four, 3);
    EXPECT_EQ(points(array), (std::vector<XY>{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));

    VLPoint nine(9, 9);
    array->replaceControlPoint(nine, 0);
    array->removeControlPointAtIndex(2);
    EXPECT_EQ(points(array), (std::vector<XY>{{9, 9}, {2, 2}, {4, 4}}));

    // Out of range: logged and ignored, nothing changes.
    array->insertControlPoint(nine, 4);
    array->replaceControlPoint(nine, 3);
    array->removeControlPointAtIndex(3);
    EXPECT_EQ(array->count(), 3u);

    // Reading clamps: past the end and 0 - 1 both give the last point.
    EXPECT_EQ(xy(array->getControlPointAtIndex(10)), xy(VLPoint(4, 4)));
    // 0u - 1 wraps round to the largest unsigned value, so it is treated like any index past the
    // end.
    EXPECT_EQ(xy(array->getControlPointAtIndex(0u - 1)), xy(VLPoint(4, 4)));
    // An empty array has no last point to clamp to and gives (0, 0).
    EXPECT_EQ(xy(VLPointArray::create(0)->getControlPointAtIndex(0)), XY(0, 0));
}

TEST_F(VLPointArrayTest, ReversesAndCopiesIntoIndependentPoints)
{
    VLPointArray* odd = make({VLPoint(1, 0), VLPoint(2, 0), VLPoint(3, 0)});
    VLPointArray* reversed = odd->reverse();
    EXPECT_EQ(points(reversed), (std::vector<XY>{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(points(odd), (std::vector<XY>{{1, 0}, {2, 0}, {3, 0}}));

    // Unlike reverse(), this changes the array itself. With an odd count the middle point stays
    // where it is.
    odd->reverseInline();
    EXPECT_EQ(points(odd), points(reversed));
    VLPointArray* two = make({VLPoint(1, 2), VLPoint(3, 4)});
    two->reverseInline();
    EXPECT_EQ(points(two), (std::vector<XY>{{3, 4}, {1, 2}}));

    auto* copy = static_cast<VLPointArray*>(two->copy());
    // The single reference belongs to the caller, hence the release() below.
    EXPECT_EQ(copy->retainCount(), 1u);
    VLPoint moved(7, 7);
    copy->replaceControlPoint(moved, 0);
    EXPECT_EQ(xy(two->getControlPointAtIndex(0)), xy(VLPoint(3, 4)));
    // Compares the pointers, not the coordinates: shared points would be freed by both arrays.
    EXPECT_NE((*copy->getControlPoints())[1], (*two->getControlPoints())[1]);
    copy->release();

    // An adopted list replaces (and frees) the old one.
    two->setControlPoints(new VLPointArray::PointList{new VLPoint(5, 5)});
    EXPECT_EQ(points(two), (std::vector<XY>{{5, 5}}));
}

TEST(VLCardinalSplineAtTest, RunsFromP1ToP2WeighingNeighboursByTension)
{
    VLPoint p0(0, 0), p1(10, 0), p2(20, 10), p3(40, 10);
    EXPECT_EQ(xy(vlCardinalSplineAt(p0, p1, p2, p3, 0.5f, 0)), xy(p1));
    EXPECT_EQ(xy(vlCardinalSplineAt(p0, p1, p2, p3, 0.5f, 1)), xy(p2));

    // Tension 0.5 at t = 0.5: s = 0.25, weights -1/32, 17/32, 17/32, -1/32.
    const VLPoint half = vlCardinalSplineAt(p0, p1, p2, p3, 0.5f, 0.5f);
    // The weights add up to 32 / 32, so x = (170 + 340 - 40) / 32 = 14.6875.
    EXPECT_FLOAT_EQ(half.x, (0 * -1 + 10 * 17 + 20 * 17 + 40 * -1) / 32.0f);
    EXPECT_FLOAT_EQ(half.y, (0 * -1 + 0 * 17 + 10 * 17 + 10 * -1) / 32.0f);

    // Tension 1: a smooth step between p1 and p2 alone; t = 0.25 weighs p2 by 3t^2 - 2t^3.
    const VLPoint step = vlCardinalSplineAt(p0, p1, p2, p3, 1.0f, 0.25f);
    // w = 0.1875 - 0.03125 = 0.15625, which puts the point at (11.5625, 1.5625). At tension 1 the
    // factor s is 0, so p0 and p3 drop out.
    const float w = 3 * 0.0625f - 2 * 0.015625f;
    EXPECT_FLOAT_EQ(step.x, 10 * (1 - w) + 20 * w);
    EXPECT_FLOAT_EQ(step.y, 10 * w);
}

}  // namespace
}  // namespace vela
