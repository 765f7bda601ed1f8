// The guide's actions on the view stage, from a guide file of the test's:
// a dialog group that shows the next from its completion, the actions
// after a short shake and an arrow's timed actions on the one-second clock,
// and the player's name put into a line as it is.
#include "DataFiles.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "battle/layer/ui/LiterallyLabel.h"
#include "manager/LanguageManager.h"
#include "manager/TimerManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "view/guide/ArrowMaskView.h"
#include "view/guide/DialogView.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/RookieGuide.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// Step 1 starts in the hall with the first group; its end shows the second, whose line shakes the
// screen for 0.3 s and whose end shows an arrow that takes itself away after two ticks.
constexpr const char* kGuide = R"({"modules": [{"step": 1, "description": "the actions",
    "condition": [{"group": [{"IS_IN_HALL": ""}]}],
    "action": [{"ShowDialogGroup": "first"}],
    "dialog_group": [
        {"name": "first", "onComplete": [{"ShowDialogGroup": "second"}],
         "dialog": [{"name": "#name", "content": "GUIDE_WELCOME_1"}]},
        {"name": "second", "onComplete": [{"ShowArrowView": "timed"}],
         "dialog": [{"name": "GUIDE_ADVISER", "content": "GUIDE_SKILLS_1",
                     "CustomShakeScreen": {"duration": 0.3, "strengthen": 4,
                                           "onComplete": [{"PostNotification": "GuideTestShakeOver"}]}}]}],
    "arrow": [
        {"name": "timed", "text": "", "timerAction": {"timer": 2, "action": [{"HideArrowView": ""}]}},
        {"name": "untimed", "text": "", "timerAction": {"timer": 0, "action": [{"PostNotification": "GuideTestNever"}]}}]
}]})";

// Characters a pattern rewrite would take for its own, and a four-byte one.
constexpr const char* kPlayerName = "$1 \\0 #name .* \xF0\x9F\x98\x80";

class RookieGuideActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            DataFiles data{false};
            data.ship(RookieGuide::kMainLineFile, kGuide);
            ASSERT_TRUE(RookieGuide::getInstance()->loadMainLineGuideConfig());
        }
        stage = std::make_unique<ViewStage>();
        PlayerInfoData::getInstance()->mutableCharDef()->set_charname(kPlayerName);
        TimerManager::sharedTimerManager()->startTimer();
        guide = RookieGuide::getInstance();
        GuideNotices::kHallSceneEntered.post();
        RookieGuideData::getInstance()->setMainLineGuideProgress(0);
        guide->setPassedMainLineGuideInfo(0);  // a new player: step 1 is current
        stage->step(2);
    }

    bool dialogShown() const { return guide->getDialogView() && guide->getDialogView()->getParent(); }
    void tapDialog()
    {
        stage->tap(VLPoint(640, 100));
        stage->step(2);
    }

    std::unique_ptr<ViewStage> stage;
    RookieGuide* guide = nullptr;
};

TEST_F(RookieGuideActionsTest, AGroupShownFromTheLastOnesEndStaysAndItsShortShakeRunsWhatFollowsAfterATick)
{
    ASSERT_TRUE(dialogShown());
    DialogView* talk = guide->getDialogView();
    EXPECT_EQ(talk->getNameLabel()->getText(), kPlayerName) << "the player's name as it is";
    EXPECT_EQ(talk->getContentLabel()->getText(), LanguageManager::translate("GUIDE_WELCOME_1"));

    PostRecorder shakeOver({"GuideTestShakeOver"});
    tapDialog();
    ASSERT_TRUE(dialogShown()) << "the second group, shown as the first ended, is on the screen";
    EXPECT_EQ(talk->getContentLabel()->getText(), LanguageManager::translate("GUIDE_SKILLS_1"));
    EXPECT_FALSE(talk->getContentLabel()->getText().empty());
    EXPECT_TRUE(shakeOver.posts.empty());
    stage->stepSeconds(1.5f);
    EXPECT_EQ(shakeOver.posts.size(), 1u) << "a shake under half a second runs its actions at the next tick";
    stage->stepSeconds(2);
    EXPECT_EQ(shakeOver.posts.size(), 1u) << "once";
}

TEST_F(RookieGuideActionsTest, AnArrowsTimedActionsRunWhenItsCountdownEndsAndACountdownOfNoTicksNever)
{
    tapDialog();
    tapDialog();
    ASSERT_FALSE(dialogShown());
    ArrowMaskView* arrow = guide->getArrowMaskView();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getArrowData()->name, "timed");
    stage->stepSeconds(0.9f);
    EXPECT_EQ(guide->getArrowMaskView(), arrow) << "one tick of two";
    stage->stepSeconds(1.5f);
    EXPECT_EQ(guide->getArrowMaskView(), nullptr) << "its timed action took it away";

    PostRecorder never({"GuideTestNever"});
    guide->executeAction("ShowArrowView", "untimed");
    stage->stepSeconds(3);
    EXPECT_TRUE(never.posts.empty());
    ASSERT_NE(guide->getArrowMaskView(), nullptr);
    EXPECT_EQ(guide->getArrowMaskView()->getArrowData()->name, "untimed");
}

}  // namespace
}  // namespace vela::test
