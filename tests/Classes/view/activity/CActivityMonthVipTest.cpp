// The month card's pop-up against the local server: opened by the activity
// list's go-to of the server's month-card activity, the offer bought by a
// tap on its button (the server's store side confirms it at once), the
// panel turning to the card holder's claim, the day's money claimed once.
#include "ActivityServerFixture.h"

#include "view/activity/CActivityMonthVip.h"
#include "view/activity/CActivityPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseUIScrollView.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "platform/PlatformManager.h"

namespace vela::test {
namespace {

class CActivityMonthVipTest : public ActivityServerTest {
protected:
    CActivityMonthVipTest() : ActivityServerTest({"--confirm-recharges", "0"})
    {
        CActivityProxy::destroyInstance();   // no activities of an earlier player
        PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
        PlatformManager::getInstance();
    }

    template <typename View>
    View* top() const
    {
        return dynamic_cast<View*>(stage.scene()->getChildren()->lastObject());
    }

    // From the activity list (nothing built opens it yet but its notice), by the card's go-to button.
    CActivityMonthVip* openFromTheList()
    {
        ManagerNotices::kShowCActivityPanel.post();
        auto* list = top<CActivityPanel>();
        if (!list) {
            return nullptr;
        }
        stage.step(10);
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
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "card-popup", "Moon"));
    CActivityMonthVip* panel = openFromTheList();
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
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "card-closer", "Shut"));
    CActivityMonthVip* panel = openFromTheList();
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
