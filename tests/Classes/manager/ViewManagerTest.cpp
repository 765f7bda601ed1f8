#include "manager/ViewManager.h"

#include "FakeView.h"
#include "GLTestContext.h"
#include "ScopedFileUtils.h"
#include "SteppedDirector.h"
#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "script_support/VLScriptSupport.h"
#include "support/VLNotificationCenter.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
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
                        ManagerNotices::kShowAsynchronousBlockView.name, nullptr);
    ViewManager::showAsynchronousBlockView(true);
    ViewManager::showAsynchronousBlockView(false);
    center->removeAllObservers(&observer);
    EXPECT_EQ(observer.flags, (std::vector<bool>{true, false}));
}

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
    FakeView* window = new FakeView();  // the director's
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

// Shows each box as a layer on the running scene, as the tips do; with
// `shows` false it shows none.
class RecordingPresenter : public ConfirmBoxPresenter {
public:
    VLNode* showAlertBox(const std::string& text, VLObject* target, SEL_ConfirmBoxHandler handler) override
    {
        texts.push_back(text);
        this->target = target;
        this->handler = handler;
        if (!shows) {
            return nullptr;
        }
        box = VLLayer::create();
        VLDirector::sharedDirector()->getRunningScene()->addChild(box, INT_MAX);
        return box;
    }
    // A button: the handler gets the result, then the box goes.
    void answer(ConfirmBoxResultType result)
    {
        (target->*handler)(nullptr, result);
        close();
    }
    // Closed from outside ("CLOSE_ALERT_BOX"): no answer.
    void close() { box->removeFromParentAndCleanup(true); }

    std::vector<std::string> texts;
    VLObject* target = nullptr;
    SEL_ConfirmBoxHandler handler = nullptr;
    VLNode* box = nullptr;
    bool shows = true;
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

    // However the box goes, the key works again once it has left the scene.
    const std::function<void()> closings[] = {
        [&] { presenter.answer(CONFIRM_BOX_CANCEL); },
        [&] { presenter.answer(CONFIRM_BOX_CLOSE); },
        [&] { presenter.close(); },
    };
    for (const auto& closeBox : closings) {
        closeBox();
        EXPECT_TRUE(ViewManager::isEnableKeyBack);
        keys->dispatchKeypadMSG(kTypeBackClicked);
        EXPECT_FALSE(ViewManager::isEnableKeyBack);
    }
    EXPECT_EQ(presenter.texts.size(), 4u);
    EXPECT_NE(VLViewHost::current(), nullptr);

    // A presenter that shows no box leaves nothing to wait for.
    presenter.close();
    presenter.shows = false;
    keys->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(presenter.texts.size(), 5u);
    EXPECT_TRUE(ViewManager::isEnableKeyBack);

    presenter.shows = true;
    keys->dispatchKeypadMSG(kTypeBackClicked);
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

// A one-bone ripple whose only movement lasts three frames, once.
const char* const kRippleJson = R"({
  "content_scale": 1.0,
  "armature_data": [{"name": "shouzhichubeng", "version": 1.1, "bone_data": [{"name": "ring", "parent": ""}]}],
  "animation_data": [{"name": "shouzhichubeng", "mov_data": [
    {"name": "tap", "dr": 3, "to": 0, "drTW": 3, "lp": false, "mov_bone_data": [
     {"name": "ring", "frame_data": [{"fi": 0, "dI": -1}, {"fi": 2, "dI": -1, "x": 4}]}]}]}],
  "texture_data": []
})";

class RippleTest : public ViewManagerSceneTest {
protected:
    ~RippleTest() override
    {
        director->getTouchDispatcher()->removeDelegate(ripple);
        ripple->release();
        extension::VLArmatureDataManager::purge();
    }
    // A tap at (100, 100) in the window: (100, 220) in GL coordinates.
    void tap()
    {
        int id = 1;
        float x = 100, y = 100;
        window->handleTouchesBegin(1, &id, &x, &y);
        window->handleTouchesEnd(1, &id, &x, &y);
    }
    // The ripple's layer on the scene, or null.
    VLNode* rippleLayer() const
    {
        VLArray* children = scene->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* layer = static_cast<VLNode*>(children->objectAtIndex(i));
            if (layer->getZOrder() == INT_MAX) {
                return layer;
            }
        }
        return nullptr;
    }

    ScopedFileUtils files;
    GameTouchedShowDelegate* ripple = new GameTouchedShowDelegate();
};

TEST_F(RippleTest, ATapPlaysTheRippleOnTopUntilItsMovementCompletes)
{
    files.resource(GameTouchedShowDelegate::kRippleFile, kRippleJson);
    director->getTouchDispatcher()->addTargetedDelegate(ripple, INT_MIN, false);
    tap();
    VLNode* layer = rippleLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* armature = dynamic_cast<extension::VLArmature*>(layer->getChildren()->objectAtIndex(0));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getName(), GameTouchedShowDelegate::kRippleName);
    EXPECT_NEAR(armature->getPosition().x, 100, 0.5);
    EXPECT_NEAR(armature->getPosition().y, 220, 0.5);
    EXPECT_TRUE(armature->getAnimation()->getIsPlaying());

    // Two taps play two ripples; each goes when its movement is done.
    tap();
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    for (int i = 0; i < 10 && rippleLayer(); ++i) {
        frames.frame(1000000 / 60);
    }
    EXPECT_EQ(rippleLayer(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RippleTest, WithoutTheArmatureFileATapLogsAndShowsNothing)
{
    director->getTouchDispatcher()->addTargetedDelegate(ripple, INT_MIN, false);
    ::testing::internal::CaptureStdout();
    tap();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_NE(log.find("no tap ripple"), std::string::npos) << log;
}

}  // namespace
}  // namespace vela::test
