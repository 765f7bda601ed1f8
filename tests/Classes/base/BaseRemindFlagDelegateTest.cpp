/*
 * Checks two kinds of reminder: a small flag that a delegate hangs on a node or widget, and a bar
 * that slides in and shows queued messages. The delegate makes its flag on the first show and then
 * uses the same one again. The bar shows one kind at once and queues the others; a tap moves to
 * the next kind, and one on an empty queue takes the bar off the screen. Slides take time, so
 * those tests step the clock between taps.
 */
#include "base/BaseRemindFlagDelegate.h"
#include "base/RemindBarView.h"

#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vela::test {
namespace {

TEST(BaseRemindFlagDelegateTest, OneFlagIsMadeOnTheFirstShowKeptAndPutBackWhereItBelongs)
{
    ViewStage stage;
    VLNode* host = VLNode::create();
    stage.scene()->addChild(host);
    BaseRemindFlagDelegate remind(host, VLPoint(60, 40));
    remind.showRemindFlag(false);
    EXPECT_FALSE(remind.isRemindFlagVisible());
    EXPECT_EQ(remind.flagNode(), nullptr) << "hiding a flag never shown only records it";

    remind.showRemindFlag(true);
    extension::VLArmature* flag = remind.flagNode();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getParent(), host);
    EXPECT_EQ(flag->getZOrder(), INT_MAX);
    // Moved away by hand so that the next show has a position to restore.
    flag->setPosition(VLPoint(1, 1));
    remind.showRemindFlag(true);
    EXPECT_EQ(host->getChildrenCount(), 1u) << "added once";
    EXPECT_EQ(flag->getPosition().x, 60) << "and moved back each time";

    remind.showArrowFlag(true);
    EXPECT_EQ(remind.flagNode(), flag);
    EXPECT_EQ(flag->getName(), std::string(BaseRemindFlagDelegate::kDotName)) << "the first call fixed the animation";
    // Hiding detaches the flag instead of destroying it. Reading its parent afterwards requires
    // the delegate to hold its own reference.
    remind.showArrowFlag(false);
    EXPECT_EQ(flag->getParent(), nullptr);
    EXPECT_FALSE(remind.isRemindFlagVisible());

    ui::ImageView* button = ui::ImageView::create();
    stage.scene()->addChild(button);
    // A new delegate, because only the first show chooses between dot and arrow.
    BaseRemindFlagDelegate onWidget(button, VLPoint(5, 5));
    onWidget.showArrowFlag(true);
    ASSERT_NE(onWidget.flagNode(), nullptr);
    EXPECT_EQ(onWidget.flagNode()->getName(), std::string(BaseRemindFlagDelegate::kArrowName));
    EXPECT_TRUE(button->getNodes()->containsObject(onWidget.flagNode())) << "a widget takes it as a node";
}

class RemindBarViewTest : public ::testing::Test {
protected:
    RemindBarView* shownBar()
    {
        RemindBarView* made = RemindBarView::create();
        group->addWidget(made);
        return made;
    }
    std::string message() const { return bar->messageLabel()->getStringValue(); }

    ViewStage stage;
    // Initialised here instead of in SetUp() because bar, declared below, is added to the group
    // while the members are still being built. The order stage, group, bar must stay.
    ui::TouchGroup* group = [this] {
        ui::TouchGroup* touchGroup = ui::TouchGroup::create();
        stage.scene()->addChild(touchGroup);
        return touchGroup;
    }();
    RemindBarView* bar = shownBar();
};

TEST_F(RemindBarViewTest, KindsQueueOnceShowOneATapAtATimeAndTheLastTapTakesTheBarAway)
{
    // The last tap takes the bar from its parent, and the test still reads it after that.
    bar->retain();
    const VLPoint hidden = bar->hiddenPosition();
    EXPECT_EQ(bar->getPosition().y, hidden.y);
    // The first kind is shown at once and so leaves the queue. The second waits, and pushing it
    // again adds no second entry, which is why the queue is empty after one more tap.
    bar->pushReminderFlag(SOLDIER_UPGRADE_REMINDER);
    bar->pushReminderFlag(NEW_FASHION_REMINDER);
    bar->pushReminderFlag(NEW_FASHION_REMINDER);
    EXPECT_EQ(bar->currentFlag(), SOLDIER_UPGRADE_REMINDER);
    EXPECT_EQ(message(), LanguageManager::translate("SOLDIER_UPGRADE_REMINDER"));
    EXPECT_TRUE(bar->isExistFlag(NEW_FASHION_REMINDER));
    EXPECT_FALSE(bar->isExistFlag(SOLDIER_UPGRADE_REMINDER)) << "the kind shown is off the queue";

    bar->onTouchHandler(bar, ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(bar->currentFlag(), SOLDIER_UPGRADE_REMINDER) << "no next kind during the slide-in";
    stage.stepSeconds(0.3f);
    // Once in, the bar stands exactly its own height above the hidden position.
    EXPECT_FLOAT_EQ(bar->getPosition().y, hidden.y + bar->getSize().height);

    stage.tap(ViewStage::centreOf(bar));
    EXPECT_EQ(bar->currentFlag(), NEW_FASHION_REMINDER);
    EXPECT_FALSE(bar->isExistFlag(NEW_FASHION_REMINDER));
    stage.stepSeconds(0.3f);
    stage.tap(ViewStage::centreOf(bar));
    EXPECT_EQ(bar->getParent(), nullptr);
    // Leaving also puts the bar back to where the next slide starts.
    EXPECT_FLOAT_EQ(bar->getPosition().y, hidden.y);
    bar->release();
}

TEST_F(RemindBarViewTest, RemovingTheLastQueuedKindTakesTheBarAwayAndAnExitFreesTheNextSlide)
{
    bar->retain();
    bar->pushReminderFlag(FASHION_STRENGTHEN_REMINDER);
    bar->pushReminderFlag(SOLDIER_UPGRADE_REMINDER);
    // This kind is on display and no longer queued, so removing it changes nothing on screen.
    bar->removeReminderFlag(FASHION_STRENGTHEN_REMINDER);
    EXPECT_NE(bar->getParent(), nullptr) << "one kind still queued";
    bar->removeReminderFlag(SOLDIER_UPGRADE_REMINDER);
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_EQ(message(), LanguageManager::translate("FASHION_STRENGTHEN_REMINDER")) << "the message stays until then";

    // The slide-in was cut short by the exit: the next kind still shows.
    group->addWidget(bar);
    // No time was stepped since the first slide began. Had the exit left the bar marked as
    // sliding, this kind would only be queued, as with the early tap in the test above.
    bar->pushReminderFlag(NEW_FASHION_REMINDER);
    EXPECT_EQ(bar->currentFlag(), NEW_FASHION_REMINDER);
    bar->release();
}

}  // namespace
}  // namespace vela::test
