#include "actions/VLActionComposite.h"

#include "RecordingAction.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionTransform.h"
#include "cocoa/VLArray.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

namespace vela::test {
namespace {

using Frames = std::vector<ActionLog>;

struct TimingCase {
    const char* name;
    std::function<VLFiniteTimeAction*(ActionLog*)> make;
    float dt;
    float duration;     // as stored: zero lengths become the float epsilon
    ActionLog atStart;  // logged by addAction
    Frames frames;      // logged by each frame; the action ends with the last
};

// Inner actions: "a" (0.5 s), "b" (1 s), "i" (instant), stepped with exact
// binary fractions so the sums reach the durations exactly.
const std::vector<TimingCase>& timingCases()
{
    static const std::vector<TimingCase> cases = {
        {"sequence",
         [](ActionLog* log) {
             return VLSequence::create(RecordingAction::create(log, "a", 0.5f), RecordingAction::create(log, "b", 0.5f),
                                       nullptr);
         },
         0.25f,
         1.0f,
         {},
         {{"a:start", "a:0"}, {"a:0.5"}, {"a:1", "a:stop", "b:start", "b:0"}, {"b:0.5"}, {"b:1", "b:stop"}}},
        // One frame jumping from the first half past the end still finishes the first action.
        {"sequence, long frame",
         [](ActionLog* log) {
             return VLSequence::createWithTwoActions(RecordingAction::create(log, "a", 0.5f),
                                                     RecordingAction::create(log, "b", 0.5f));
         },
         2.0f,
         1.0f,
         {},
         {{"a:start", "a:0"}, {"a:1", "a:stop", "b:start", "b:1", "b:stop"}}},
        // The instant half fires once, however many frames it stays current.
        {"sequence ending in an instant",
         [](ActionLog* log) {
             return VLSequence::create(RecordingAction::create(log, "a", 0.25f), RecordingInstant::create(log, "i"),
                                       RecordingAction::create(log, "b", 0.0f), nullptr);
         },
         0.25f,
         0.25f + FLT_EPSILON,
         {},
         {{"a:start", "a:0"}, {"a:1", "a:stop", "i:run", "b:start", "b:0"}, {"b:1", "b:stop"}}},
        {"sequence of two zero-length actions",
         [](ActionLog* log) {
             return VLSequence::create(RecordingAction::create(log, "a", 0), RecordingAction::create(log, "b", 0),
                                       nullptr);
         },
         0.25f,
         2 * FLT_EPSILON,
         {},
         {{"a:start", "a:0"}, {"a:1", "a:stop", "b:start", "b:1", "b:stop"}}},
        // The shorter action waits out the rest inside the spawn.
        {"spawn",
         [](ActionLog* log) {
             return VLSpawn::create(RecordingAction::create(log, "a", 0.5f), RecordingAction::create(log, "b", 1.0f),
                                    nullptr);
         },
         0.25f,
         1.0f,
         {"b:start"},
         {{"a:start", "a:0", "b:0"}, {"a:0.5", "b:0.25"}, {"a:1", "a:stop", "b:0.5"}, {"b:0.75"}, {"b:1", "b:stop"}}},
        // Restarts on crossing each repetition's end; the progress inside a
        // repetition is in the repeat's own units (0.25, not 0.5, in frame 4).
        {"repeat",
         [](ActionLog* log) { return VLRepeat::create(RecordingAction::create(log, "a", 0.5f), 2); },
         0.25f,
         1.0f,
         {"a:start"},
         {{"a:0"}, {"a:0.5"}, {"a:0.5"}, {"a:1", "a:stop", "a:start", "a:0.25"}, {"a:1", "a:stop", "a:stop"}}},
        // The end stops the inner action twice; the second stop finds no target.
        {"repeat of a blink",
         [](ActionLog*) { return VLRepeat::create(VLBlink::create(0.5f, 2), 2); },
         0.25f,
         1.0f,
         {},
         {{}, {}, {}, {}, {}}},
        // An instant action runs one time less than asked, all in the second frame.
        {"repeat of an instant, 3",
         [](ActionLog* log) { return VLRepeat::create(RecordingInstant::create(log, "i"), 3); },
         0.25f,
         FLT_EPSILON,
         {},
         {{}, {"i:run", "i:run"}}},
        {"repeat of an instant, 1",
         [](ActionLog* log) { return VLRepeat::create(RecordingInstant::create(log, "i"), 1); },
         0.25f,
         FLT_EPSILON,
         {},
         {{}}},
        // A count of 0 runs nothing (it must not wrap round to a huge count).
        {"repeat of an instant, 0",
         [](ActionLog* log) { return VLRepeat::create(RecordingInstant::create(log, "i"), 0); },
         0.25f,
         FLT_EPSILON,
         {},
         {{}}},
    };
    return cases;
}

TEST(VLActionCompositeTest, TimingTableEndsExactlyAtTheDurations)
{
    for (const TimingCase& c : timingCases()) {
        SCOPED_TRACE(c.name);
        ActionLog log;
        ActionRunner runner;
        VLFiniteTimeAction* action = c.make(&log);
        EXPECT_EQ(action->getDuration(), c.duration);
        runner.run(action);
        EXPECT_EQ(log, c.atStart);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            ASSERT_TRUE(runner.running());
            log.clear();
            runner.frame(c.dt);
            EXPECT_EQ(log, c.frames[i]);
        }
        EXPECT_FALSE(runner.running());
    }
}

TEST(VLActionCompositeTest, RepeatForeverWrapsOncePerFrameAndCarriesTheOvershoot)
{
    ActionLog log;
    ActionRunner runner;
    runner.run(VLRepeatForever::create(RecordingAction::create(&log, "a", 0.5f)));
    const Frames expected = {{"a:0"},
                             {"a:0.75"},
                             {"a:1", "a:start", "a:0", "a:0.5"},
                             {"a:1", "a:start", "a:0", "a:0.25"},
                             {"a:1", "a:start", "a:0", "a:0"}};
    for (const ActionLog& frame : expected) {
        log.clear();
        runner.frame(0.375f);
        EXPECT_EQ(log, frame);
    }
    EXPECT_TRUE(runner.running());
}

TEST(VLActionCompositeTest, ListAndArrayFormsNestPairsToTheLeft)
{
    ActionLog log;
    VLArray* none = VLArray::create();
    EXPECT_EQ(VLSequence::create(none), nullptr);
    EXPECT_EQ(VLSpawn::create(static_cast<VLFiniteTimeAction*>(nullptr), nullptr), nullptr);
    EXPECT_EQ(VLSequence::create(static_cast<VLFiniteTimeAction*>(nullptr), nullptr), nullptr);

    // One action is paired with a filler of zero length.
    VLSequence* single = VLSequence::create(VLArray::create(RecordingAction::create(&log, "a", 0.5f), nullptr));
    EXPECT_FLOAT_EQ(single->getDuration(), 0.5f);

    VLArray* three =
        VLArray::create(RecordingAction::create(&log, "a", 0.25f), RecordingAction::create(&log, "b", 0.25f),
                        RecordingAction::create(&log, "c", 0.5f), nullptr);
    ActionRunner runner;
    runner.run(VLSequence::create(three));
    runner.runOut(0.25f);
    EXPECT_EQ(log, (ActionLog{"a:start", "a:0", "a:1", "a:stop", "b:start", "b:0", "b:1", "b:stop", "c:start", "c:0",
                              "c:0.5", "c:1", "c:stop"}));

    VLSpawn* spawn = VLSpawn::create(three);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
}

TEST(VLActionCompositeTest, ReversesPlayTheOppositeOrderAndCopiesRepeatAsOften)
{
    ActionLog log;
    VLSequence* sequence = VLSequence::create(RecordingAction::create(&log, "a", 0.25f),
                                              RecordingAction::create(&log, "b", 0.25f), nullptr);
    ActionRunner runner;
    runner.run(sequence->reverse());
    runner.runOut(0.25f);
    EXPECT_EQ(log, (ActionLog{"b':start", "b':0", "b':1", "b':stop", "a':start", "a':0", "a':1", "a':stop"}));

    // The copy of an instant repeat keeps the count given at creation.
    for (unsigned int times : {0u, 3u}) {
        log.clear();
        VLRepeat* repeat = VLRepeat::create(RecordingInstant::create(&log, "i"), times);
        repeat->setTag(5);
        auto* copy = static_cast<VLRepeat*>(repeat->copy());
        EXPECT_EQ(copy->getTag(), 5);
        runner.run(copy);
        copy->release();
        runner.runOut(0.25f);
        runner.run(repeat->reverse());
        runner.runOut(0.25f);
        EXPECT_EQ(log.size(), times == 0 ? 0u : 4u);
    }
}

TEST(VLActionCompositeTest, ReverseTimePlaysBackwardsAndTargetedActionsMoveTheirOwnNode)
{
    ActionRunner runner;
    runner.node->setPosition(10, 0);
    runner.run(VLReverseTime::create(VLMoveBy::create(1, vlp(100, 0))));
    runner.frame(0.5f);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 110);  // the first frame shows the end
    runner.frame(0.5f);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 60);
    runner.runOut(0.5f);
    EXPECT_FLOAT_EQ(runner.node->getPositionX(), 10);

    VLNode* other = VLNode::create();
    VLTargetedAction* targeted = VLTargetedAction::create(other, VLMoveBy::create(0.5f, vlp(0, 40)));
    EXPECT_EQ(targeted->getForcedTarget(), other);
    runner.run(targeted);
    EXPECT_EQ(runner.runOut(0.5f), 2);
    EXPECT_FLOAT_EQ(other->getPositionY(), 40);
    EXPECT_FLOAT_EQ(runner.node->getPositionY(), 0);
}

}  // namespace
}  // namespace vela::test
