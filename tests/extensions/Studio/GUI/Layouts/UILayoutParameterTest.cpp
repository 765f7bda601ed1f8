/*
 * Checks the parameter objects that tell a layout how to place a widget: their default values,
 * what cloning and copying carry over, and how a widget stores them. A parameter's kind decides
 * both which fields a copy takes and which slot it fills on the widget. The objects are made
 * through create() and left to the autorelease pool, which TearDown empties.
 */
#include "Studio/GUI/Layouts/UILayoutParameter.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

namespace vela::ui {

namespace {
class UILayoutParameterTest : public testing::Test {
protected:
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }
};
}  // namespace

TEST_F(UILayoutParameterTest, MarginsAndKinds)
{
    EXPECT_TRUE(Margin().equals(MarginZero));
    Margin margin;
    margin.setMargin(1, 2, 3, 4);
    EXPECT_TRUE(margin.equals(Margin(1, 2, 3, 4)));
    EXPECT_EQ(LayoutParameter::create()->getLayoutType(), LAYOUT_PARAMETER_NONE);
    EXPECT_EQ(LinearLayoutParameter::create()->getLayoutType(), LAYOUT_PARAMETER_LINEAR);
    EXPECT_EQ(RelativeLayoutParameter::create()->getLayoutType(), LAYOUT_PARAMETER_RELATIVE);
    EXPECT_STREQ(RelativeLayoutParameter::create()->getRelativeName(), "");
}

TEST_F(UILayoutParameterTest, ClonesKeepTheirClassAndCopyOnlyWhatTheModelHas)
{
    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    relative->setMargin(Margin(1, 2, 3, 4));
    relative->setAlign(RELATIVE_LOCATION_BELOW_CENTER);
    relative->setRelativeName("me");
    relative->setRelativeToWidgetName("other");
    // Set so that the check on the clone means something: the mark of having been placed is not
    // copied, and the clone starts out as not yet placed.
    relative->setPut(true);
    auto* copy = dynamic_cast<RelativeLayoutParameter*>(relative->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getMargin().equals(Margin(1, 2, 3, 4)));
    EXPECT_EQ(copy->getAlign(), RELATIVE_LOCATION_BELOW_CENTER);
    EXPECT_STREQ(copy->getRelativeName(), "me");
    EXPECT_STREQ(copy->getRelativeToWidgetName(), "other");
    EXPECT_FALSE(copy->isPut());

    LinearLayoutParameter* linear = LinearLayoutParameter::create();
    // A gravity is chosen first to show that copying from a relative parameter leaves it alone,
    // while the margin is taken over.
    linear->setGravity(LINEAR_GRAVITY_RIGHT);
    linear->copyProperties(relative);  // another kind: the margin alone
    EXPECT_TRUE(linear->getMargin().equals(Margin(1, 2, 3, 4)));
    EXPECT_EQ(linear->getGravity(), LINEAR_GRAVITY_RIGHT);
    EXPECT_NE(dynamic_cast<LinearLayoutParameter*>(linear->clone()), nullptr);
}

TEST_F(UILayoutParameterTest, AWidgetKeepsOneParameterOfEachKind)
{
    Widget* widget = Widget::create();
    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    widget->setLayoutParameter(relative);
    widget->setLayoutParameter(LinearLayoutParameter::create());
    // Null is ignored and clears neither of the two parameters set before.
    widget->setLayoutParameter(nullptr);
    EXPECT_EQ(widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), relative);
    LinearLayoutParameter* second = LinearLayoutParameter::create();
    // Replaces the earlier linear parameter, since the kind picks the slot. The relative one is in
    // another slot and stays.
    widget->setLayoutParameter(second);
    EXPECT_EQ(widget->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), second);
    EXPECT_EQ(widget->getLayoutParameter(LAYOUT_PARAMETER_NONE), nullptr);
}

}  // namespace vela::ui
