// Events the views feed the guide's main line themselves, tapped on the view stage.
#include "DataFiles.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "view/guide/RookieGuide.h"
#include "view/mall/CardBoxCoverView.h"
#include "view/mall/CardBoxView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// A step that starts at the card box's cover button and goes on at its draw-once button.
TEST(RookieGuideEventsTest, TheCardBoxsCoverAndDrawOnceButtonsDriveTheMainLine)
{
    {
        DataFiles data{false};
        data.ship(RookieGuide::kMainLineFile, R"({"modules": [{"step": 1, "description": "the card box",
            "condition": [{"group": [{"TOUCH_VIEW_DRAW_CARD_BOX_BUTTON": ""}]}],
            "action": [{"PostNotification": "GuideTestCoverTouched"}],
            "check_point": [{"id": 1, "condition": [{"group": [{"TOUCH_DRAW_ONE_TIME_BUTTON": ""}]}],
                             "action": [{"PostNotification": "GuideTestDrawOnce"}]}]}]})");
        ASSERT_TRUE(RookieGuide::getInstance()->loadMainLineGuideConfig());
    }
    ViewStage stage;
    RookieGuide::getInstance()->setPassedMainLineGuideInfo(0);
    PostRecorder posts({"GuideTestCoverTouched", "GuideTestDrawOnce"});
    CardBoxView* box = CardBoxView::create();
    ASSERT_NE(box, nullptr);
    stage.scene()->addChild(box);
    stage.step();

    stage.tap(box->cover()->button());
    stage.stepSeconds(CardBoxCoverView::kSlideSeconds + 0.1f);
    EXPECT_EQ(posts.names(), std::vector<std::string>{"GuideTestCoverTouched"});
    stage.tap(ViewStage::widget(box, "button_one"));
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"GuideTestCoverTouched", "GuideTestDrawOnce"}));
}

}  // namespace
}  // namespace vela::test
