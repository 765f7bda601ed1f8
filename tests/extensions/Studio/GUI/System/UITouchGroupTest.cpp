#include "Studio/GUI/System/UITouchGroup.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UIHelper.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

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

}  // namespace vela::ui
