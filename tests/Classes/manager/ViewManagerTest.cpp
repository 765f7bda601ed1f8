/*
 * Checks ViewManager's helpers on small nodes. Scaling and centring are judged by the node's own
 * values right after the call, and the wait-view request by what reaches an observer on the
 * notification center. The pop-up animation needs a running scene and frames stepped by hand, so
 * that test alone uses the RunningSceneTest fixture.
 */
#include "manager/ViewManager.h"

#include "RunningSceneTest.h"
#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::test {
namespace {

TEST(ViewManagerTest, AutoFitShrinksToFitGrowsToFillAndIgnoresZeroSizes)
{
    struct Case {
        VLSize node;
        VLSize box;
        float scale;  // the node starts at scale 0.75
    } cases[] = {
        {{200, 100}, {100, 100}, 0.5f},      // too wide: fits
        {{100, 300}, {100, 100}, 1 / 3.0f},  // too tall: fits
        {{50, 100}, {100, 100}, 2.0f},       // narrow: fills the width, passes the height
        {{50, 25}, {100, 100}, 4.0f},        // small both ways: the larger ratio
        {{100, 100}, {100, 100}, 0.75f},     // the box's size: unchanged
        {{0, 100}, {100, 100}, 0.75f},       // zero sizes have no ratio: unchanged
        {{100, 0}, {100, 100}, 0.75f},       // no height
        {{100, 100}, {0, 100}, 0.75f},       // a box of no width
        {{100, 100}, {100, 0}, 0.75f},       // a box of no height
    };
    for (const Case& c : cases) {
        VLNode* node = VLNode::create();
        node->setContentSize(c.node);
        node->setScale(0.75f);
        // The scale is set, not multiplied: 200 x 100 in a 100 x 100 box has the ratios 0.5 and 1
        // and ends at 0.5, not at 0.75 x 0.5. For 50 x 100 the ratios are 2 and 1, so it ends at 2
        // and its height becomes 200.
        ViewManager::autoFit(node, c.box);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scale) << c.node.width << "x" << c.node.height;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scale) << c.node.width << "x" << c.node.height;
    }
    // A null node has nothing to read back; the test passes if the call returns.
    ViewManager::autoFit(nullptr, VLSize(10, 10));
}

TEST(ViewManagerTest, CenterChildCentresByContentSizes)
{
    VLNode* parent = VLNode::create();
    parent->setContentSize(VLSize(300, 200));
    VLNode* child = VLNode::create();
    child->setContentSize(VLSize(100, 50));
    ViewManager::instance()->centerChild(parent, child);
    // Half of what the child leaves free on each axis: (300 - 100) / 2 = 100 and (200 - 50) / 2 =
    // 75.
    EXPECT_TRUE(child->getPosition().equals(VLPoint(100, 75)));
}

class FlagObserver : public VLObject {
public:
    // The flag travels as the pointer itself: an object means true, null means false.
    void seen(VLObject* flag) { flags.push_back(flag != nullptr); }
    std::vector<bool> flags;
};

TEST(ViewManagerTest, WaitViewRequestPostsTheFlagInTheObjectSlot)
{
    FlagObserver observer;
    VLNotificationCenter* center = VLNotificationCenter::sharedNotificationCenter();
    center->addObserver(&observer, static_cast<SEL_CallFuncO>(&FlagObserver::seen),
                        ManagerNotices::kShowAsynchronousBlockView.name, nullptr);
    ViewManager::showAsynchronousBlockView(true);
    ViewManager::showAsynchronousBlockView(false);
    // The observer lives on the stack, so it must leave the center before the test returns.
    center->removeAllObservers(&observer);
    EXPECT_EQ(observer.flags, (std::vector<bool>{true, false}));
}

class PopupNode : public VLNode {
public:
    void done() { scaleWhenDone = getScaleX(); }
    float scaleWhenDone = -1;
};

TEST_F(RunningSceneTest, PopupGrowsPastOneSettlesAndThenCallsBack)
{
    PopupNode* node = new PopupNode();
    scene->addChild(node);
    node->release();
    node->setScale(0.5f);
    ViewManager::runPopupViewAction(node, static_cast<SEL_CallFunc>(&PopupNode::done));
    // The call itself drops the scale to 0, before a frame has run; the 0.5 set above is not kept.
    EXPECT_FLOAT_EQ(node->getScaleX(), 0);
    frames.frame(0);  // an action's first step starts its clock
    frames.frame(200000);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(node->scaleWhenDone, -1);
    frames.frame(100000);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    // The callback read 1.0, so it ran after the node had settled, within the same frame.
    EXPECT_FLOAT_EQ(node->scaleWhenDone, 1.0f);

    VLNode* plain = VLNode::create();
    scene->addChild(plain);
    ViewManager::runPopupViewAction(plain, nullptr);
    frames.frame(0);
    // One step as long as both phases together must still end at 1 and leave no action behind,
    // here without a callback.
    frames.frame(300000);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0f);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace vela::test
