#include "actions/VLActionCatmullRom.h"

#include "RecordingAction.h"
#include "actions/VLActionTransform.h"
#include "actions/VLPointArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::test {
namespace {

VLPointArray* pointsOf(const std::vector<VLPoint>& points)
{
    VLPointArray* array = VLPointArray::create(0);
    for (const VLPoint& p : points) {
        array->addControlPoint(p);
    }
    return array;
}

#define EXPECT_POINT_NEAR(actual, expected)     \
    do {                                        \
        VLPoint a_ = (actual), e_ = (expected); \
        EXPECT_NEAR(a_.x, e_.x, 1e-4f) << "x";  \
        EXPECT_NEAR(a_.y, e_.y, 1e-4f) << "y";  \
    } while (0)

class VLActionCatmullRomTest : public testing::Test {
protected:
    // Starts the action on the node and gives it progress t.
    VLPoint at(VLCardinalSplineTo* action, float t)
    {
        action->startWithTarget(runner.node);
        action->update(t);
        return runner.node->getPosition();
    }

    ActionRunner runner;
    VLPoint a{0, 0}, b{100, 0}, c{100, 100}, d{0, 100}, e{-50, 50};
};

TEST_F(VLActionCatmullRomTest, SegmentsShareTheTimeAndTheFirstOneWrapsToTheLastPoint)
{
    // Five points: deltaT 0.25, so t = 0.6 is segment 2 at local time 0.4.
    VLCardinalSplineTo* five = VLCardinalSplineTo::create(1, pointsOf({a, b, c, d, e}), 0.2f);
    EXPECT_POINT_NEAR(at(five, 0.6f), vlCardinalSplineAt(b, c, d, e, 0.2f, 0.4f));
    // The last segment reads past the end as the last point.
    EXPECT_POINT_NEAR(at(five, 0.9f), vlCardinalSplineAt(c, d, e, e, 0.2f, 0.6f));
    EXPECT_EQ(at(five, 1).x, e.x);
    EXPECT_EQ(at(five, 1).y, e.y);

    // The first segment (A to B) takes D, the last point, as the one before A.
    VLCardinalSplineTo* four = VLCardinalSplineTo::create(1, pointsOf({a, b, c, d}), 0.5f);
    VLPoint first = at(four, 0.1f);
    EXPECT_POINT_NEAR(first, vlCardinalSplineAt(d, a, b, c, 0.5f, 0.3f));
    VLPoint withA = vlCardinalSplineAt(a, a, b, c, 0.5f, 0.3f);
    EXPECT_GT(std::abs(first.y - withA.y), 1);

    // Catmull-Rom is tension 0.5.
    EXPECT_POINT_NEAR(at(VLCatmullRomTo::create(1, pointsOf({a, b, c, d})), 0.6f), at(four, 0.6f));
}

TEST_F(VLActionCatmullRomTest, TensionOneBlendsTheTwoEndsOfASegmentOnly)
{
    VLCardinalSplineTo* tight = VLCardinalSplineTo::create(1, pointsOf({a, b, c}), 1);
    VLPoint halfway = at(tight, 0.25f);  // segment 0 at local time 0.5
    EXPECT_POINT_NEAR(halfway, vlp(50, 0));
}

TEST_F(VLActionCatmullRomTest, ByFormsRunFromTheStartAndCopiesShareThePoints)
{
    runner.node->setPosition(10, 20);
    VLPointArray* offsets = pointsOf({a, b, c});
    VLCatmullRomBy* by = VLCatmullRomBy::create(1, offsets);
    runner.run(by);
    runner.runOut(0.25f);
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlp(110, 120));

    auto* copy = static_cast<VLCardinalSplineTo*>(by->copy());
    EXPECT_EQ(typeid(*copy), typeid(VLCatmullRomBy));
    EXPECT_EQ(copy->getPoints(), offsets);
    runner.node->setPosition(-5, 0);
    runner.run(copy);
    copy->release();
    runner.runOut(0.25f);
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlp(95, 100));

    // The reverse goes back along the path to where the offsets began.
    runner.run(by->reverse());
    runner.frame(0.25f);
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlp(95, 100));
    runner.runOut(0.25f);
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlp(-5, 0));
}

TEST_F(VLActionCatmullRomTest, ToReverseStartsAtTheLastPoint)
{
    VLCardinalSplineTo* to = VLCardinalSplineTo::create(1, pointsOf({a, b, c}), 0.3f);
    auto* back = static_cast<VLCardinalSplineTo*>(to->reverse());
    EXPECT_POINT_NEAR(at(back, 0), c);
    EXPECT_POINT_NEAR(at(back, 1), a);
    EXPECT_EQ(to->getPoints()->getControlPointAtIndex(0).x, a.x);  // its own points unchanged
}

// Another mover shifts the path by its movements so far, only in the
// frames in which it moved the node.
TEST_F(VLActionCatmullRomTest, OtherMoversShiftThePath)
{
    VLCardinalSplineTo* spline = VLCardinalSplineTo::create(1, pointsOf({a, b}), 1);
    runner.run(spline);
    runner.frame(0.25f);
    runner.node->setPosition(runner.node->getPosition() + vlp(0, 7));
    runner.frame(0.25f);  // t = 0.25: moved, so the offset counts
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlCardinalSplineAt(a, a, b, b, 1, 0.25f) + vlp(0, 7));
    runner.frame(0.25f);  // not moved since: the plain spline point
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlCardinalSplineAt(a, a, b, b, 1, 0.5f));
}

TEST_F(VLActionCatmullRomTest, FewerThanTwoPointsHoldTheOnePoint)
{
    VLCardinalSplineTo* one = VLCardinalSplineTo::create(1, pointsOf({vlp(30, 40)}), 0.5f);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        EXPECT_POINT_NEAR(at(one, t), vlp(30, 40));
    }
    runner.node->setPosition(1, 2);
    VLCardinalSplineBy* oneBy = VLCardinalSplineBy::create(1, pointsOf({vlp(30, 40)}), 0.5f);
    runner.run(oneBy);
    runner.runOut(0.25f);
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlp(31, 42));

    VLCardinalSplineBy* none = VLCardinalSplineBy::create(1, VLPointArray::create(0), 0.5f);
    runner.run(none);
    EXPECT_EQ(runner.runOut(0.25f), 5);
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlp(31, 42));
    runner.run(none->reverse());
    EXPECT_EQ(runner.runOut(0.25f), 5);
    // No points to go to: the node stays.
    runner.run(VLCardinalSplineTo::create(1, VLPointArray::create(0), 0.5f));
    EXPECT_EQ(runner.runOut(0.25f), 5);
    EXPECT_POINT_NEAR(runner.node->getPosition(), vlp(31, 42));
}

}  // namespace
}  // namespace vela::test
