/*
 * Checks actions that move, turn, skew and scale a node by running them frame by frame and
 * comparing the node's properties as text. A table pins the values at each quarter of a one-second
 * action. The other tests cover what a single run does not show: movers acting on one node
 * together, actions started more than once, and reverses and copies. An action reads its starting
 * values from the node when it starts, so the node is set up before the action is run.
 */
#include "actions/VLActionTransform.h"

#include "RecordingAction.h"
#include "actions/VLActionComposite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// %g prints up to six significant digits without trailing zeros, so 50 gives "50" and a scale of
// 1.4999999 still gives "1.5". Around zero nothing is forgiven: a leftover of 1e-07 prints as
// "1e-07" and not as "0".
std::string text(float a)
{
    char out[32];
    std::snprintf(out, sizeof out, "%g", a);
    return out;
}

std::string text(float a, float b)
{
    return text(a) + "," + text(b);
}

std::string position(VLNode* n)
{
    return text(n->getPositionX(), n->getPositionY());
}
std::string rotation(VLNode* n)
{
    return text(n->getRotationX(), n->getRotationY());
}
std::string skew(VLNode* n)
{
    return text(n->getSkewX(), n->getSkewY());
}
std::string scale(VLNode* n)
{
    return text(n->getScaleX(), n->getScaleY());
}

// One row of the table: setup prepares the node, make creates the action afterwards, and read
// turns the watched property into text.
struct TransformCase {
    const char* name;
    std::function<void(VLNode*)> setup;
    std::function<VLFiniteTimeAction*()> make;
    std::function<std::string(VLNode*)> read;
    // After each of five frames of 0.25 s over a 1 s action: t = 0, 0.25, 0.5, 0.75, 1.
    std::vector<std::string> frames;
};

// The end and control points are offsets from the start for a bezier-by and absolute positions for
// a bezier-to. That is why the bezier-to case, which starts at (10, 10), has 10 added to every
// coordinate and passes through the same shape.
vlBezierConfig curve(VLPoint end, VLPoint c1, VLPoint c2)
{
    vlBezierConfig config;
    config.endPosition = end;
    config.controlPoint_1 = c1;
    config.controlPoint_2 = c2;
    return config;
}

TEST(VLActionTransformTest, PropertiesAlongTheWayAsATable)
{
    // Rotations take the short way and are not reduced on arrival, so 350 to 10 ends at 370. A
    // jump adds a parabola to the straight line: the jump-to at t = 0.25 has y = 10 + 20 x 0.25 +
    // 40 x 4 x 0.25 x 0.75 = 45. The bezier-by at t = 0.25 has x = 3 x 0.0625 x 0.75 x 100 +
    // 0.015625 x 100 = 15.625.
    const std::vector<TransformCase> cases = {
        {"rotate-to 350 -> 10 turns +20",
         [](VLNode* n) { n->setRotation(350); },
         [] { return VLRotateTo::create(1, 10); },
         rotation,
         {"350,350", "355,355", "360,360", "365,365", "370,370"}},
        {"rotate-to 10 -> 350 turns -20",
         [](VLNode* n) { n->setRotation(10); },
         [] { return VLRotateTo::create(1, 350); },
         rotation,
         {"10,10", "5,5", "0,0", "-5,-5", "-10,-10"}},
        {"rotate-to from -370 starts at -10",
         [](VLNode* n) { n->setRotation(-370); },
         [] { return VLRotateTo::create(1, 0, 90); },
         rotation,
         {"-10,-10", "-7.5,15", "-5,40", "-2.5,65", "0,90"}},
        {"rotate-by per axis",
         [](VLNode* n) { n->setRotation(5); },
         [] { return VLRotateBy::create(1, 40, -400); },
         rotation,
         {"5,5", "15,-95", "25,-195", "35,-295", "45,-395"}},
        // skewX reduces modulo 180 (190 -> 10), skewY modulo 360 and wraps its difference.
        {"skew-to",
         [](VLNode* n) { n->setSkewX(190), n->setSkewY(190); },
         [] { return VLSkewTo::create(1, 20, 0); },
         skew,
         {"10,190", "12.5,232.5", "15,275", "17.5,317.5", "20,360"}},
        {"skew-by",
         [](VLNode* n) { n->setSkewX(5), n->setSkewY(5); },
         [] { return VLSkewBy::create(1, 10, -10); },
         skew,
         {"5,5", "7.5,2.5", "10,0", "12.5,-2.5", "15,-5"}},
        {"move-by",
         [](VLNode* n) { n->setPosition(10, 10); },
         [] { return VLMoveBy::create(1, vlp(100, -20)); },
         position,
         {"10,10", "35,5", "60,0", "85,-5", "110,-10"}},
        {"move-to",
         [](VLNode* n) { n->setPosition(100, 40); },
         [] { return VLMoveTo::create(1, vlp(0, 0)); },
         position,
         {"100,40", "75,30", "50,20", "25,10", "0,0"}},
        // Two jumps: on the ground at t = 0, 0.5 and 1, at full height at 0.25 and 0.75.
        {"jump-by",
         [](VLNode*) {},
         [] { return VLJumpBy::create(1, vlp(100, 0), 50, 2); },
         position,
         {"0,0", "25,50", "50,0", "75,50", "100,0"}},
        {"jump-to",
         [](VLNode* n) { n->setPosition(20, 10); },
         [] { return VLJumpTo::create(1, vlp(100, 30), 40, 1); },
         position,
         {"20,10", "40,45", "60,60", "80,55", "100,30"}},
        {"bezier-by",
         [](VLNode*) {},
         [] { return VLBezierBy::create(1, curve(vlp(100, 0), vlp(0, 100), vlp(100, 100))); },
         position,
         {"0,0", "15.625,56.25", "50,75", "84.375,56.25", "100,0"}},
        {"bezier-to",
         [](VLNode* n) { n->setPosition(10, 10); },
         [] { return VLBezierTo::create(1, curve(vlp(110, 10), vlp(10, 110), vlp(110, 110))); },
         position,
         {"10,10", "25.625,66.25", "60,85", "94.375,66.25", "110,10"}},
        {"scale-to",
         [](VLNode*) {},
         [] { return VLScaleTo::create(1, 2); },
         scale,
         {"1,1", "1.25,1.25", "1.5,1.5", "1.75,1.75", "2,2"}},
        {"scale-by",
         [](VLNode* n) { n->setScale(2); },
         [] { return VLScaleBy::create(1, 3, 0.5f); },
         scale,
         {"2,2", "3,1.75", "4,1.5", "5,1.25", "6,1"}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        ActionRunner runner;
        c.setup(runner.node);
        runner.run(c.make());
        std::vector<std::string> seen;
        // Reads after every frame until the action ends. Comparing the whole list also checks the
        // number of frames: one at t = 0, then four quarters.
        while (runner.running()) {
            runner.frame(0.25f);
            seen.push_back(c.read(runner.node));
        }
        EXPECT_EQ(seen, c.frames);
    }
}

TEST(VLActionTransformTest, PositionsStackWithOtherMovers)
{
    ActionRunner runner;
    // The three actions run at the same time. Each has to add its own change to the current
    // position; if one wrote a position worked out from its start, it would wipe out what the
    // others did.
    runner.run(VLMoveBy::create(1, vlp(100, 0)));
    runner.run(VLMoveBy::create(1, vlp(0, 100)));
    runner.run(VLJumpBy::create(1, vlp(0, 0), 30, 1));
    runner.runOut(0.25f);
    EXPECT_EQ(position(runner.node), "100,100");

    // Game code moving the node during a move shifts where it ends.
    runner.run(VLMoveTo::create(1, vlp(0, 0)));
    runner.frame(0.25f);
    runner.frame(0.25f);
    // The move from (100, 100) is a quarter done here. The 7 added by hand survives to the end, so
    // the node stops at (7, 0) and not at (0, 0).
    runner.node->setPosition(runner.node->getPosition() + vlp(7, 0));
    runner.runOut(0.25f);
    EXPECT_EQ(position(runner.node), "7,0");

    // A jump-to started twice lands on its destination both times.
    runner.node->setPosition(0, 0);
    // The first jump ends at (40, 0), the place action puts the node at (-20, 5), and the reverse
    // then moves it by (-40, 0).
    runner.run(VLSequence::create(VLJumpTo::create(0.5f, vlp(40, 0), 10, 1), VLPlace::create(vlp(-20, 5)),
                                  VLJumpTo::create(0.5f, vlp(40, 0), 10, 1)->reverse(), nullptr));
    runner.runOut(0.25f);
    EXPECT_EQ(position(runner.node), "-60,5");  // the reverse jumps by minus the destination
    // The jump begins at (-60, 5), so its first offset is (100, -5). The second round must work
    // out a new offset, zero, from where it starts; reusing the old one would end at (140, -5).
    VLRepeat* twice = VLRepeat::create(VLJumpTo::create(0.5f, vlp(40, 0), 10, 1), 2);
    runner.run(VLSequence::create(twice, nullptr));
    runner.runOut(0.25f);
    EXPECT_EQ(position(runner.node), "40,0");
}

// Each action, then its reverse, brings the node back; a copy of a To
// action aims at the same absolute end from anywhere.
TEST(VLActionTransformTest, ReversesUndoAndCopiesKeepTheirValues)
{
    const std::vector<std::function<VLActionInterval*()>> reversible = {
        [] { return VLRotateBy::create(0.5f, 30, 60); },
        [] { return VLMoveBy::create(0.5f, vlp(30, -60)); },
        [] { return VLMoveTo::create(0.5f, vlp(30, -60)); },
        [] { return VLSkewBy::create(0.5f, 15, -25); },
        [] { return VLJumpBy::create(0.5f, vlp(30, 10), 20, 3); },
        [] { return VLBezierBy::create(0.5f, curve(vlp(40, 0), vlp(10, 30), vlp(30, 30))); },
        [] { return VLBezierTo::create(0.5f, curve(vlp(40, 0), vlp(10, 30), vlp(30, 30))); },
        [] { return VLScaleBy::create(0.5f, 2, 4); },
    };
    for (size_t i = 0; i < reversible.size(); ++i) {
        SCOPED_TRACE("action " + std::to_string(i));
        ActionRunner runner;
        // A start away from the origin, and a scale other than 1, tell a true return apart from a
        // reset to default values.
        runner.node->setPosition(5, 6);
        runner.node->setScale(1.5f);
        VLActionInterval* action = reversible[i]();
        runner.run(action);
        runner.runOut(0.25f);
        std::string moved = position(runner.node) + rotation(runner.node) + skew(runner.node) + scale(runner.node);
        // The reverse is taken after the run because a To action learns its offset only by
        // starting: the move to (30, -60) from (5, 6) has gone (25, -66), and that is what must be
        // undone.
        runner.run(action->reverse());
        runner.runOut(0.25f);
        EXPECT_EQ(position(runner.node), "5,6");
        EXPECT_EQ(rotation(runner.node), "0,0");
        EXPECT_EQ(skew(runner.node), "0,0");
        EXPECT_EQ(scale(runner.node), "1.5,1.5");

        action->setTag(9);
        // copy() hands the caller a reference, which is given up below once the runner has the
        // action.
        auto* copy = static_cast<VLActionInterval*>(action->copy());
        EXPECT_EQ(copy->getTag(), 9);
        EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
        runner.run(copy);
        copy->release();
        runner.runOut(0.25f);
        // The node is back at its first state, so the copy must reach the same end as the original
        // did. The strings are joined without separators, as they are only compared for equality.
        EXPECT_EQ(position(runner.node) + rotation(runner.node) + skew(runner.node) + scale(runner.node), moved);
    }
    // These three have no reverse and return null, so a caller has to check before running the
    // result.
    EXPECT_EQ(VLRotateTo::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(VLSkewTo::create(1, 0, 0)->reverse(), nullptr);
    EXPECT_EQ(VLScaleTo::create(1, 0)->reverse(), nullptr);
}

}  // namespace
}  // namespace vela::test
