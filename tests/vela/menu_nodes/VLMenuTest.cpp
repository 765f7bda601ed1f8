/*
 * Drives a menu with touches sent through the director's real dispatcher and checks which item is
 * selected, unselected or activated, and which touches the menu leaves to others. Items and touch
 * watchers write to one log, so a test compares a single ordered list across them; take() hands
 * that list over and empties it for the next step. The fixture enters the menu by hand, without a
 * scene, and ends the director afterwards so that the next test starts with a new one. The last
 * tests leave touches aside and check the positions that the layout methods give to children.
 */
#include "menu_nodes/VLMenu.h"

#include "FakeView.h"
#include "RecordingMenuItem.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLSet.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"
#include "touch_dispatcher/VLTouchHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vela {

namespace {
using test::FakeView;
using test::RecordingMenuItem;
using Log = RecordingMenuItem::Log;

constexpr float kMenuWidth = 480;
constexpr float kMenuHeight = 320;

// Logs "<name>:<phase>" for what reaches it; claims began touches when it
// is registered as a targeted delegate and `claims` is set.
class TouchWatcher : public VLObject, public VLTouchDelegate {
public:
    TouchWatcher(Log* log, std::string name, bool claims = false) : log(log), name(std::move(name)), claims(claims) {}
    // The single-touch form, used for a targeted delegate. The later phases are overridden in
    // their set form only, so a touch claimed here logs its began and nothing more.
    bool vlTouchBegan(VLTouch*, VLEvent*) override
    {
        log->push_back(name + ":began");
        return claims;
    }
    void vlTouchesBegan(VLSet*, VLEvent*) override { log->push_back(name + ":began"); }
    void vlTouchesMoved(VLSet*, VLEvent*) override { log->push_back(name + ":moved"); }
    void vlTouchesEnded(VLSet*, VLEvent*) override { log->push_back(name + ":ended"); }
    void vlTouchesCancelled(VLSet*, VLEvent*) override { log->push_back(name + ":cancelled"); }

private:
    Log* log;
    std::string name;
    bool claims;
};

// A 480 x 320 window whose menu (origin at the window's centre) holds item
// a over item b, both 100 x 40: a covers GL (190..290, 170..210), b
// (190..290, 110..150). Touches go through the director's dispatcher in
// GL coordinates; a standard delegate at priority 0 hears what the menu
// leaves.
class VLMenuTest : public testing::Test {
protected:
    // The members below are initialised before this body runs, in the order they are declared: the
    // director before the dispatcher taken from it, and the log before the watchers and items that
    // keep its address.
    VLMenuTest()
    {
        director->setOpenGLView(new FakeView(kMenuWidth, kMenuHeight));
        director->setProjection(kVLDirectorProjection2D);
        dispatcher->addStandardDelegate(&watcher, 0);
        // The menu's origin is at (240, 160), so this centre lands on GL (240, 190), the point
        // onA.
        a->setPosition(0, 30);
        b->setPosition(0, -30);
        menu = VLMenu::create(a, b, nullptr);
        // Keeps the menu alive when a test drains the pool midway; the destructor gives this
        // reference back.
        menu->retain();
        // No scene runs in this fixture, so the two stage calls are made directly. Entering is
        // also what registers the menu with the dispatcher.
        menu->onEnter();
        menu->onEnterTransitionDidFinish();
    }
    ~VLMenuTest() override
    {
        // Some tests have taken the menu off the stage already, and it must not leave twice.
        if (menu->isRunning()) {
            menu->onExit();
        }
        menu->release();
        VLPoolManager::sharedPoolManager()->pop();
        // One test ends the director itself. The member pointer is then stale and must not be
        // used, so the shared instance is asked for instead.
        if (VLDirector::existingDirector()) {
            director->end();
            // end() is followed by one turn of the loop, after which existingDirector() is null.
            director->mainLoop();
        }
    }

    // Sends one phase of `finger` at a GL point.
    void send(int phase, VLTouch& finger, const VLPoint& at)
    {
        // Touch positions count y from the top of the window, GL from the bottom: a GL y of 190 is
        // sent as 320 - 190 = 130. The finger keeps its ID, so its phases stay one touch to the
        // dispatcher.
        finger.setTouchInfo(finger.getID(), at.x, kMenuHeight - at.y);
        VLSet batch;
        batch.addObject(&finger);
        dispatcher->touches(&batch, nullptr, phase);
    }
    Log take()
    {
        Log taken;
        // Swapping empties the log in place, so the pointers that items and watchers hold to it
        // stay valid.
        taken.swap(log);
        return taken;
    }

    static constexpr VLPoint onA{240, 190};
    static constexpr VLPoint onB{240, 130};
    static constexpr VLPoint outside{20, 20};

    VLDirector* director = VLDirector::sharedDirector();
    VLTouchDispatcher* dispatcher = director->getTouchDispatcher();
    Log log;
    TouchWatcher watcher{&log, "watcher"};
    // Registered by the priority test alone; elsewhere it hears nothing.
    TouchWatcher rival{&log, "rival", true};  // a claiming targeted handler
    RecordingMenuItem* a = RecordingMenuItem::create(&log, "a", VLSize(100, 40));
    RecordingMenuItem* b = RecordingMenuItem::create(&log, "b", VLSize(100, 40));
    VLMenu* menu = nullptr;
    VLTouch finger;
    VLTouch secondFinger;
};

// A menu callback that removes its sender from the menu.
class Remover : public VLObject {
public:
    explicit Remover(VLMenu* menu) : menu(menu) {}
    // Runs inside the sender's own activation, so the menu lets go of the item while that call is
    // still under way.
    void removeSender(VLObject* sender) { menu->removeChild(static_cast<VLNode*>(sender), true); }
    VLMenu* menu;
};

VLArray* countsOf(const std::vector<int>& counts)
{
    VLArray* array = VLArray::create();
    for (int count : counts) {
        array->addObject(VLInteger::create(count));
    }
    return array;
}
}  // namespace

TEST_F(VLMenuTest, MenuCoversTheWindowFromItsCentreAndRegistersAsASwallowingTargetedHandler)
{
    EXPECT_TRUE(menu->getContentSize().equals(VLSize(kMenuWidth, kMenuHeight)));
    EXPECT_TRUE(menu->getPosition().equals(vlp(kMenuWidth / 2, kMenuHeight / 2)));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isCascadeColorEnabled());
    EXPECT_TRUE(menu->isCascadeOpacityEnabled());
    EXPECT_EQ(menu->getState(), kVLMenuStateWaiting);
    // Z orders follow the order of the arguments to create().
    EXPECT_EQ(a->getZOrder(), 0);
    EXPECT_EQ(b->getZOrder(), 1);

    VLTouchHandler* handler = dispatcher->findHandler(dispatcher->getTargetedHandlers(), menu);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getPriority(), kVLMenuHandlerPriority);
    // A null first item makes an empty menu, not a menu with a null child.
    EXPECT_EQ(VLMenu::createWithItems(nullptr, nullptr)->getChildrenCount(), 0u);
    EXPECT_EQ(VLMenu::createWithItem(RecordingMenuItem::create(&log, "c", VLSize(1, 1)))->getChildrenCount(), 1u);
}

TEST_F(VLMenuTest, OneTouchSelectsWhatIsUnderItAndActivatesWhereItLifts)
{
    // One phase of the touch and the GL point where it happens.
    struct Step {
        int phase;
        VLPoint at;
    };
    // The log keeps two rules visible: an item is unselected before it is activated, and the item
    // left behind is unselected before the next is selected. A second move on the same item adds
    // no entry.
    const struct {
        const char* name;
        std::vector<Step> steps;
        Log expected;
    } cases[] = {
        {"tap", {{kVLTouchBegan, onA}, {kVLTouchEnded, onA}}, {"a:selected", "a:unselected", "a:activate"}},
        {"slide from a to b",
         {{kVLTouchBegan, onA}, {kVLTouchMoved, onA}, {kVLTouchMoved, onB}, {kVLTouchEnded, onB}},
         {"a:selected", "a:unselected", "b:selected", "b:unselected", "b:activate"}},
        {"out and back in",
         {{kVLTouchBegan, onA}, {kVLTouchMoved, outside}, {kVLTouchMoved, onA}, {kVLTouchEnded, onA}},
         {"a:selected", "a:unselected", "a:selected", "a:unselected", "a:activate"}},
        // Still swallowed: the watcher hears nothing.
        {"lift outside",
         {{kVLTouchBegan, onA}, {kVLTouchMoved, outside}, {kVLTouchEnded, outside}},
         {"a:selected", "a:unselected"}},
        {"cancelled", {{kVLTouchBegan, onB}, {kVLTouchCancelled, onB}}, {"b:selected", "b:unselected"}},
        {"began outside",
         {{kVLTouchBegan, outside}, {kVLTouchMoved, onA}, {kVLTouchEnded, onA}},
         {"watcher:began", "watcher:moved", "watcher:ended"}},
    };
    for (const auto& c : cases) {
        for (const Step& step : c.steps) {
            send(step.phase, finger, step.at);
        }
        EXPECT_EQ(take(), c.expected) << c.name;
        // The cases share one menu, so a touch still tracked here would make the menu refuse the
        // next case's began.
        EXPECT_EQ(menu->getState(), kVLMenuStateWaiting) << c.name;
        EXPECT_FALSE(a->isSelected() || b->isSelected()) << c.name;
    }
}

TEST_F(VLMenuTest, TouchesAreRefusedUnlessMenuAncestorsAndItemAreVisibleAndEnabled)
{
    VLNode* parent = VLNode::create();
    VLNode* grandparent = VLNode::create();
    grandparent->addChild(parent);
    parent->addChild(menu);
    const struct {
        const char* name;
        std::function<void(bool)> set;  // false: the refusing setting
    } cases[] = {
        {"hidden grandparent", [&](bool on) { grandparent->setVisible(on); }},
        {"hidden menu", [&](bool on) { menu->setVisible(on); }},
        {"disabled menu", [&](bool on) { menu->setEnabled(on); }},
        {"hidden item", [&](bool on) { a->setVisible(on); }},
        {"disabled item", [&](bool on) { a->setEnabled(on); }},
    };
    for (const auto& c : cases) {
        c.set(false);
        send(kVLTouchBegan, finger, onA);
        send(kVLTouchEnded, finger, onA);
        // The watcher hearing the touch shows that the menu refused it at began, rather than
        // claiming it and then doing nothing.
        EXPECT_EQ(take(), (Log{"watcher:began", "watcher:ended"})) << c.name;
        // The same tap works once the setting is undone. This pins the refusal on that setting and
        // leaves the tree as the next case expects it.
        c.set(true);
        send(kVLTouchBegan, finger, onA);
        send(kVLTouchEnded, finger, onA);
        EXPECT_EQ(take(), (Log{"a:selected", "a:unselected", "a:activate"})) << c.name;
    }
}

TEST_F(VLMenuTest, SecondFingerIsRefusedWhileTheFirstIsTracked)
{
    // Different IDs make these two touches to the dispatcher. The zero positions don't matter, as
    // send() sets new ones.
    finger.setTouchInfo(1, 0, 0);
    secondFinger.setTouchInfo(2, 0, 0);
    send(kVLTouchBegan, finger, onA);
    send(kVLTouchBegan, secondFinger, onB);
    send(kVLTouchEnded, secondFinger, onB);
    send(kVLTouchEnded, finger, onA);
    // The second finger goes to the watcher even though it is on b, and its lift doesn't end the
    // first finger's tracking: a is still activated last.
    EXPECT_EQ(take(), (Log{"a:selected", "watcher:began", "watcher:ended", "a:unselected", "a:activate"}));
}

TEST_F(VLMenuTest, RemovingTheSelectedItemKeepsTrackingWithNothingToActivate)
{
    // A reference of the test's own, so that a outlives its removal from the menu whatever the
    // pool does.
    a->retain();
    send(kVLTouchBegan, finger, onA);
    menu->removeChild(a, true);
    EXPECT_EQ(menu->getState(), kVLMenuStateTrackingTouch);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    send(kVLTouchEnded, finger, onA);
    // Neither an unselect nor an activation reaches the removed item, and the watcher stays silent
    // because the menu still owns the touch.
    EXPECT_EQ(take(), (Log{"a:selected"}));
    EXPECT_EQ(menu->getState(), kVLMenuStateWaiting);

    // Emptying the menu forgets the item as well.
    send(kVLTouchBegan, finger, onB);
    menu->removeAllChildren();
    send(kVLTouchCancelled, finger, onB);
    EXPECT_EQ(take(), (Log{"b:selected"}));
    a->release();
}

TEST_F(VLMenuTest, ItemMayTakeItselfOffTheMenuWhenActivated)
{
    // Held by the menu alone, as after a frame's pool drain.
    VLPoolManager::sharedPoolManager()->pop();
    Remover remover(menu);
    a->setTarget(&remover, VL_MENU_SELECTOR(Remover::removeSender));
    send(kVLTouchBegan, finger, onA);
    send(kVLTouchEnded, finger, onA);
    EXPECT_EQ(take(), (Log{"a:selected", "a:unselected", "a:activate"}));
    // b is left. The removal during activation took a away without upsetting the end of the touch,
    // so the state below is back to waiting.
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_EQ(menu->getState(), kVLMenuStateWaiting);
}

TEST_F(VLMenuTest, LeavingTheStageWhileTrackingUnselectsAndWaits)
{
    send(kVLTouchBegan, finger, onA);
    // No ended or cancelled phase follows, so leaving the stage has to undo the selection itself.
    menu->onExit();
    EXPECT_EQ(take(), (Log{"a:selected", "a:unselected"}));
    EXPECT_EQ(menu->getState(), kVLMenuStateWaiting);
    EXPECT_EQ(dispatcher->findHandler(menu), nullptr);
}

TEST_F(VLMenuTest, HandlerPriorityHoldsUntilTheMenuLeavesTheStage)
{
    // Registered after the menu at the same priority, so served first.
    dispatcher->addTargetedDelegate(&rival, kVLMenuHandlerPriority, true);
    // Ends with a cancel, so the log shows who got the touch without activating a.
    const auto tap = [&] {
        send(kVLTouchBegan, finger, onA);
        send(kVLTouchCancelled, finger, onA);
        return take();
    };
    // rival claims and swallows the touch, so neither the menu nor the watcher hears of it.
    EXPECT_EQ(tap(), (Log{"rival:began"}));
    menu->setHandlerPriority(-200);
    // The call moves the registered handler; the menu's own touch priority stays as it was.
    EXPECT_EQ(menu->getTouchPriority(), kVLMenuHandlerPriority);
    EXPECT_EQ(tap(), (Log{"a:selected", "a:unselected"}));

    // Coming back registers the menu at its own priority again. rival is taken out and added after
    // it to restore the tie; had -200 lasted, the menu would be served first and a would be
    // selected.
    menu->onExit();
    dispatcher->removeDelegate(&rival);
    menu->onEnter();
    dispatcher->addTargetedDelegate(&rival, kVLMenuHandlerPriority, true);
    EXPECT_EQ(tap(), (Log{"rival:began"}));
    dispatcher->removeDelegate(&rival);
}

TEST_F(VLMenuTest, WithTheDirectorGoneTheMenuMakesNoNewOne)
{
    menu->onExit();
    director->end();
    director->mainLoop();
    ASSERT_EQ(VLDirector::existingDirector(), nullptr);
    menu->setHandlerPriority(-200);
    // Both count lists fit the two items, so the calls are not turned away for their counts and
    // get as far as needing the window.
    menu->alignItemsInRowsWithArray(countsOf({2}));
    menu->alignItemsInColumnsWithArray(countsOf({1, 1}));
    menu->registerWithTouchDispatcher();
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

TEST_F(VLMenuTest, LayoutsPlaceTheChildrenAroundTheMenuOrigin)
{
    // The plain layouts centre the whole line on the origin and count scale. Vertical: three
    // heights of 40 and two gaps of 5 make 130, so the first centre is 65 - 20 = 45. Scaled, with
    // padding 10: 80 + 10 + 40 is 130 again, giving 65 - 40 = 25 and then 65 - 80 - 10 - 20 = -45.
    const struct {
        const char* name;
        std::vector<VLSize> sizes;
        float scaleOfFirst;
        std::function<void(VLMenu*)> align;
        std::vector<VLPoint> expected;
    } cases[] = {
        {"vertical",
         {{10, 40}, {10, 40}, {10, 40}},
         1,
         [](VLMenu* m) { m->alignItemsVertically(); },
         {{0, 45}, {0, 0}, {0, -45}}},
        {"vertical, scaled",
         {{10, 40}, {10, 40}},
         2,
         [](VLMenu* m) { m->alignItemsVerticallyWithPadding(10); },
         {{0, 25}, {0, -45}}},
        {"horizontal",
         {{100, 10}, {50, 10}},
         1,
         [](VLMenu* m) { m->alignItemsHorizontally(); },
         {{-27.5f, 0}, {52.5f, 0}}},
        {"horizontal, scaled",
         {{100, 10}, {50, 10}},
         0.5f,
         [](VLMenu* m) { m->alignItemsHorizontallyWithPadding(0); },
         {{-25, 0}, {25, 0}}},
        // Rows from the top over the window width: 480 / 3 and 480 / 2 apart;
        // the scale of the first child is not counted.
        {"columns",
         {{100, 40}, {50, 30}, {60, 20}},
         2,
         [](VLMenu* m) {
             // Rows of 40 and 20 with a gap of 5 are 65 high, and the top is taken as 32, without
             // the half. Items hang from the top of their row: 32 - 20 = 12 and 32 - 15 = 17. The
             // next row starts at 32 - 45 = -13, so its item is at -23. Across, two items stand at
             // 160 and 320, less 240.
             m->alignItemsInColumnsWithArray(countsOf({2, 1}));
         },
         {{-80, 12}, {80, 17}, {0, -23}}},
        {"rows",
         {{100, 40}, {50, 30}, {60, 20}},
         2,
         [](VLMenu* m) {
             // Here the counts fill columns, 100 and 60 wide. x starts at -(100 + 60 + 10) / 2 =
             // -85, so the centres are -85 + 50 = -35 and, from -85 + 105 = 20, 20 + 30 = 50. The
             // first column starts at 40 + 30 + 5 = 75, less half the window: 75 - 160 = -85, then
             // 40 + 10 lower at -135. The second gives 20 - 160 = -140.
             m->alignItemsInRowsWithArray(countsOf({2, 1}));
         },
         {{-35, -85}, {-35, -135}, {50, -140}}},
    };
    for (const auto& c : cases) {
        VLMenu* laid = VLMenu::create();
        for (const VLSize& size : c.sizes) {
            laid->addChild(RecordingMenuItem::create(&log, "item", size));
        }
        // Scales the first child alone, so a layout that counts scale gives other positions than
        // one that ignores it.
        static_cast<VLNode*>(laid->getChildren()->objectAtIndex(0))->setScale(c.scaleOfFirst);
        c.align(laid);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const VLPoint& at = static_cast<VLNode*>(laid->getChildren()->objectAtIndex(i))->getPosition();
            EXPECT_FLOAT_EQ(at.x, c.expected[i].x) << c.name << " child " << i;
            EXPECT_FLOAT_EQ(at.y, c.expected[i].y) << c.name << " child " << i;
        }
    }
}

TEST_F(VLMenuTest, GridLayoutsLeaveChildrenAloneWhenTheCountsDoNotFit)
{
    // The menu has three children by the time these run: 2 is one short and 2 + 2 one over, while
    // 2 + 0 + 1 adds up and is still refused for its zero.
    const struct {
        const char* name;
        VLArray* counts;
    } cases[] = {
        {"too few", countsOf({2})},
        {"a zero count", countsOf({2, 0, 1})},
        {"too many", countsOf({2, 2})},
        {"no array", nullptr},
    };
    VLNode* stranger = VLNode::create();  // not an item: placed all the same
    menu->addChild(stranger);
    for (const auto& c : cases) {
        // The casts give the braced list one element type, which the loop needs.
        for (VLNode* child : {static_cast<VLNode*>(a), static_cast<VLNode*>(b), stranger}) {
            // A position that no layout here would give, so a child moved by mistake shows up.
            child->setPosition(7, 7);
        }
        menu->alignItemsInColumnsWithArray(c.counts);
        menu->alignItemsInRowsWithArray(c.counts);
        for (VLNode* child : {static_cast<VLNode*>(a), static_cast<VLNode*>(b), stranger}) {
            EXPECT_TRUE(child->getPosition().equals(vlp(7, 7))) << c.name;
        }
    }
    menu->alignItemsInColumnsWithArray(countsOf({1, 2}));
    // The second row holds b and the stranger, 480 / 3 = 160 apart, so the stranger is at 320 -
    // 240 = 80.
    EXPECT_FLOAT_EQ(stranger->getPositionX(), 80);
}

}  // namespace vela
