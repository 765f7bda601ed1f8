#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "cocoa/VLArray.h"
#include "touch_dispatcher/VLTouch.h"

#include "UIFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vela::ui {

namespace {
using Events = std::vector<std::string>;

class Recorder : public VLObject {
public:
    void onSelect(VLObject*, ListViewEventType type)
    {
        events.push_back(type == LISTVIEW_ONSELECTEDITEM_START ? "start" : "end");
    }
    void onClick(VLObject*, ListViewEventType type)
    {
        events.push_back(type == LISTVIEW_ONSELECTEDITEM_END ? "click" : "click:start");
    }
    void onTouch(VLObject*, TouchEventType type) { events.push_back("touch:" + std::to_string(type)); }
    Events take()
    {
        Events taken;
        taken.swap(events);
        return taken;
    }
    Events events;
};

Widget* item(float width, float height, const char* name = "default")
{
    Widget* widget = Widget::create();
    widget->ignoreContentAdaptWithSize(false);
    widget->setSize(VLSize(width, height));
    widget->setName(name);
    return widget;
}

LinearLayoutParameter* linearOf(Widget* widget)
{
    return dynamic_cast<LinearLayoutParameter*>(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
}

::testing::AssertionResult at(Widget* widget, float x, float y)
{
    const VLPoint p = widget->getPosition();
    if (std::fabs(p.x - x) < 1e-3f && std::fabs(p.y - y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << widget->getName() << " at " << p.x << "," << p.y << ", expected " << x
                                         << "," << y;
}

// The items in list order, by name.
std::string order(ListView* list)
{
    std::string names;
    for (VLObject* object : *list->getItems()) {
        names += static_cast<Widget*>(object)->getName();
    }
    return names;
}

// A vertical list 100 x 250 at the world origin; drawing lays it out.
class UIListViewTest : public test::UIGLTest {
protected:
    void SetUp() override
    {
        UIGLTest::SetUp();
        list = ListView::create();
        list->setSize(VLSize(100, 250));
    }

    // Draws the list, which lays out what changed.
    void draw()
    {
        clear();
        list->visit();
    }

    ListView* list = nullptr;
    Recorder recorder;
};
}  // namespace

TEST_F(UIListViewTest, ItemsStackFromTheTopWithTheMarginBetweenThem)
{
    EXPECT_EQ(list->getDirection(), SCROLLVIEW_DIR_VERTICAL);
    EXPECT_EQ(list->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    draw();
    EXPECT_TRUE(list->getInnerContainerSize().equals(VLSize(100, 250)));  // empty: the view's size

    Widget* a = item(40, 100, "a");
    Widget* b = item(40, 100, "b");
    Widget* c = item(40, 100, "c");
    list->setItemsMargin(10);
    for (Widget* w : {a, b, c}) {
        list->pushBackCustomItem(w);
    }
    draw();
    EXPECT_TRUE(list->getInnerContainerSize().equals(VLSize(100, 320)));
    EXPECT_TRUE(linearOf(a)->getMargin().equals(MarginZero));
    EXPECT_TRUE(linearOf(b)->getMargin().equals(Margin(0, 10, 0, 0)));
    EXPECT_TRUE(linearOf(c)->getMargin().equals(Margin(0, 10, 0, 0)));
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getTopInParent(), 250);

    struct Case {
        ListViewGravity gravity;
        float x;
    };
    // The gravities of the other direction leave the last one in place.
    const Case cases[] = {{LISTVIEW_GRAVITY_CENTER_HORIZONTAL, 50},
                          {LISTVIEW_GRAVITY_LEFT, 20},
                          {LISTVIEW_GRAVITY_TOP, 20},
                          {LISTVIEW_GRAVITY_RIGHT, 80},
                          {LISTVIEW_GRAVITY_CENTER_VERTICAL, 80}};
    for (const Case& k : cases) {
        list->setGravity(k.gravity);
        draw();
        EXPECT_TRUE(at(a, k.x, 270)) << "gravity " << k.gravity;
        EXPECT_TRUE(at(b, k.x, 160)) << "gravity " << k.gravity;
        EXPECT_TRUE(at(c, k.x, 50)) << "gravity " << k.gravity;
    }
}

TEST_F(UIListViewTest, AHorizontalListRunsFromTheLeftWithItemsOfMixedSizes)
{
    list->setSize(VLSize(200, 100));
    list->setDirection(SCROLLVIEW_DIR_HORIZONTAL);
    EXPECT_EQ(list->getLayoutType(), LAYOUT_LINEAR_HORIZONTAL);
    Widget* a = item(50, 40, "a");
    Widget* b = item(80, 100, "b");
    Widget* c = item(30, 60, "c");
    list->setItemsMargin(5);
    for (Widget* w : {a, b, c}) {
        list->pushBackCustomItem(w);
    }
    struct Case {
        ListViewGravity gravity;
        float ya, yb, yc;
    };
    const Case cases[] = {{LISTVIEW_GRAVITY_BOTTOM, 20, 50, 30},
                          {LISTVIEW_GRAVITY_TOP, 80, 50, 70},
                          {LISTVIEW_GRAVITY_CENTER_VERTICAL, 50, 50, 50},
                          {LISTVIEW_GRAVITY_LEFT, 50, 50, 50}};
    for (const Case& k : cases) {
        list->setGravity(k.gravity);
        draw();
        EXPECT_TRUE(at(a, 25, k.ya)) << "gravity " << k.gravity;
        EXPECT_TRUE(at(b, 95, k.yb)) << "gravity " << k.gravity;
        EXPECT_TRUE(at(c, 155, k.yc)) << "gravity " << k.gravity;
    }
    EXPECT_TRUE(linearOf(b)->getMargin().equals(Margin(5, 0, 0, 0)));
    EXPECT_TRUE(list->getInnerContainerSize().equals(VLSize(200, 100)));  // 170 wide: held at the view's

    // Wider than the view: the container grows and the content starts at its left.
    list->pushBackCustomItem(item(100, 10, "d"));
    draw();
    EXPECT_TRUE(list->getInnerContainerSize().equals(VLSize(275, 100)));
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getLeftInParent(), 0);
}

TEST_F(UIListViewTest, InsertsAndRemovesAtTheEdgesKeepOrderAndMargins)
{
    list->setItemsMargin(10);
    Widget* a = item(40, 50, "a");
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(item(40, 50, "b"));
    list->pushBackCustomItem(item(40, 50, "c"));
    Widget* d = item(40, 20, "d");
    list->insertCustomItem(d, 0);
    list->insertCustomItem(item(40, 30, "e"), 99);  // past the end: appended
    list->insertCustomItem(item(40, 40, "f"), -3);  // before the start: first
    EXPECT_EQ(order(list), "fdabce");
    draw();
    // From the top of a container of 250: f 40, d 20, a, b, c 50, e 30, with gaps of 10.
    EXPECT_TRUE(list->getInnerContainerSize().equals(VLSize(100, 290)));
    EXPECT_TRUE(at(list->getItem(0), 50, 270));
    EXPECT_TRUE(at(d, 50, 230));
    EXPECT_TRUE(at(a, 50, 185));
    EXPECT_TRUE(at(list->getItem(5), 50, 15));
    EXPECT_TRUE(linearOf(d)->getMargin().equals(Margin(0, 10, 0, 0)));

    list->removeItem(99);
    list->removeItem(-1);
    EXPECT_EQ(list->getItem(6), nullptr);
    EXPECT_EQ(list->getItem(static_cast<unsigned int>(-1)), nullptr);
    list->removeItem(0);
    list->removeLastItem();
    EXPECT_EQ(order(list), "dabc");
    EXPECT_EQ(list->getChildrenCount(), 4u);
    draw();
    EXPECT_TRUE(linearOf(d)->getMargin().equals(MarginZero));
    EXPECT_TRUE(at(d, 50, 240));
    EXPECT_TRUE(at(a, 50, 195));
    EXPECT_EQ(list->getIndex(a), 1u);
    EXPECT_EQ(list->getIndex(nullptr), 0xffffffffu);
    EXPECT_EQ(list->getIndex(item(1, 1)), 0xffffffffu);

    list->removeAllItems();
    list->removeLastItem();
    EXPECT_EQ(list->getItems()->count(), 0u);
    EXPECT_EQ(list->getChildrenCount(), 0u);
    draw();
    EXPECT_TRUE(list->getInnerContainerSize().equals(VLSize(100, 250)));
}

TEST_F(UIListViewTest, ChildrenRemovedByTheNodeCallsLeaveTheItems)
{
    list->setItemsMargin(10);
    Widget* a = item(40, 150, "a");
    Widget* b = item(40, 150, "b");
    b->setTag(5);
    Widget* c = item(40, 150, "c");
    for (Widget* w : {a, b, c}) {
        list->pushBackCustomItem(w);
    }
    list->removeChild(a);
    list->removeChildByTag(5, true);
    EXPECT_EQ(order(list), "c");
    EXPECT_EQ(list->getItem(1), nullptr);
    draw();
    EXPECT_TRUE(list->getInnerContainerSize().equals(VLSize(100, 250)));
    EXPECT_TRUE(linearOf(c)->getMargin().equals(MarginZero));
    EXPECT_TRUE(at(c, 50, 175));

    list->pushBackCustomItem(a);
    list->removeAllChildren();
    EXPECT_EQ(list->getItems()->count(), 0u);
    EXPECT_EQ(list->getItem(0), nullptr);
}

TEST_F(UIListViewTest, DefaultItemsAreClonesOfTheModelAndCustomItemsKeepTheirParameter)
{
    list->pushBackDefaultItem();  // no model: nothing
    list->insertDefaultItem(0);
    EXPECT_EQ(list->getItems()->count(), 0u);

    Widget* model = item(30, 40, "model");
    list->setItemModel(model);
    list->setItemModel(nullptr);
    list->pushBackDefaultItem();
    list->insertDefaultItem(0);
    ASSERT_EQ(list->getItems()->count(), 2u);
    EXPECT_NE(list->getItem(0), model);
    EXPECT_STREQ(list->getItem(1)->getName(), "model");
    EXPECT_TRUE(list->getItem(1)->getSize().equals(VLSize(30, 40)));

    Widget* custom = item(30, 40, "custom");
    LinearLayoutParameter* own = LinearLayoutParameter::create();
    own->setGravity(LINEAR_GRAVITY_BOTTOM);
    own->setMargin(Margin(7, 7, 7, 7));
    custom->setLayoutParameter(own);
    list->setGravity(LISTVIEW_GRAVITY_LEFT);
    list->setItemsMargin(3);
    list->pushBackCustomItem(custom);
    draw();
    EXPECT_EQ(linearOf(custom), own);
    EXPECT_EQ(own->getGravity(), LINEAR_GRAVITY_LEFT);
    EXPECT_TRUE(own->getMargin().equals(Margin(0, 3, 0, 0)));

    // Setting the current value marks nothing: a parameter changed by hand stays until the next change.
    own->setGravity(LINEAR_GRAVITY_RIGHT);
    list->setGravity(LISTVIEW_GRAVITY_LEFT);
    list->setItemsMargin(3);
    list->setDirection(SCROLLVIEW_DIR_BOTH);
    draw();
    EXPECT_EQ(own->getGravity(), LINEAR_GRAVITY_RIGHT);
    EXPECT_EQ(list->getDirection(), SCROLLVIEW_DIR_VERTICAL);
    EXPECT_EQ(list->getLayoutType(), LAYOUT_LINEAR_VERTICAL);
    list->requestRefreshView();
    draw();
    EXPECT_EQ(own->getGravity(), LINEAR_GRAVITY_LEFT);
}

TEST_F(UIListViewTest, ATapOnAnItemSelectsAndClicksItAndADragDoesNotClick)
{
    // Three items of 100 with a gap of 10: the second spans 40..140 of the view, a button at its centre.
    list->setItemsMargin(10);
    list->pushBackCustomItem(item(100, 100, "first"));
    Layout* second = Layout::create();
    second->setSize(VLSize(100, 100));
    Widget* button = item(40, 40, "button");
    button->setTouchEnabled(true);
    button->setPosition(VLPoint(50, 50));
    button->addTouchEventListener(&recorder, toucheventselector(Recorder::onTouch));
    second->addChild(button);
    list->pushBackCustomItem(second);
    list->pushBackCustomItem(item(100, 100, "third"));
    list->addEventListenerListView(&recorder, listvieweventselector(Recorder::onSelect));
    list->addClickEventListenerListView(&recorder, listvieweventselector(Recorder::onClick));
    draw();
    TouchGroup* group = TouchGroup::create();
    group->addWidget(list);
    VLTouch touch;
    auto gesture = [&](float dx, float dy) {
        touch.setTouchInfo(0, 50, 90);
        group->vlTouchBegan(&touch, nullptr);
        touch.setTouchInfo(0, 50 + dx, 90 + dy);
        group->vlTouchMoved(&touch, nullptr);
        group->vlTouchEnded(&touch, nullptr);
    };

    gesture(3, -3);
    EXPECT_EQ(recorder.take(), (Events{"start", "touch:0", "touch:1", "end", "click", "touch:2"}));
    EXPECT_EQ(list->getCurSelectedIndex(), 1);

    // A move of more than 5 points on either axis makes it a drag: selected, but no click, and the button loses it.
    struct Drag {
        float dx, dy;
    };
    for (const Drag& drag : {Drag{6, 0}, Drag{0, -6}, Drag{-6, 2}, Drag{0, 6}}) {
        gesture(drag.dx, drag.dy);
        EXPECT_EQ(recorder.take(), (Events{"start", "touch:0", "touch:1", "end", "touch:3"}))
            << drag.dx << "," << drag.dy;
        EXPECT_EQ(list->getCurSelectedIndex(), 1);
    }
}

TEST_F(UIListViewTest, ACloneCopiesTheItemsAndSettingsAndTheFactoryMakesOneByName)
{
    list->setItemModel(item(10, 10, "model"));
    list->setItemsMargin(4);
    list->setGravity(LISTVIEW_GRAVITY_RIGHT);
    list->pushBackCustomItem(item(20, 30, "a"));
    list->pushBackCustomItem(item(20, 30, "b"));
    list->addNode(VLNode::create());

    auto* copy = dynamic_cast<ListView*>(list->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(order(copy), "ab");
    EXPECT_EQ(copy->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(copy->getItemsMargin(), 4);
    copy->pushBackDefaultItem();
    EXPECT_EQ(order(copy), "abmodel");
    copy->visit();
    EXPECT_EQ(linearOf(copy->getItem(1))->getGravity(), LINEAR_GRAVITY_RIGHT);
    EXPECT_TRUE(linearOf(copy->getItem(1))->getMargin().equals(Margin(0, 4, 0, 0)));

    Widget* made = extension::ObjectFactory::getInstance()->createGUI("ListView");
    ASSERT_NE(dynamic_cast<ListView*>(made), nullptr);
    EXPECT_EQ(made->getDescription(), "ListView");
}

}  // namespace vela::ui
