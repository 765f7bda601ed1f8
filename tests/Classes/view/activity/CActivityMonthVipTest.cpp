// The month card's pop-up against the local server: opened by the activity
// list's go-to of the server's month-card activity (the list reached from
// the hall by a first recharge and the mall's offer), the offer bought by a
// tap on its button (the server's store side confirms it at once), the
// panel turning to the card holder's claim, the day's money claimed once.
#include "ActivityListFixture.h"

#include "view/activity/CActivityMonthVip.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseUIScrollView.h"

namespace vela::test {
namespace {

class CActivityMonthVipTest : public ActivityListServerTest {
protected:
    // From the activity list, reached by taps (a recharge, then the mall's offer), by the card's go-to button.
    CActivityMonthVip* openFromTheList(const std::string& account, const std::string& name)
    {
        if (!enterHall(account, name) || !rechargeInTheMall()) {
            return nullptr;
        }
        CActivityPanel* list = openList();
        if (!list) {
            return nullptr;
        }
        // The card's row is the last: the list dragged up as a finger does.
        const VLPoint from = ViewStage::centreOf(list->scrollView());
        stage.press(from);
        for (int step = 1; step <= 10; ++step) {
            stage.drag(VLPoint(from.x, from.y + 30 * step));
            stage.step();
        }
        stage.release(VLPoint(from.x, from.y + 300));
        stage.step(60);
        list->retain();  // to see it closed
        for (CActivityItemPanel* row : list->rows()) {
            if (row->templateId() == kMonthCardActivity) {
                stage.tap(ViewStage::widget(row, "goto_btn"));
                break;
            }
        }
        const bool listClosed = list->getParent() == nullptr;
        list->release();
        auto* panel = top<CActivityMonthVip>();
        stage.step(10);
        return listClosed ? panel : nullptr;
    }

    static constexpr int kMonthCardActivity = 104;

    static std::string text(CActivityMonthVip* panel, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(panel, name))->getStringValue();
    }
};

TEST_F(CActivityMonthVipTest, TheOfferBoughtByATapTurnsToTheDailyClaimWhichIsReceivedOnce)
{
    CActivityMonthVip* panel = openFromTheList("card-popup", "Moon");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->state(), CActivityMonthVip::kBuy);
    EXPECT_EQ(text(panel, "Label_1_num"), "Only 30 a month");
    EXPECT_TRUE(ViewStage::widget(panel, "tip1_text")->isVisible());
    stage.expectGolden("goldens/activity/month_card_offer.png");

    ui::Widget* button = ViewStage::widget(panel, "Button_month_vip");
    stage.tap(button);
    ASSERT_TRUE(stage.stepUntil([&] { return panel->state() == CActivityMonthVip::kClaim; }));
    EXPECT_EQ(text(panel, "Label_2_text"), "Your card runs 30 more days");
    EXPECT_EQ(text(panel, "Label_1_num"), "");
    EXPECT_FALSE(ViewStage::widget(panel, "tip1_text")->isVisible());

    ASSERT_TRUE(fetchRecord());  // with the recharge's money
    const int money = PlayerInfoData::getInstance()->getCharDef().money();
    stage.tap(button);
    ASSERT_TRUE(stage.stepUntil([&] { return panel->state() == CActivityMonthVip::kReceived; }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().money(), money + 50);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(text(panel, "Label_received"), "Today's money is received");
    EXPECT_EQ(text(panel, "Label_num_2"), "50");
    stage.tap(button);
    stage.step(30);
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().money(), money + 50) << "received: the button does nothing";
}

TEST_F(CActivityMonthVipTest, ATapClosesThePanelOnlyWhenItBeginsAndEndsOutsideTheFrame)
{
    CActivityMonthVip* panel = openFromTheList("card-closer", "Shut");
    ASSERT_NE(panel, nullptr);
    const VLRect& frame = panel->frameRect();
    EXPECT_EQ(frame.size.width, 737);
    const VLPoint inside(frame.getMidX(), frame.getMidY() - 100);
    const VLPoint outside(frame.getMinX() - 40, frame.getMidY());
    stage.press(inside);
    stage.release(outside);
    EXPECT_EQ(panel->getParent(), stage.scene());
    stage.tap(outside);
    EXPECT_EQ(panel->getParent(), nullptr);
}

}  // namespace
}  // namespace vela::test
