#include "actions/VLActionProgressTimer.h"

#include "WindowDrawTest.h"

#include "misc_nodes/VLProgressTimer.h"
#include "sprite_nodes/VLSprite.h"

#include <vector>

namespace vela::test {
namespace {

class VLActionProgressTimerTest : public WindowDrawTest {
protected:
    VLProgressTimer* timer(float percentage)
    {
        VLProgressTimer* made = VLProgressTimer::create(VLSprite::createWithTexture(whiteTexture(4)));
        made->setPercentage(percentage);
        return made;
    }

    // The timer's percentage at each t, the action started on it first.
    static std::vector<float> percentages(VLActionInterval* action, VLProgressTimer* target)
    {
        action->startWithTarget(target);
        std::vector<float> out;
        for (float t : {0.0f, 0.5f, 1.0f}) {
            action->update(t);
            out.push_back(target->getPercentage());
        }
        return out;
    }
};

TEST_F(VLActionProgressTimerTest, ProgressToStartsFromTheTimerUnlessItIsFull)
{
    const struct {
        float start, to;
        std::vector<float> expected;
    } cases[] = {
        {40, 90, {40, 65, 90}},
        {100, 50, {0, 25, 50}},  // a full timer fills again from empty
        {0, 100, {0, 50, 100}},
    };
    for (const auto& c : cases) {
        VLProgressTo* action = VLProgressTo::create(2, c.to);
        EXPECT_EQ(percentages(action, timer(c.start)), c.expected) << "from " << c.start;
    }

    VLProgressTo* original = VLProgressTo::create(2, 80);
    auto* copy = static_cast<VLProgressTo*>(original->copy());
    EXPECT_EQ(copy->getDuration(), 2);
    EXPECT_EQ(percentages(copy, timer(20)), (std::vector<float>{20, 50, 80}));
    copy->release();
}

TEST_F(VLActionProgressTimerTest, ProgressFromToIgnoresTheTimerAndReverses)
{
    VLProgressFromTo* wipe = VLProgressFromTo::create(0.5f, 100, 0);
    EXPECT_EQ(percentages(wipe, timer(30)), (std::vector<float>{100, 50, 0}));

    VLActionInterval* back = wipe->reverse();
    EXPECT_EQ(back->getDuration(), 0.5f);
    EXPECT_EQ(percentages(back, timer(30)), (std::vector<float>{0, 50, 100}));

    auto* copy = static_cast<VLProgressFromTo*>(wipe->copy());
    EXPECT_EQ(copy->getDuration(), 0.5f);
    EXPECT_EQ(percentages(copy, timer(30)), (std::vector<float>{100, 50, 0}));
    copy->release();
}

TEST_F(VLActionProgressTimerTest, NodesThatAreNotTimersAreLeftAlone)
{
    VLSprite* sprite = VLSprite::createWithTexture(whiteTexture(4));
    VLNode* plain = VLNode::create();
    for (VLNode* node : {static_cast<VLNode*>(sprite), plain}) {
        for (VLActionInterval* action : {static_cast<VLActionInterval*>(VLProgressTo::create(1, 50)),
                                         static_cast<VLActionInterval*>(VLProgressFromTo::create(1, 0, 100))}) {
            action->startWithTarget(node);
            action->update(0.5f);
            action->update(1);
        }
    }
    EXPECT_TRUE(sprite->getContentSize().equals(VLSize(4, 4)));
    EXPECT_EQ(sprite->getOpacity(), 255);
}

}  // namespace
}  // namespace vela::test
