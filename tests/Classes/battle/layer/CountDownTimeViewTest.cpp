#include "BattleStage.h"

#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "battle/BattleStarConditions.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/ui/BattleUILayer.h"

namespace {

class CountDownTimeViewTest : public BattleStage {
protected:
    void SetUp() override
    {
        BattleStage::SetUp();
        ASSERT_TRUE(start(pb::STORY));
        view = battle->getTimeDownView();
        ASSERT_NE(view, nullptr);
    }

    vela::ui::LabelAtlas* label(const char* name) const
    {
        return dynamic_cast<vela::ui::LabelAtlas*>(vela::test::ViewStage::widget(view, name));
    }
    std::string shown() const
    {
        return std::string(label("number_minuse")->getStringValue()) + ":" + label("number_second")->getStringValue();
    }

    CountDownTimeView* view = nullptr;
};

// Whole seconds round up; the time runs on logic steps only while the view
// is not paused.
TEST_F(CountDownTimeViewTest, ShowsTheTimeLeftInLogicTime)
{
    view->setTime(95.2f);
    EXPECT_EQ(shown(), "01:36");
    logicSteps(24);
    EXPECT_EQ(shown(), "01:36");
    view->setIsPause(false);
    logicSteps(24);
    EXPECT_EQ(shown(), "01:35");
    EXPECT_NEAR(view->getRemainingTime(), 94.2f, 1e-4);
}

// The digits turn red once, at 30 s, and never for a count-down started
// below 30 s.
TEST_F(CountDownTimeViewTest, TheLastThirtySecondsTurnRedOnce)
{
    view->setTime(20);
    vela::ui::LabelAtlas* white = label("number_second");
    view->setIsPause(false);
    logicSteps(30);
    EXPECT_EQ(label("number_second"), white);

    view->setTime(31.5f);
    logicSteps(24);
    EXPECT_EQ(shown(), "00:31");
    EXPECT_EQ(label("number_second"), white);
    logicSteps(24);
    EXPECT_EQ(shown(), "00:30");
    vela::ui::LabelAtlas* red = label("number_second");
    EXPECT_NE(red, white);
    logicSteps(24);
    EXPECT_EQ(shown(), "00:29");
    EXPECT_EQ(label("number_second"), red);
}

// At zero the battle pauses; 2 s of logic steps later it resumes and ends
// with team 2 (team 1 in a mystery scene), however the display runs.
TEST_F(CountDownTimeViewTest, TheTimeOverEndsTheBattleAfterCountedSteps)
{
    for (bool mystery : {false, true}) {
        SCOPED_TRACE(mystery);
        controller.mystery = mystery;
        view->setTime(0.45f);
        view->setIsPause(false);
        logicSteps(11);
        EXPECT_EQ(shown(), "00:00");
        EXPECT_TRUE(view->isTimeOver());
        EXPECT_TRUE(battle->getIsPause());
        logicSteps(46);
        EXPECT_FALSE(battle->getIsOver());
        logicSteps(1);
        EXPECT_FALSE(battle->getIsPause());
        EXPECT_TRUE(battle->getIsOver());
        EXPECT_EQ(battle->getWinnerTeam(), mystery ? 1u : 2u);
        TearDown();
        battle = nullptr;
        SetUp();
    }
}

// A hidden count-down still runs, its touch off, and the HUD's
// fighting-people panel moves into its place, once however often it is
// hidden; showing it moves nothing.
TEST_F(CountDownTimeViewTest, HidingTheTimeMovesTheHudsPeoplePanelOver)
{
    vela::ui::Widget* people = vela::test::ViewStage::widget(battle->getBattleUILayer(), "Image_peopleCount_bg_0_1");
    ASSERT_NE(people, nullptr);
    const float x = people->getPositionX();
    view->setToucheventEnabel(true);
    EXPECT_FLOAT_EQ(people->getPositionX(), x);
    view->setToucheventEnabel(false);
    EXPECT_FALSE(view->isVisible());
    auto* root = dynamic_cast<vela::ui::Widget*>(vela::test::ViewStage::widget(view, "Image_time_bg")->getParent());
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->isTouchEnabled());
    EXPECT_FLOAT_EQ(people->getPositionX(), x + 300);
    view->setToucheventEnabel(true);
    view->setToucheventEnabel(false);
    EXPECT_FLOAT_EQ(people->getPositionX(), x + 300);

    view->setTime(10);
    view->setIsPause(false);
    logicSteps(24);
    EXPECT_NEAR(view->getRemainingTime(), 9, 1e-4);
}

// A running view whose time was never set counts into negative times: it
// shows nothing and ends nothing, while the stars' battle time grows. A
// time of 0 given to it starts the time-over at once.
TEST_F(CountDownTimeViewTest, AnUnsetTimeNeverEndsAndATimeOfZeroEndsAtOnce)
{
    const std::string before = shown();
    view->setIsPause(false);
    logicSteps(1);
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    const double elapsed = stars->getElapsedTime();
    logicSteps(72);
    EXPECT_NEAR(view->getRemainingTime(), -73.0 / 24, 1e-3);
    EXPECT_NEAR(stars->getElapsedTime() - elapsed, 3.0, 1e-3);
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(view->isTimeOver());
    EXPECT_FALSE(battle->getIsOver());

    view->setTime(0);
    EXPECT_EQ(shown(), "00:00");
    EXPECT_TRUE(view->isTimeOver());
    EXPECT_TRUE(battle->getIsPause());
    logicSteps(47);
    EXPECT_FALSE(battle->getIsOver());
    logicSteps(1);
    EXPECT_TRUE(battle->getIsOver());
}

// Once only one team is left the time stands still.
TEST_F(CountDownTimeViewTest, TheTimeStopsWithOneTeamLeft)
{
    view->setTime(60);
    view->setIsPause(false);
    battle->setIsCheckGameOver(false);
    controller.timedOut = "blue";
    logicSteps(24);
    EXPECT_TRUE(battle->onlyOneTeamAlive());
    EXPECT_FLOAT_EQ(view->getRemainingTime(), static_cast<float>(60 - 1.0 / 24));
}

}  // namespace
