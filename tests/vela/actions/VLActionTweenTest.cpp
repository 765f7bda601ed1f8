/*
 * Runs a tween between two numbers and records the values its target receives. The target is both
 * a node, so that an action can run on it, and a delegate, so that it gets the values.
 */
#include "actions/VLActionTween.h"

#include "RecordingAction.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class TweenedNode : public VLNode, public VLActionTweenDelegate {
public:
    void updateTweenAction(float value, const char* key) override
    {
        log.push_back(std::string(key) + "=" + progressText(value));
    }
    ActionLog log;
};

TEST(VLActionTweenTest, SendsTheValueWithItsKeyAndReverses)
{
    ActionRunner runner;
    auto* node = new TweenedNode();
    node->autorelease();
    VLActionTween* tween = VLActionTween::create(1, "width", 10, 20);
    runner.run(tween, node);
    runner.runOut(0.5f, node);
    EXPECT_EQ(node->log, (ActionLog{"width=10", "width=15", "width=20"}));

    node->log.clear();
    runner.run(tween->reverse(), node);
    runner.runOut(0.5f, node);
    EXPECT_EQ(node->log, (ActionLog{"width=20", "width=15", "width=10"}));

    node->log.clear();
    auto* copy = static_cast<VLActionTween*>(tween->copy());
    runner.run(copy, node);
    copy->release();
    // With a frame time as long as the tween there are two updates, at t = 0 and t = 1.
    runner.runOut(1, node);
    EXPECT_EQ(node->log, (ActionLog{"width=10", "width=20"}));

    // A target without the delegate side is left alone.
    runner.run(VLActionTween::create(1, "width", 0, 1));
    // Three frames pass at t = 0, 0.5 and 1, although nothing receives the values.
    EXPECT_EQ(runner.runOut(0.5f), 3);

    EXPECT_EQ(VLActionTween::create(1, nullptr, 0, 1), nullptr);
}

}  // namespace
}  // namespace vela::test
