#include "manager/ViewManager.h"

#include "GLTestContext.h"
#include "SteppedDirector.h"
#include "VLDirector.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLEGLViewProtocol.h"
#include "script_support/VLScriptSupport.h"
#include "support/VLNotificationCenter.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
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
        ViewManager::autoFit(node, c.box);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scale) << c.node.width << "x" << c.node.height;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scale) << c.node.width << "x" << c.node.height;
    }
    ViewManager::autoFit(nullptr, VLSize(10, 10));
}

TEST(ViewManagerTest, CenterChildCentresByContentSizes)
{
    VLNode* parent = VLNode::create();
    parent->setContentSize(VLSize(300, 200));
    VLNode* child = VLNode::create();
    child->setContentSize(VLSize(100, 50));
    ViewManager::instance()->centerChild(parent, child);
    EXPECT_TRUE(child->getPosition().equals(VLPoint(100, 75)));
}

class FlagObserver : public VLObject {
public:
    void seen(VLObject* flag) { flags.push_back(flag != nullptr); }
    std::vector<bool> flags;
};

TEST(ViewManagerTest, WaitViewRequestPostsTheFlagInTheObjectSlot)
{
    FlagObserver observer;
    VLNotificationCenter* center = VLNotificationCenter::sharedNotificationCenter();
    center->addObserver(&observer, static_cast<SEL_CallFuncO>(&FlagObserver::seen),
                        ViewManager::kShowAsynchronousBlockView, nullptr);
    ViewManager::showAsynchronousBlockView(true);
    ViewManager::showAsynchronousBlockView(false);
    center->removeAllObservers(&observer);
    EXPECT_EQ(observer.flags, (std::vector<bool>{true, false}));
}

class Window : public VLEGLViewProtocol {
public:
    Window() { setFrameSize(480, 320); }
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// A running scene on a 480 x 320 window, frames of 0.1 s.
class ViewManagerSceneTest : public ::testing::Test {
protected:
    ViewManagerSceneTest()
    {
        director->setOpenGLView(window);
        director->runWithScene(scene);
        frames.frame();
    }
    ~ViewManagerSceneTest() override
    {
        if (VLDirector::existingDirector()) {
            director->end();
            director->mainLoop();
        }
    }

    GLTestContext gl{32, 32};
    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
    Window* window = new Window();  // the director's
    VLScene* scene = VLScene::create();
};

class PopupNode : public VLNode {
public:
    void done() { scaleWhenDone = getScaleX(); }
    float scaleWhenDone = -1;
};

TEST_F(ViewManagerSceneTest, PopupGrowsPastOneSettlesAndThenCallsBack)
{
    PopupNode* node = new PopupNode();
    scene->addChild(node);
    node->release();
    node->setScale(0.5f);
    ViewManager::runPopupViewAction(node, static_cast<SEL_CallFunc>(&PopupNode::done));
    EXPECT_FLOAT_EQ(node->getScaleX(), 0);
    frames.frame(0);  // an action's first step starts its clock
    frames.frame(200000);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(node->scaleWhenDone, -1);
    frames.frame(100000);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->scaleWhenDone, 1.0f);

    VLNode* plain = VLNode::create();
    scene->addChild(plain);
    ViewManager::runPopupViewAction(plain, nullptr);
    frames.frame(0);
    frames.frame(300000);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0f);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

class RecordingPresenter : public ConfirmBoxPresenter {
public:
    void showAlertBox(const std::string& text, VLObject* target, SEL_ConfirmBoxHandler handler) override
    {
        texts.push_back(text);
        this->target = target;
        this->handler = handler;
    }
    void answer(ConfirmBoxResultType result) { (target->*handler)(nullptr, result); }

    std::vector<std::string> texts;
    VLObject* target = nullptr;
    SEL_ConfirmBoxHandler handler = nullptr;
};

TEST_F(ViewManagerSceneTest, BackKeyAsksOnceAtATimeAndConfirmingEndsTheDirector)
{
    VLKeypadDispatcher* keys = director->getKeypadDispatcher();
    ViewManager::instance()->addClickBackEvent();
    // No alert box yet: the key only logs, and works once a box exists.
    keys->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_TRUE(ViewManager::isEnableKeyBack);

    RecordingPresenter presenter;
    ViewManager::setConfirmBoxPresenter(&presenter);
    keys->dispatchKeypadMSG(kTypeBackClicked);
    keys->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(presenter.texts.size(), 1u);
    EXPECT_FALSE(ViewManager::isEnableKeyBack);

    for (ConfirmBoxResultType closed : {CONFIRM_BOX_CANCEL, CONFIRM_BOX_CLOSE}) {
        presenter.answer(closed);
        EXPECT_TRUE(ViewManager::isEnableKeyBack);
        keys->dispatchKeypadMSG(kTypeBackClicked);
        EXPECT_FALSE(ViewManager::isEnableKeyBack);
    }
    EXPECT_EQ(presenter.texts.size(), 3u);
    EXPECT_NE(VLViewHost::current(), nullptr);

    presenter.answer(CONFIRM_BOX_CONFIRM);
    ViewManager::setConfirmBoxPresenter(nullptr);
    frames.frame();
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

class RippleProbe : public GameTouchedShowDelegate {
public:
    std::vector<VLPoint> ripples;

protected:
    void showRipple(const VLPoint& location) override { ripples.push_back(location); }
};

class TouchCounter : public VLTouchDelegate, public VLObject {
public:
    bool vlTouchBegan(VLTouch*, VLEvent*) override { return ++began > 0; }
    int began = 0;
};

TEST_F(ViewManagerSceneTest, TapsShorterThanTheDragDistanceRippleAndNoTouchIsSwallowed)
{
    RippleProbe* ripple = new RippleProbe();
    TouchCounter* other = new TouchCounter();
    VLTouchDispatcher* touches = director->getTouchDispatcher();
    touches->addTargetedDelegate(ripple, INT_MIN, false);
    touches->addTargetedDelegate(other, 0, true);

    struct Tap {
        float dx;
        bool ripples;
    } taps[] = {{0, true}, {99, true}, {100, false}, {150, false}};
    int id = 1;
    for (const Tap& tap : taps) {
        float x = 100, y = 100;
        window->handleTouchesBegin(1, &id, &x, &y);
        x += tap.dx;
        window->handleTouchesEnd(1, &id, &x, &y);
        ++id;
    }
    ASSERT_EQ(ripple->ripples.size(), 2u);
    // GL coordinates: y up from the bottom of the 320 high window.
    EXPECT_NEAR(ripple->ripples[1].x, 199, 0.5);  // through the projection's inverse
    EXPECT_NEAR(ripple->ripples[1].y, 220, 0.5);
    EXPECT_EQ(other->began, 4);

    touches->removeDelegate(ripple);
    touches->removeDelegate(other);
    ripple->release();
    other->release();
}

}  // namespace
}  // namespace vela::test
