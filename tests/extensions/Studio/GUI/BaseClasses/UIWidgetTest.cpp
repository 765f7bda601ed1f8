/*
 * Drives widgets through the touch callbacks of a TouchGroup and checks who claims a touch, which
 * events and looks follow, and how sizes, child lists and clones behave. button() builds a
 * touch-enabled widget wired to one shared Listener, and began(), moved() and ended() feed the
 * group with touches. The listener's log of "name:event" strings then shows both the order of
 * events and the widget that got them. Tests without touches work on widgets directly, calling
 * onEnter by hand where a widget has to be on stage.
 */
#include "Studio/GUI/BaseClasses/UIWidget.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UIHelper.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "touch_dispatcher/VLTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::ui {

namespace {
// Records the events of every widget it listens to, as "name:event".
class Listener : public VLObject {
public:
    // Events are logged by number: 0 is began, 1 moved, 2 ended and 3 canceled. A press and
    // release on widget "b" therefore reads "b:0", "b:2".
    void onTouch(VLObject* sender, TouchEventType type)
    {
        events.push_back(std::string(static_cast<Widget*>(sender)->getName()) + ":" + std::to_string(type));
    }
    std::vector<std::string> events;
};

// Records which look the widget was asked to show.
class LookWidget : public Widget {
public:
    static LookWidget* create()
    {
        auto* widget = new LookWidget();
        return vlAutoreleasedIfInit(widget, widget->init());
    }
    std::vector<std::string> looks;

protected:
    // The three overrides do not call the base class; they only note the order in which looks are
    // asked for.
    void onPressStateChangedToNormal() override { looks.push_back("normal"); }
    void onPressStateChangedToPressed() override { looks.push_back("pressed"); }
    void onPressStateChangedToDisabled() override { looks.push_back("disabled"); }
};

class UIWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        group = TouchGroup::create();
        // Held by the fixture for the whole test; TearDown gives this reference back before it
        // empties the pool.
        group->retain();
    }
    void TearDown() override
    {
        group->release();
        VLPoolManager::sharedPoolManager()->pop();
    }

    // A touch-enabled widget of the given box centre and size, listened to.
    template <typename W = Widget>
    W* button(const char* name, float x, float y, float size = 20)
    {
        W* widget = W::create();
        widget->setName(name);
        // This must come before setSize. While a widget follows its content, a size given to it is
        // only kept aside as the custom size.
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(VLSize(size, size));
        // The position is the middle of the box: size 20 at (30, 30) covers [20, 40] on both axes.
        widget->setPosition(VLPoint(x, y));
        widget->setTouchEnabled(true);
        // The widget is given the address of a fixture member, which still exists when TearDown
        // empties the pool.
        widget->addTouchEventListener(&listener, toucheventselector(Listener::onTouch));
        return widget;
    }

    // A scissor layout (no GL needed for its hit test) at (x, y) of the given size.
    static Layout* clippingPanel(float x, float y, float size)
    {
        Layout* panel = Layout::create();
        panel->setSize(VLSize(size, size));
        // Unlike a button, a layout is placed by its lower left corner: size 30 at (0, 0) covers
        // [0, 30].
        panel->setPosition(VLPoint(x, y));
        panel->setClippingType(LAYOUT_CLIPPING_SCISSOR);
        panel->setClippingEnabled(true);
        return panel;
    }

    bool began(float x, float y, int id = 0)
    {
        // The same touch object serves all calls with one id, so began, moved and ended are seen
        // as one finger.
        touches[id].setTouchInfo(id, x, y);
        return group->vlTouchBegan(&touches[id], nullptr);
    }
    void moved(float x, float y, int id = 0)
    {
        touches[id].setTouchInfo(id, x, y);
        group->vlTouchMoved(&touches[id], nullptr);
    }
    void ended(float x, float y, int id = 0)
    {
        touches[id].setTouchInfo(id, x, y);
        group->vlTouchEnded(&touches[id], nullptr);
    }

    TouchGroup* group = nullptr;
    Listener listener;
    // One touch per finger, indexed by id, so only ids 0 and 1 may be passed to the helpers.
    VLTouch touches[2];
};
}  // namespace

TEST_F(UIWidgetTest, APressFollowsTheTouchInAndOutOfTheBox)
{
    auto* widget = button<LookWidget>("b", 30, 30);
    group->addWidget(widget);
    // Looks asked for during set-up do not belong to the press under test.
    widget->looks.clear();

    EXPECT_TRUE(began(30, 30));
    EXPECT_TRUE(widget->isFocused());
    moved(35, 35);
    moved(50, 50);  // out: focus and the pressed look go
    EXPECT_FALSE(widget->isFocused());
    moved(30, 30);  // back in
    EXPECT_TRUE(widget->isFocused());
    moved(55, 55);
    ended(55, 55);  // released outside: canceled, not ended
    // The four moves are all reported, including those at (50, 50) and (55, 55) outside the box
    // [20, 40]. Only the release tells the two endings apart.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"b:0", "b:1", "b:1", "b:1", "b:1", "b:3"}));
    // A look is asked for when the touch crosses the edge and not on every move: (35, 35) adds
    // none, and neither does the release at (55, 55), where "normal" was already shown.
    EXPECT_EQ(widget->looks, (std::vector<std::string>{"pressed", "normal", "pressed", "normal"}));
    // The start stays where the press began, although the touch left the box and came back.
    EXPECT_TRUE(widget->getTouchStartPos().equals(VLPoint(30, 30)));
    EXPECT_TRUE(widget->getTouchEndPos().equals(VLPoint(55, 55)));

    listener.events.clear();
    // The same press ended in two ways: a release inside gives event 2, a touch cancelled by the
    // system gives 3.
    EXPECT_TRUE(began(25, 25));
    ended(26, 26);
    EXPECT_TRUE(began(25, 25));
    group->vlTouchCancelled(&touches[0], nullptr);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"b:0", "b:2", "b:0", "b:3"}));
    EXPECT_FALSE(widget->isFocused());
}

TEST_F(UIWidgetTest, HitTestIncludesTheEdgesAndIgnoresVisibility)
{
    Widget* widget = button("b", 30, 30);
    group->addWidget(widget);
    struct Case {
        float x, y;
        bool hit;
    };
    // The box is [20, 40], so both corners count as inside, while half a unit beyond an edge
    // misses.
    for (const Case& c : {Case{40, 40, true}, Case{20, 20, true}, Case{40.5f, 30, false}, Case{30, 19.5f, false}}) {
        EXPECT_EQ(widget->hitTest(VLPoint(c.x, c.y)), c.hit) << c.x << "," << c.y;
    }
    // Hiding a widget does not stop it from being touched; disabling it, or switching its touches
    // off, does.
    widget->setVisible(false);
    EXPECT_TRUE(began(30, 30));
    ended(30, 30);
    widget->setVisible(true);
    widget->setEnabled(false);
    EXPECT_FALSE(began(30, 30));
    // Enabled again first, so that the next refusal can come only from the touch flag.
    widget->setEnabled(true);
    widget->setTouchEnabled(false);
    EXPECT_FALSE(began(30, 30));
    // Only the press on the hidden widget was heard; the two refused ones left no event.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"b:0", "b:2"}));
}

TEST_F(UIWidgetTest, ClippingAncestorsMustAllContainTheTouch)
{
    // One clipping panel over [0, 30]; the button's box is [15, 35].
    Layout* panel = clippingPanel(0, 0, 30);
    Widget* inPanel = button("b", 25, 25);
    panel->addChild(inPanel);
    group->addWidget(panel);
    // (32, 32) lies in the button's box but beyond the panel's edge at 30, so the visible part
    // alone can be pressed.
    EXPECT_FALSE(began(32, 32));
    EXPECT_TRUE(began(20, 20));
    EXPECT_TRUE(inPanel->isAffectByClipping());
    ended(20, 20);

    // Nested: outer [0, 30] holds an inner panel [10, 50] holding a button [15, 35].
    group->clear();
    Layout* outer = clippingPanel(0, 0, 30);
    Layout* inner = clippingPanel(10, 10, 40);
    // Positions add up through the parents: 15 inside a panel at 10 puts the centre at 25.
    Widget* nested = button("n", 15, 15);
    inner->addChild(nested);
    outer->addChild(inner);
    group->addWidget(outer);
    // (32, 32) is inside both the button and the inner panel and fails only against the outer one.
    // A check of the nearest clipping parent alone would accept it.
    EXPECT_FALSE(began(32, 32));
    EXPECT_TRUE(began(25, 25));
    ended(25, 25);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"b:0", "b:2", "n:0", "n:2"}));
}

TEST_F(UIWidgetTest, TheTopmostDeepestWidgetClaimsTheTouch)
{
    Widget* below = button("below", 30, 30);
    Widget* above = button("above", 35, 35);
    Widget* behind = button("behind", 35, 35);
    // This widget is added last and shares the box of "above", so without the lower z order it
    // would be the one on top.
    behind->setZOrder(-1);
    group->addWidget(below);
    group->addWidget(above);
    group->addWidget(behind);
    // Nothing is drawn in this test, so the children are sorted by hand for the z order to count.
    group->getRootWidget()->sortAllChildren();
    // (33, 33) lies in all three boxes: [20, 40] for "below" and [25, 45] for the other two.
    EXPECT_TRUE(began(33, 33));
    ended(33, 33);

    // A touch-enabled panel does not hear the touches its child claims.
    group->clear();
    Widget* panel = button("panel", 30, 30, 60);
    // The child's (0, 0) is the middle of the centred panel, so its box is [20, 40] within the
    // panel's [0, 60].
    Widget* inner = button("inner", 0, 0);
    panel->addChild(inner);
    group->addWidget(panel);
    EXPECT_TRUE(began(30, 30));
    ended(30, 30);
    // (55, 55) is outside the inner button and inside the panel, so now the panel itself hears the
    // touch.
    EXPECT_TRUE(began(55, 55));
    ended(55, 55);
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"above:0", "above:2", "inner:0", "inner:2", "panel:0", "panel:2"}));
}

TEST_F(UIWidgetTest, ASecondFingerOnNothingIsNotClaimed)
{
    Widget* widget = button("b", 30, 30);
    group->addWidget(widget);
    EXPECT_TRUE(began(30, 30, 0));
    // The refused second finger must not disturb the first press, which keeps its focus and ends
    // normally.
    EXPECT_FALSE(began(60, 60, 1));  // passes on to the delegates below
    EXPECT_TRUE(widget->isFocused());
    ended(30, 30, 0);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"b:0", "b:2"}));
}

TEST_F(UIWidgetTest, ChildEventsClimbTheTreeThroughCheckChildInfo)
{
    // Notes each state it is told of and then passes it to the base class, so the normal handling
    // still takes place.
    struct Watcher : Layout {
        std::vector<int> states;
        void checkChildInfo(int state, Widget* sender, const VLPoint& point) override
        {
            states.push_back(state);
            Layout::checkChildInfo(state, sender, point);
        }
    };
    auto* watcher = new Watcher();
    watcher->init();
    watcher->autorelease();
    watcher->setSize(VLSize(60, 60));
    Layout* middle = Layout::create();
    middle->setSize(VLSize(60, 60));
    // The button sits two levels below the watcher, so a state has to pass through the middle
    // layout to be seen.
    middle->addChild(button("b", 30, 30));
    watcher->addChild(middle);
    group->addWidget(watcher);
    EXPECT_TRUE(began(30, 30));
    moved(31, 31);
    ended(31, 31);
    // The states run 0, 1, 2 for press, move and release.
    EXPECT_EQ(watcher->states, (std::vector<int>{0, 1, 2}));
}

TEST_F(UIWidgetTest, SizesAndPositionsFollowTheParentOnStage)
{
    Layout* parent = Layout::create();
    parent->setSize(VLSize(200, 100));
    Widget* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setSize(VLSize(50, 20));
    child->setPosition(VLPoint(100, 25));
    parent->addChild(child);
    // Off stage the percents wait for onEnter.
    EXPECT_TRUE(child->getSizePercent().equals(VLPointZero));
    // Entering the stage works out the percents from the parent's 200 x 100: 50 / 200 = 0.25 and
    // 20 / 100 = 0.2 for the size, 100 / 200 = 0.5 and 25 / 100 = 0.25 for the position.
    parent->onEnter();
    EXPECT_TRUE(child->getSizePercent().equals(VLPoint(0.25f, 0.2f)));
    EXPECT_TRUE(child->getPositionPercent().equals(VLPoint(0.5f, 0.25f)));

    child->setSizeType(SIZE_PERCENT);
    child->setSizePercent(VLPoint(1.5f, 0.5f));  // not clamped
    // 1.5 x 200 = 300 and 0.5 x 100 = 50: a child may be larger than its parent.
    EXPECT_TRUE(child->getSize().equals(VLSize(300, 50)));
    child->setPositionType(POSITION_PERCENT);
    child->setPositionPercent(VLPoint(0.1f, 1));
    parent->setSize(VLSize(100, 40));  // cascades to the child
    // The stored percents are applied to the new 100 x 40: the size is 150 x 20 and the position
    // (0.1 x 100, 1 x 40).
    EXPECT_TRUE(child->getSize().equals(VLSize(150, 20)));
    EXPECT_TRUE(child->getPosition().equals(VLPoint(10, 40)));
    // The edges are measured from the centre: 10 less half of 150 on the left, 40 plus half of 20
    // at the top.
    EXPECT_FLOAT_EQ(child->getLeftInParent(), 10 - 75);
    EXPECT_FLOAT_EQ(child->getTopInParent(), 50);

    // Ignoring the content size keeps the custom size aside until it is off.
    child->setSizeType(SIZE_ABSOLUTE);
    child->ignoreContentAdaptWithSize(true);
    child->setSize(VLSize(7, 8));
    EXPECT_TRUE(child->getCustomSize().equals(VLSize(7, 8)));
    child->ignoreContentAdaptWithSize(false);
    EXPECT_TRUE(child->getSize().equals(VLSize(7, 8)));
    // Balances the onEnter called by hand above.
    parent->onExit();

    // A parent size of 0 gives percent 0 instead of a division.
    Widget* empty = Widget::create();
    empty->setSize(VLSize(5, 5));
    // The widget has a size of 5 x 5 here, so its percents would be 5 / 0 without the special
    // case.
    empty->updateSizeAndPosition(VLSizeZero);
    EXPECT_TRUE(empty->getSizePercent().equals(VLPointZero));
}

TEST_F(UIWidgetTest, WidgetChildrenAndPlainNodesAreKeptApart)
{
    Widget* widget = Widget::create();
    Widget* child = Widget::create();
    child->setTag(7);
    child->setName("kid");
    VLNode* node = VLNode::create();
    // The same tag as the child on purpose: the two lookups below must each find their own kind.
    node->setTag(7);
    widget->addChild(child);
    widget->addNode(node);
    EXPECT_EQ(widget->getChildrenCount(), 1u);
    EXPECT_EQ(widget->getChildByTag(7), child);
    EXPECT_EQ(widget->getNodeByTag(7), node);
    EXPECT_EQ(widget->getChildByName("kid"), child);
    EXPECT_EQ(widget->getChildByName("none"), nullptr);
    widget->removeChildByTag(99, true);  // no match: nothing happens
    // This empties the widget children only; the plain node keeps its parent until it is removed
    // as a node.
    widget->removeAllChildren();
    EXPECT_EQ(widget->getChildrenCount(), 0u);
    EXPECT_EQ(node->getParent(), widget);
    widget->removeNodeByTag(7);
    EXPECT_EQ(widget->getNodes()->count(), 0u);
    EXPECT_EQ(node->getParent(), nullptr);

    // A node that leaves by itself leaves the nodes: added again, it is listed once.
    widget->addNode(node);
    // The node leaves through its own call and not through removeNode, so the widget's list has to
    // be kept in step. A stale entry would make the count below 2.
    node->removeFromParent();
    widget->addNode(node);
    EXPECT_EQ(widget->getNodes()->count(), 1u);
}

TEST_F(UIWidgetTest, APlainNodeAddedAsAChildGoesWithTheNodesAndNullNamesFindNothing)
{
    // The same checks run on a plain widget and on a layout, and the printed description tells
    // which of them failed.
    for (Widget* parent : {Widget::create(), static_cast<Widget*>(Layout::create())}) {
        Widget* kid = Widget::create();
        kid->setName("kid");
        parent->addChild(kid);
        VLNode* node = VLNode::create();
        // Added through addChild with z order 2 and tag 5, yet it must be found among the nodes
        // and not raise the count of widget children.
        parent->addChild(node, 2, 5);
        EXPECT_EQ(parent->getChildrenCount(), 1u) << parent->getDescription();
        EXPECT_EQ(parent->getNodeByTag(5), node) << parent->getDescription();
        EXPECT_EQ(node->getParent(), parent);
        // Walking the widget children as widgets stays safe.
        parent->setEnabled(false);
        EXPECT_EQ(UIHelper::seekWidgetByName(parent, "kid"), kid);
        EXPECT_EQ(parent->getChildByName(nullptr), nullptr);
        EXPECT_EQ(UIHelper::seekWidgetByName(parent, nullptr), nullptr);
        EXPECT_EQ(UIHelper::seekWidgetByRelativeName(parent, nullptr), nullptr);
    }
}

TEST_F(UIWidgetTest, ACloneKeepsTheTreeAndItsParametersButNoListener)
{
    Layout* root = Layout::create();
    root->setName("root");
    root->setSize(VLSize(80, 60));
    root->setLayoutType(LAYOUT_RELATIVE);
    Widget* child = button("kid", 10, 20);
    child->setTag(4);
    child->setActionTag(9);
    root->addChild(child);
    // The parameter is there because the layout type was set before the child was added. It is
    // used below without a null check.
    auto* relative = static_cast<RelativeLayoutParameter*>(child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
    relative->setAlign(RELATIVE_CENTER_IN_PARENT);
    relative->setMargin(Margin(1, 2, 3, 4));

    auto* copy = dynamic_cast<Layout*>(root->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getName(), "root");
    EXPECT_TRUE(copy->getSize().equals(VLSize(80, 60)));
    EXPECT_EQ(copy->getLayoutType(), LAYOUT_RELATIVE);
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    auto* kid = static_cast<Widget*>(copy->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(kid->getName(), "kid");
    EXPECT_EQ(kid->getTag(), 4);
    EXPECT_EQ(kid->getActionTag(), 9);
    EXPECT_TRUE(kid->getSize().equals(VLSize(20, 20)));
    EXPECT_TRUE(kid->getPosition().equals(VLPoint(10, 20)));
    auto* copied = static_cast<RelativeLayoutParameter*>(kid->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
    ASSERT_NE(copied, nullptr);
    // The clone has a parameter object of its own, so a change to one tree's margins does not
    // reach the other.
    EXPECT_NE(copied, relative);
    EXPECT_EQ(copied->getAlign(), RELATIVE_CENTER_IN_PARENT);
    EXPECT_TRUE(copied->getMargin().equals(Margin(1, 2, 3, 4)));

    group->addWidget(copy);
    // The copied child covers [0, 20] x [10, 30] and claims the touch, so touch enabling was
    // copied. The empty log below shows that the listener was not.
    EXPECT_TRUE(began(10, 20));
    ended(10, 20);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(UIWidgetTest, BrightAndDisabledLooks)
{
    LookWidget* widget = LookWidget::create();
    widget->looks.clear();
    widget->setBright(true);
    widget->setBright(true);  // the normal look each time
    widget->setBright(false);
    // Focus would normally ask for the pressed look; a widget that is not bright shows the
    // disabled one instead, which makes the fourth entry.
    widget->setFocused(true);  // not bright: the disabled look
    EXPECT_EQ(widget->looks, (std::vector<std::string>{"normal", "normal", "disabled", "disabled"}));
}

}  // namespace vela::ui
