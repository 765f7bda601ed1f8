#include "mediator/ApplicationMediator.h"

#include "FakeView.h"
#include "GLTestContext.h"
#include "SteppedDirector.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "support/VLNotificationCenter.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// The mediator over a running scene on a 480 x 320 window.
class ApplicationMediatorTest : public ::testing::Test {
protected:
    ApplicationMediatorTest()
    {
        director->setOpenGLView(window);
        director->runWithScene(scene);
        frames.frame();
        ApplicationMediator::start();
        mediator = ApplicationMediator::getInstance();
    }
    ~ApplicationMediatorTest() override
    {
        ApplicationMediator::stop();
        SceneManager::getInstance()->exitScene("-");
        director->end();
        director->mainLoop();
    }

    void post(const char* name, bool flag)
    {
        static VLObject shown;
        VLNotificationCenter::sharedNotificationCenter()->postNotification(name, flag ? &shown : nullptr);
    }
    unsigned int onScreen(VLNode* view) const
    {
        unsigned int count = 0;
        for (unsigned int i = 0; i < scene->getChildrenCount(); ++i) {
            count += scene->getChildren()->objectAtIndex(i) == view;
        }
        return count;
    }

    GLTestContext gl{32, 32};
    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
    FakeView* window = new FakeView();  // the director's
    VLScene* scene = VLScene::create();
    ApplicationMediator* mediator = nullptr;
};

TEST_F(ApplicationMediatorTest, KeptViewsShowOnceStayOnASecondShowAndHideOnNull)
{
    const struct {
        const char* name;
        int zOrder;
    } overlays[] = {{ManagerNotices::kShowAsynchronousBlockView.name, INT_MAX},
                    {ManagerNotices::kShowServerReconnectBlockView.name, 0}};
    for (const auto& overlay : overlays) {
        // Hiding before anything was made does nothing.
        post(overlay.name, false);
        int made = 0;
        mediator->setViewMaker(overlay.name, [&made] {
            ++made;
            return VLNode::create();
        });
        post(overlay.name, true);
        VLNode* view = mediator->keptView(overlay.name);
        ASSERT_NE(view, nullptr) << overlay.name;
        EXPECT_EQ(view->getZOrder(), overlay.zOrder) << overlay.name;

        const struct {
            bool flag;
            unsigned int shown;
        } steps[] = {{true, 1}, {false, 0}, {false, 0}, {true, 1}, {true, 1}};
        for (const auto& step : steps) {
            post(overlay.name, step.flag);
            EXPECT_EQ(onScreen(view), step.shown) << overlay.name << " after " << step.flag;
        }
        EXPECT_EQ(mediator->keptView(overlay.name), view) << overlay.name;
        EXPECT_EQ(made, 1) << overlay.name;
        post(overlay.name, false);
    }
}

TEST_F(ApplicationMediatorTest, ViewsThatCannotBeMadeAreNotAdded)
{
    // No maker yet, then a maker that fails: nothing shows and nothing is kept.
    post(ManagerNotices::kShowAsynchronousBlockView.name, true);
    mediator->setViewMaker(ManagerNotices::kShowAsynchronousBlockView.name, [] { return nullptr; });
    post(ManagerNotices::kShowAsynchronousBlockView.name, true);
    EXPECT_EQ(mediator->keptView(ManagerNotices::kShowAsynchronousBlockView.name), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    mediator->setViewMaker(ManagerNotices::kShowAsynchronousBlockView.name, [] { return VLNode::create(); });
    post(ManagerNotices::kShowAsynchronousBlockView.name, true);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ApplicationMediatorTest, ReconnectViewTakesThePvePlacement)
{
    SceneManager::getInstance()->enterScene(SceneManager::kPveSceneName);
    mediator->setViewMaker(ManagerNotices::kShowServerReconnectBlockView.name, [] { return VLNode::create(); });
    post(ManagerNotices::kShowServerReconnectBlockView.name, true);
    EXPECT_EQ(mediator->keptView(ManagerNotices::kShowServerReconnectBlockView.name)->getZOrder(),
              SceneManager::kPveCommonZOrder);
}

class TouchCounter : public VLTouchDelegate, public VLObject {
public:
    bool vlTouchBegan(VLTouch*, VLEvent*) override { return ++began > 0; }
    int began = 0;
};

TEST_F(ApplicationMediatorTest, TouchMaskSwallowsEveryTouchWhileShown)
{
    TouchCounter* behind = new TouchCounter();
    director->getTouchDispatcher()->addTargetedDelegate(behind, -1000, true);
    int id = 1;
    auto tap = [&] {
        float x = 10, y = 10;
        window->handleTouchesBegin(1, &id, &x, &y);
        window->handleTouchesEnd(1, &id, &x, &y);
        ++id;
    };
    post(ManagerNotices::kEnableTouchMask.name, true);
    ASSERT_NE(mediator->keptView(ManagerNotices::kEnableTouchMask.name), nullptr);
    EXPECT_EQ(mediator->keptView(ManagerNotices::kEnableTouchMask.name)->getZOrder(),
              ApplicationMediator::kOverlayZOrder);
    tap();
    EXPECT_EQ(behind->began, 0);
    post(ManagerNotices::kEnableTouchMask.name, false);
    tap();
    EXPECT_EQ(behind->began, 1);
    director->getTouchDispatcher()->removeDelegate(behind);
    behind->release();
}

TEST_F(ApplicationMediatorTest, RoutesKeepTheirFirstHandlerAndSceneSwitchesFade)
{
    int first = 0;
    EXPECT_TRUE(mediator->route("Ping", [&first](VLObject*) { ++first; }));
    EXPECT_FALSE(mediator->route("Ping", [](VLObject*) { FAIL() << "second handler"; }));
    VLNotificationCenter::sharedNotificationCenter()->postNotification("Ping");
    EXPECT_EQ(first, 1);

    VLScene* next = VLScene::create();
    next->retain();
    bool made = false;
    EXPECT_TRUE(mediator->routeSceneSwitch("SwitchToNothing", [] { return nullptr; }));
    EXPECT_TRUE(mediator->routeSceneSwitch("SwitchToNext", [next, &made] {
        made = true;
        return next;
    }));
    VLNotificationCenter::sharedNotificationCenter()->postNotification("SwitchToNothing");
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), scene);

    VLNotificationCenter::sharedNotificationCenter()->postNotification("SwitchToNext");
    EXPECT_TRUE(made);
    frames.frame();
    EXPECT_NE(dynamic_cast<VLTransitionScene*>(director->getRunningScene()), nullptr);
    for (int i = 0; i < 8; ++i) {
        frames.frame();
    }
    EXPECT_EQ(director->getRunningScene(), next);
    next->release();
}

TEST_F(ApplicationMediatorTest, ViewsByNameAreMadeAfreshEachTimeAndOpenAboveEveryView)
{
    int made = 0;
    EXPECT_TRUE(mediator->addView("Panel", [&made] {
        ++made;
        return VLNode::create();
    }));
    EXPECT_FALSE(mediator->addView("Panel", [] { return VLNode::create(); })) << "the first maker stays";
    EXPECT_FALSE(mediator->addView(ManagerNotices::kEnableTouchMask.name, [] { return VLNode::create(); }))
        << "a kept view's name is taken";
    EXPECT_TRUE(mediator->addView("Broken", [] { return static_cast<VLNode*>(nullptr); }));

    const std::vector<std::string> names = mediator->viewNames();
    for (const char* name : {"Panel", "Broken", ManagerNotices::kEnableTouchMask.name}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    VLNode* first = mediator->openView("Panel");
    VLNode* second = mediator->openView("Panel");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getZOrder(), ApplicationMediator::kOverlayZOrder);
    EXPECT_EQ(mediator->openView("Broken"), nullptr);
    EXPECT_EQ(mediator->openView("Nothing"), nullptr);
    // A kept view's maker makes one more that the mediator does not keep.
    VLNode* mask = mediator->makeView(ManagerNotices::kEnableTouchMask.name);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mediator->keptView(ManagerNotices::kEnableTouchMask.name), nullptr);
}

}  // namespace
}  // namespace vela::test
