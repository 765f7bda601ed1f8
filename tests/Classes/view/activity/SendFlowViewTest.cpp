// The phone-data gift page against the local server with both clocks
// pinned inside the gift's dates: a number of ten digits is refused on the
// page, one of eleven is confirmed and claimed; the server's reply closes
// the field. Outside the dates the prompt counts the days or says it is over.
#include "ActivityServerFixture.h"

#include "view/activity/SendFlowView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"

namespace vela::test {
namespace {

class SendFlowViewTest : public ActivityServerTest {
protected:
    SendFlowView* openPage()
    {
        ActivityCenter* centre = openFromShortcutBar();
        if (!centre) {
            return nullptr;
        }
        tapTab(centre, SendFlowView::kType);
        return dynamic_cast<SendFlowView*>(centre->currentPage());
    }

    template <typename View>
    View* top() const
    {
        return dynamic_cast<View*>(stage.scene()->getChildren()->lastObject());
    }

    std::string prompt(const SendFlowView* page) const { return page->promptLabel()->getStringValue(); }
};

TEST_F(SendFlowViewTest, TenDigitsAreRefusedElevenAreConfirmedAndTheClaimClosesTheField)
{
    ASSERT_TRUE(start(localNoon(2027, 2, 6), "phone-user", "Dial"));
    SendFlowView* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(prompt(page), "Type your mobile number and claim the data");
    EXPECT_TRUE(page->numberField()->isVisible());
    stage.step(4);
    stage.expectGolden("goldens/activity/send_flow.png");

    for (const char* wrong : {"1381234567", "138 1234567", "+8613812345", "138-1234567"}) {
        stage.typeInto(page->numberField(), wrong);
        stage.tap(page->gainButton());
        EXPECT_NE(top<CommonAlert>(), nullptr) << wrong;
        EXPECT_EQ(top<AlertBox>(), nullptr) << wrong;
        stage.step(60);  // the alert fades
    }

    stage.typeInto(page->numberField(), "13812345678");
    stage.tap(page->gainButton());
    AlertBox* box = top<AlertBox>();
    ASSERT_NE(box, nullptr);
    stage.step(10);
    stage.tap(box->confirmButton());
    ASSERT_TRUE(stage.stepUntil([] { return ActivityData::getInstance()->isGainedPrize(SendFlowView::kPrize); }));
    stage.step(2);
    EXPECT_EQ(prompt(page), "You claimed the data");
    EXPECT_FALSE(page->numberField()->isVisible());
    EXPECT_FALSE(page->gainButton()->isTouchEnabled());
}

TEST_F(SendFlowViewTest, AFieldChangedWhileTheBoxIsOpenIsCheckedAgainAtTheConfirm)
{
    ASSERT_TRUE(start(localNoon(2027, 2, 6), "phone-edit", "Edit"));
    SendFlowView* page = openPage();
    ASSERT_NE(page, nullptr);
    stage.typeInto(page->numberField(), "13812345678");
    stage.tap(page->gainButton());
    AlertBox* box = top<AlertBox>();
    ASSERT_NE(box, nullptr);
    // The box covers the field and the tap on gain ended its typing: the text changes under it from elsewhere.
    page->numberField()->setText("138");
    stage.step(10);
    stage.tap(box->confirmButton());
    EXPECT_NE(top<CommonAlert>(), nullptr);
    stage.step(30);
    EXPECT_FALSE(ActivityData::getInstance()->isGainedPrize(SendFlowView::kPrize));
}

TEST_F(SendFlowViewTest, ThePromptCountsTheDaysLeftAndTheEndDayIsOver)
{
    // The page stays two days after the gift's dates, which the server closes as the end day starts.
    ASSERT_TRUE(start(localNoon(2027, 2, 12), "phone-late", "Late"));
    SendFlowView* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(prompt(page), "The phone-data gift is over");
    EXPECT_FALSE(page->numberField()->isVisible());

    const struct {
        int day;
        int daysLeft;
        bool valid;
    } kDays[] = {{4, 8, false}, {5, 7, true}, {11, 1, true}, {12, 0, false}};
    for (const auto& [day, daysLeft, valid] : kDays) {
        SCOPED_TRACE(day);
        setClock(localNoon(2027, 2, day));
        EXPECT_EQ(SendFlowView::daysLeft(), daysLeft);
        EXPECT_EQ(SendFlowView::isActivityValidity(), valid);
    }
}

}  // namespace
}  // namespace vela::test
