#include "Studio/GUI/System/UITouchGroup.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UIHelper.h"
#include "VLDirector.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLSet.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::ui {

namespace {
class UITouchGroupTest : public testing::Test {
protected:
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    static Widget* named(const char* name, int tag = 0, int actionTag = 0)
    {
        Widget* widget = Widget::create();
        widget->setName(name);
        widget->setTag(tag);
        widget->setActionTag(actionTag);
        return widget;
    }
};
}  // namespace

TEST_F(UITouchGroupTest, LookupsSearchTheTreeInPreOrder)
{
    TouchGroup* group = TouchGroup::create();
    // panel(1) { deep(2) { twin(3) } }, twin(4)
    Widget* panel = named("panel", 1, 11);
    Widget* deep = named("deep", 2, 12);
    Widget* nestedTwin = named("twin", 3, 13);
    Widget* topTwin = named("twin", 4, 14);
    deep->addChild(nestedTwin);
    panel->addChild(deep);
    group->addWidget(panel);
    group->addWidget(topTwin);

    EXPECT_EQ(group->getWidgetByName("twin"), nestedTwin);  // the earlier branch first
    EXPECT_EQ(group->getWidgetByName("deep"), deep);
    EXPECT_EQ(group->getWidgetByName("Deep"), nullptr);
    EXPECT_EQ(group->getWidgetByTag(4), topTwin);
    EXPECT_EQ(group->getWidgetByTag(99), nullptr);
    EXPECT_EQ(UIHelper::seekActionWidgetByActionTag(group->getRootWidget(), 13), nestedTwin);
    EXPECT_EQ(UIHelper::seekWidgetByName(nullptr, "deep"), nullptr);

    group->removeWidget(topTwin);
    EXPECT_EQ(group->getWidgetByTag(4), nullptr);
    Widget* root = group->getRootWidget();
    group->clear();
    EXPECT_EQ(group->getRootWidget(), root);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(group->getWidgetByName("panel"), nullptr);
}

TEST_F(UITouchGroupTest, RelativeNamesAreSoughtAmongTheDirectChildrenOnly)
{
    Layout* layout = Layout::create();
    layout->setLayoutType(LAYOUT_RELATIVE);
    Layout* child = Layout::create();
    child->setLayoutType(LAYOUT_RELATIVE);
    Widget* grandchild = named("g");
    layout->addChild(child);
    child->addChild(grandchild);
    auto relativeOf = [](Widget* w) {
        return static_cast<RelativeLayoutParameter*>(w->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
    };
    relativeOf(child)->setRelativeName("first");
    relativeOf(grandchild)->setRelativeName("second");
    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(layout, "first"), child);
    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(layout, "second"), nullptr);
    EXPECT_EQ(UIHelper::seekWidgetByRelativeName(nullptr, "first"), nullptr);
}

namespace {
// A targeted delegate below the touch group that claims what reaches it.
class Below : public VLObject, public VLTouchDelegate {
public:
    bool vlTouchBegan(VLTouch*, VLEvent*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

class Pressed : public VLObject {
public:
    void onTouch(VLObject*, TouchEventType type) { events.push_back(type); }
    std::vector<int> events;
};

// The delegates outlive the pool, which may hold the dispatcher's last references to them.
class UITouchGroupDispatchTest : public UITouchGroupTest {
protected:
    void SetUp() override { dispatcher->init(); }
    void TearDown() override
    {
        dispatcher->init();
        UITouchGroupTest::TearDown();
    }

    VLTouchDispatcher* dispatcher = VLDirector::sharedDirector()->getTouchDispatcher();
    Below below;
    Pressed pressed;
};
}  // namespace

TEST_F(UITouchGroupDispatchTest, OnStageTouchesComeThroughTheDispatcherAndMissesPassBelow)
{
    dispatcher->addTargetedDelegate(&below, 10, true);
    TouchGroup* group = TouchGroup::create();
    Widget* button = Widget::create();
    button->ignoreContentAdaptWithSize(false);
    button->setSize(VLSize(20, 20));
    button->setPosition(VLPoint(30, 30));
    button->setTouchEnabled(true);
    button->addTouchEventListener(&pressed, toucheventselector(Pressed::onTouch));
    group->addWidget(button);
    group->onEnter();
    ASSERT_NE(dispatcher->findHandler(group), nullptr);

    VLTouch touch;
    VLSet touches;
    touches.addObject(&touch);
    touch.setTouchInfo(0, 30, 30);
    dispatcher->touchesBegan(&touches, nullptr);
    dispatcher->touchesEnded(&touches, nullptr);
    EXPECT_EQ(pressed.events, (std::vector<int>{TOUCH_EVENT_BEGAN, TOUCH_EVENT_ENDED}));
    EXPECT_EQ(below.began, 0);  // swallowed by the group

    touch.setTouchInfo(0, 60, 5);
    dispatcher->touchesBegan(&touches, nullptr);
    dispatcher->touchesEnded(&touches, nullptr);
    EXPECT_EQ(below.began, 1);

    group->onExit();
    EXPECT_EQ(dispatcher->findHandler(group), nullptr);
}

namespace {
// Records "name:event" of every widget it listens to.
class EventLog : public VLObject {
public:
    void onTouch(VLObject* sender, TouchEventType type)
    {
        events.push_back(std::string(static_cast<Widget*>(sender)->getName()) + ":" + std::to_string(type));
    }
    std::vector<std::string> events;
};
}  // namespace

TEST_F(UITouchGroupTest, EachFingerStaysWithTheWidgetItPressed)
{
    EventLog log;
    TouchGroup* group = TouchGroup::create();
    for (const char* name : {"A", "B"}) {
        Widget* widget = named(name);
        widget->ignoreContentAdaptWithSize(false);
        widget->setSize(VLSize(20, 20));
        widget->setPosition(VLPoint(name[0] == 'A' ? 20 : 60, 20));
        widget->setTouchEnabled(true);
        widget->addTouchEventListener(&log, toucheventselector(EventLog::onTouch));
        group->addWidget(widget);
    }
    VLTouch first;
    VLTouch second;
    first.setTouchInfo(0, 20, 20);
    second.setTouchInfo(1, 60, 20);
    EXPECT_TRUE(group->vlTouchBegan(&first, nullptr));
    EXPECT_TRUE(group->vlTouchBegan(&second, nullptr));
    first.setTouchInfo(0, 22, 20);
    group->vlTouchMoved(&first, nullptr);
    group->vlTouchEnded(&first, nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"A:0", "B:0", "A:1", "A:2"}));

    log.events.clear();
    group->vlTouchCancelled(&first, nullptr);  // already ended: nothing left to cancel
    group->vlTouchEnded(&second, nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"B:2"}));
    group->getWidgetByName("A")->addTouchEventListener(nullptr, nullptr);
    group->getWidgetByName("B")->addTouchEventListener(nullptr, nullptr);
}

}  // namespace vela::ui
