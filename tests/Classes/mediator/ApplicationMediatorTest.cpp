/*
 * Drives the mediator through posted notices and direct calls, then looks at what lies on the
 * running scene. A view is registered under a route name with a maker; kept views are made once
 * and toggled by notices, while views added by route are made anew for each opening. Names and
 * notices are first come, first served, and the refused ones can be listed. The fixture starts the
 * mediator only after a scene runs, and stops it before the director ends.
 */
#include "mediator/ApplicationMediator.h"

#include "FakeView.h"
#include "GLTestContext.h"
#include "SteppedDirector.h"
#include "VLDirector.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "mediator/DebugHelper.h"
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
        // The order matters: the director gets its window, then the scene, then one frame, so the
        // scene is already running when the mediator starts.
        director->setOpenGLView(window);
        director->runWithScene(scene);
        frames.frame();
        ApplicationMediator::start();
        mediator = ApplicationMediator::getInstance();
    }
    ~ApplicationMediatorTest() override
    {
        // Torn down in the reverse order of the set-up, so the mediator is stopped while the
        // director and its scene still exist.
        ApplicationMediator::stop();
        SceneManager::getInstance()->exitScene("-");
        director->end();
        director->mainLoop();
    }

    // Posts by bare name and carries the flag as the object slot: a shared static object for true,
    // null for false. The object's content plays no part.
    void post(const char* name, bool flag)
    {
        static VLObject shown;
        VLNotificationCenter::sharedNotificationCenter()->postNotification(name, flag ? &shown : nullptr);
    }
    unsigned int onScreen(VLNode* view) const
    {
        unsigned int count = 0;
        for (unsigned int i = 0; i < scene->getChildrenCount(); ++i) {
            // Adds 1 for each match instead of stopping at the first, so a view put on the scene
            // twice would show as 2.
            count += scene->getChildren()->objectAtIndex(i) == view;
        }
        return count;
    }

    // Members are built in this order and destroyed in reverse, so the GL context is there before
    // the director and the nodes are made, and goes last.
    GLTestContext gl{32, 32};
    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
    FakeView* window = new FakeView();  // the director's
    VLScene* scene = VLScene::create();
    ApplicationMediator* mediator = nullptr;
};

TEST_F(ApplicationMediatorTest, KeptViewsShowOnceStayOnASecondShowAndHideOnNull)
{
    static constexpr Notice<bool> kFixed{"ShowFixedView"};
    static constexpr Notice<bool> kDecided{"ShowDecidedView"};
    // The depth may be a plain number or a function that returns one; the two rows take one form
    // each and must behave alike otherwise.
    const struct {
        const Notice<bool>& notice;
        const char* name;
        RouteTable::ZOrder zOrder;
        int expected;
    } overlays[] = {{kFixed, "FixedView", INT_MAX, INT_MAX}, {kDecided, "DecidedView", [] { return 7; }, 7}};
    for (const auto& overlay : overlays) {
        int made = 0;
        ASSERT_TRUE(mediator->toggleView(
            overlay.notice, Route(overlay.name),
            [&made] {
                ++made;
                return VLNode::create();
            },
            overlay.zOrder));
        // Hiding before anything was made does nothing.
        post(overlay.notice.name, false);
        EXPECT_EQ(mediator->keptView(overlay.name), nullptr);
        post(overlay.notice.name, true);
        VLNode* view = mediator->keptView(overlay.name);
        ASSERT_NE(view, nullptr) << overlay.name;
        EXPECT_EQ(view->getZOrder(), overlay.expected) << overlay.name;

        // The view is already up when these steps start, so the first is a second show and must
        // not add it again. The two hides in a row check that hiding a hidden view does nothing,
        // and the last two steps bring the same view back once.
        const struct {
            bool flag;
            unsigned int shown;
        } steps[] = {{true, 1}, {false, 0}, {false, 0}, {true, 1}, {true, 1}};
        for (const auto& step : steps) {
            post(overlay.notice.name, step.flag);
            EXPECT_EQ(onScreen(view), step.shown) << overlay.name << " after " << step.flag;
        }
        // The pointer is still the first one after being hidden and shown, and the maker ran once:
        // hiding takes the view off the scene but does not give it up.
        EXPECT_EQ(mediator->keptView(overlay.name), view) << overlay.name;
        EXPECT_EQ(made, 1) << overlay.name;
        post(overlay.notice.name, false);
    }
    // toggleView has already taken this name, so a later keepView for it is refused and returns
    // false.
    EXPECT_FALSE(mediator->keepView(
        Route("FixedView"), [] { return VLNode::create(); }, 0))
        << "the first maker stays";
}

TEST_F(ApplicationMediatorTest, KeptViewsShownAndHiddenByTwoNotices)
{
    static constexpr Notice<> kShow{"ShowPairedView"};
    static constexpr Notice<> kHide{"HidePairedView"};
    ASSERT_TRUE(mediator->toggleView(
        kShow, kHide, Route("PairedView"), [] { return VLNode::create(); }, 3));
    // With a notice for each direction no flag is needed. The second show finds the view already
    // up and leaves it at one.
    kShow.post();
    kShow.post();
    ASSERT_NE(mediator->keptView("PairedView"), nullptr);
    EXPECT_EQ(onScreen(mediator->keptView("PairedView")), 1u);
    kHide.post();
    EXPECT_EQ(onScreen(mediator->keptView("PairedView")), 0u);
}

TEST_F(ApplicationMediatorTest, ANoticeOpensItsViewMadeFromItsPayloadAndNoOtherNoticesPayload)
{
    static constexpr Notice<int> kShowTab{"ShowTabbedView"};
    static constexpr Notice<> kShowPlain{"ShowPlainView"};
    static constexpr Notice<const char*> kShowText{"ShowTextInTabbedView"};
    std::vector<int> tabs;
    static constexpr Route kTabbed{"TabbedView"};
    static constexpr Route kPlain{"PlainView"};
    // The maker takes the payload of the notice type it was added with, and the list records every
    // value it was called with.
    ASSERT_TRUE(mediator->addView(kTabbed, kShowTab, [&tabs](int tab) {
        tabs.push_back(tab);
        return VLNode::create();
    }));
    ASSERT_TRUE(mediator->addView(kPlain, [] { return VLNode::create(); }));
    ASSERT_TRUE(mediator->openOn(kShowTab, kTabbed));
    ASSERT_TRUE(mediator->openOn(kShowPlain, kPlain));
    kShowTab.post(3);
    kShowPlain.post();
    // makeView only makes the view and does not put it on the scene. That is why the maker runs
    // three times for tabs here, yet the scene holds three children with the plain view among
    // them: tab 3, plain and tab 5.
    ASSERT_NE(mediator->makeView(kTabbed.name), nullptr);
    EXPECT_NE(mediator->openView(kTabbed, kShowTab, 5), nullptr);
    EXPECT_EQ(tabs, (std::vector<int>{3, 0, 5})) << "by its name alone, the payload is zero";
    EXPECT_EQ(scene->getChildrenCount(), 3u);

    // A text is never read as a tab: the view is not made.
    ASSERT_TRUE(mediator->openOn(kShowText, kTabbed));
    kShowText.post("second");
    EXPECT_EQ(mediator->openView(kTabbed, kShowText, "third"), nullptr);
    EXPECT_EQ(tabs, (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(scene->getChildrenCount(), 3u);
}

TEST_F(ApplicationMediatorTest, ViewsThatCannotBeMadeAreNotAdded)
{
    // A maker that fails the first time: nothing shows and nothing is kept.
    static constexpr Notice<bool> kShow{"ShowFlakyView"};
    bool fail = true;
    mediator->toggleView(
        kShow, Route("FlakyView"), [&fail] { return fail ? nullptr : VLNode::create(); }, 0);
    kShow.post(true);
    EXPECT_EQ(mediator->keptView("FlakyView"), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // A failed make is not remembered as an answer: the next show calls the maker again, and this
    // time the view appears.
    fail = false;
    kShow.post(true);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ApplicationMediatorTest, AKeptViewsZOrderIsDecidedWhenItIsShown)
{
    static constexpr Notice<bool> kShow{"ShowCommonView"};
    mediator->toggleView(
        kShow, Route("CommonView"), [] { return VLNode::create(); },
        [] { return SceneManager::getInstance()->commonZOrder(-1); });
    // The scene is entered after the view was registered. A depth worked out at registration would
    // miss this change, so the function has to be called at the time of showing.
    SceneManager::getInstance()->enterScene(SceneManager::kPveSceneName);
    kShow.post(true);
    EXPECT_EQ(mediator->keptView("CommonView")->getZOrder(), SceneManager::kPveCommonZOrder);
}

class TouchCounter : public VLTouchDelegate, public VLObject {
public:
    // Counts the touch and claims it, since the count is above 0 after the increment.
    bool vlTouchBegan(VLTouch*, VLEvent*) override { return ++began > 0; }
    int began = 0;
};

TEST_F(ApplicationMediatorTest, TouchMaskSwallowsEveryTouchWhileShown)
{
    TouchCounter* behind = new TouchCounter();
    // The mask has to come before even this delegate at priority -1000, or the first tap below
    // would be counted.
    director->getTouchDispatcher()->addTargetedDelegate(behind, -1000, true);
    int id = 1;
    // Each tap is a full begin and end under a new id, so no touch is left open for the next one.
    auto tap = [&] {
        float x = 10, y = 10;
        window->handleTouchesBegin(1, &id, &x, &y);
        window->handleTouchesEnd(1, &id, &x, &y);
        ++id;
    };
    // Before any mask exists, lowering it logs nothing; raising and lowering one log the switch.
    testing::internal::CaptureStdout();
    post(ManagerNotices::kEnableTouchMask.name, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    post(ManagerNotices::kEnableTouchMask.name, true);
    // The text is compared only up to 0x, because the address after it differs from run to run.
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "ApplicationMediator::onEnableTouchMask---->isEnable:1 touchMask:0x"),
              std::string::npos);
    ASSERT_NE(mediator->keptView(ApplicationMediator::kTouchMask.name), nullptr);
    EXPECT_EQ(mediator->keptView(ApplicationMediator::kTouchMask.name)->getZOrder(), ViewDepths::kMask.zOrder);
    tap();
    EXPECT_EQ(behind->began, 0);
    testing::internal::CaptureStdout();
    post(ManagerNotices::kEnableTouchMask.name, false);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("onEnableTouchMask---->isEnable:0 touchMask:0x"),
              std::string::npos);
    tap();
    EXPECT_EQ(behind->began, 1);
    // The delegate leaves the dispatcher before the reference from new is dropped, so the
    // dispatcher is never left with a dead object.
    director->getTouchDispatcher()->removeDelegate(behind);
    behind->release();
}

TEST_F(ApplicationMediatorTest, RoutesKeepTheirFirstHandler)
{
    static constexpr Notice<> kPing{"Ping"};
    int first = 0;
    EXPECT_TRUE(mediator->route(kPing, [&first] { ++first; }));
    // The refused handler would fail the test if it ran, so the post below also proves that it was
    // not added beside the first.
    EXPECT_FALSE(mediator->route(kPing, [] { FAIL() << "second handler"; }));
    kPing.post();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(mediator->refusedNames(), std::vector<std::string>{"Ping"});
}

// A view of the recipe that lies at a depth of its own.
class PanelView : public BaseView<VLNode> {
public:
    static PanelView* create() { return vlCreate<PanelView>(); }
    const char* viewName() const override { return "PanelView"; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
};

TEST_F(ApplicationMediatorTest, ViewsByRouteAreMadeAfreshEachTimeAndOpenAtTheirDepth)
{
    static constexpr Route kPlain{"Plain"};
    static constexpr Route kBroken{"Broken"};
    static constexpr Route kPanel{"PanelView"};
    int made = 0;
    EXPECT_TRUE(mediator->addView(kPlain, [&made] {
        ++made;
        return VLNode::create();
    }));
    EXPECT_FALSE(mediator->addView(kPlain, [] { return VLNode::create(); })) << "the first maker stays";
    // Added views and kept views share one set of names. The touch mask's name is already there
    // because the mediator registers it itself.
    EXPECT_FALSE(mediator->addView(ApplicationMediator::kTouchMask, [] { return VLNode::create(); }))
        << "a kept view's name is taken";
    EXPECT_EQ(mediator->refusedNames(), (std::vector<std::string>{"Plain", ApplicationMediator::kTouchMask.name}));
    // A maker that returns null is still added, as nothing is made at this point; the failure
    // shows as a null from openView below.
    EXPECT_TRUE(mediator->addView(kBroken, [] { return static_cast<VLNode*>(nullptr); }));
    EXPECT_TRUE(mediator->addView(kPanel, [] { return PanelView::create(); }));

    const std::vector<std::string> names = mediator->viewNames();
    for (const char* name : {kPlain.name, kBroken.name, ApplicationMediator::kTouchMask.name}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    VLNode* first = mediator->openView(kPlain);
    VLNode* second = mediator->openView(kPlain);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getZOrder(), ViewDepths::kPopup.zOrder) << "a node of no recipe opens among the pop-ups";
    // This view states its own depth, and openView uses that instead of the pop-up depth given to
    // the plain node above.
    VLNode* panel = mediator->openView(kPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getZOrder(), ViewDepths::kPanel.zOrder);
    EXPECT_EQ(mediator->openView(kBroken), nullptr);
    EXPECT_EQ(mediator->openNamedView("Nothing"), nullptr);
    // A kept view's maker makes one more that the mediator does not keep.
    VLNode* mask = mediator->makeView(ApplicationMediator::kTouchMask.name);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mediator->keptView(ApplicationMediator::kTouchMask.name), nullptr);
}

// Each notice puts a new empty overlay at the visible area's top left of the running scene.
TEST_F(ApplicationMediatorTest, TheDebugOverlayGoesOnTheRunningScene)
{
    const unsigned int before = scene->getChildrenCount();
    DebugHelper::kShowNotice.post();
    ASSERT_EQ(scene->getChildrenCount(), before + 1);
    // The newest child is the last one here, so the cast checks the type of the very node the
    // notice added.
    auto* overlay = dynamic_cast<DebugHelper*>(scene->getChildren()->lastObject());
    ASSERT_NE(overlay, nullptr);
    // The y axis points up, so the top left corner is x 0 at the full visible height.
    EXPECT_EQ(overlay->getPosition().y, director->getVisibleSize().height);
    EXPECT_EQ(overlay->getPosition().x, 0);
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
    EXPECT_TRUE(overlay->isRunning());
}

}  // namespace
}  // namespace vela::test
