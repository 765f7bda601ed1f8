#include "battle/layer/ui/BattleStarPanel.h"

#include "DataFiles.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "battle/BattleDataManager.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/ui/PVEStarPanel.h"
#include "battle/layer/ui/StarPanelNotices.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

CBattleStarPanel* panelOn(ViewStage& stage, int chapter, int section, float x, float y = 0)
{
    ConditionsData conditions;
    conditions.chapter = chapter;
    conditions.star1Cond = 5;
    conditions.star1CondParams = {120};
    conditions.star2Cond = 2;
    conditions.star3Cond = 9;
    conditions.star3CondParams = {100, 3};
    CBattleStarPanel* panel = CBattleStarPanel::create(conditions, section);
    panel->setPosition(VLPoint(x, y));
    stage.scene()->addChild(panel);
    return panel;
}

// The detail panels on the star panel.
int detailsOn(CBattleStarPanel* panel)
{
    int count = 0;
    for (unsigned int i = 0; i < panel->getChildrenCount(); ++i) {
        count += dynamic_cast<PVEStarPanel*>(panel->getChildren()->objectAtIndex(i)) != nullptr;
    }
    return count;
}

// The star pictures by section: the kind of the third sections (the first
// chapter's excepted), of the seventh and of the others, left to right.
TEST(BattleStarPanelTest, TheSectionChoosesTheStarsPictures)
{
    ViewStage stage;
    panelOn(stage, 2, 103, -400);  // kind 2 on the first background
    panelOn(stage, 2, 7, 0);       // kind 3 on the second
    panelOn(stage, 1, 3, 400);     // kind 1
    stage.step();
    stage.expectGolden("goldens/battle/layer/star_kinds.png");
}

// A star that can no longer be won goes out; on the see-through button its
// background goes with it.
TEST(BattleStarPanelTest, AnUnreachableStarGoesOutWithItsBackgroundWhenSeeThrough)
{
    ViewStage stage;
    CBattleStarPanel* panel = panelOn(stage, 2, 1, 0);
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent);
        panel->setTransparentBg(transparent);
        panel->setVisiableStar(true, false, true);
        EXPECT_TRUE(ViewStage::widget(panel, "star1")->isVisible());
        EXPECT_FALSE(ViewStage::widget(panel, "star2")->isVisible());
        EXPECT_EQ(ViewStage::widget(panel, "bg_2")->isVisible(), !transparent);
        EXPECT_TRUE(ViewStage::widget(panel, "bg_3")->isVisible());
        panel->setVisiableStar(true, true, true);
    }
}

// A tap on the stars opens the conditions beside them, at the HUD's place
// for the star panel, with the stars still reachable lit and those lost
// dark; while it is open the HUD's step keeps its stars as the panel's.
TEST(BattleStarPanelTest, ATapOpensTheConditionsDetailWithTheReachableStars)
{
    ViewStage stage;
    CBattleStarPanel* panel = panelOn(stage, 2, 207, 530, 270);
    panel->setTransparentBg(true);
    panel->setVisiableStar(true, true, false);
    stage.tap(ViewStage::widget(panel, "star_button"));
    ASSERT_EQ(detailsOn(panel), 1);
    PVEStarPanel* detail = panel->getDetailPanel();
    EXPECT_FLOAT_EQ(detail->getPositionX(), -493);
    EXPECT_FLOAT_EQ(detail->getPositionY(), -panel->getContentSize().height / 2 + 100);
    EXPECT_TRUE(ViewStage::widget(detail, "star_1")->isVisible());
    EXPECT_FALSE(ViewStage::widget(detail, "star_3")->isVisible());
    // Each condition's text with its parameters in place.
    EXPECT_EQ(ViewStage::labelText(detail, "conditions_1"), "Win without sending an attacker into your cities");
    EXPECT_EQ(ViewStage::labelText(detail, "conditions_3"), "Within 100 seconds, take 3 cities");
    panel->setVisiableStar(true, false, false);
    EXPECT_FALSE(ViewStage::widget(detail, "star_2")->isVisible());
    stage.step();
    stage.expectGolden("goldens/battle/layer/star_detail.png");
}

// One detail at a time: a second tap while it is open does nothing, and
// its close button takes it off and posts the notice once, after which a
// tap opens a new one. In chapter 1, or while the battle is paused, the
// stars open nothing.
TEST(BattleStarPanelTest, TheStarsOpenOneDetailAtATimeOutsideChapterOneWhileTheBattleRuns)
{
    ViewStage stage;
    CBattleStarPanel* panel = panelOn(stage, 2, 201, 530, 270);
    int closed = 0;
    vela::VLNotificationSubscription closes = StarPanelNotices::kUpdateStarPanel.observe([&closed] { ++closed; });
    ui::Widget* stars = ViewStage::widget(panel, "star_button");
    stage.tap(stars);
    stage.tap(stars);
    EXPECT_EQ(detailsOn(panel), 1);
    stage.tap(ViewStage::widget(panel->getDetailPanel(), "button_close"));
    EXPECT_EQ(detailsOn(panel), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->isDetailOpen());
    stage.tap(stars);
    EXPECT_EQ(detailsOn(panel), 1);
    panel->removeFromParent();

    CBattleStarPanel* first = panelOn(stage, 1, 101, 530, 270);
    stage.tap(ViewStage::widget(first, "star_button"));
    EXPECT_EQ(detailsOn(first), 0) << "chapter 1";
    first->removeFromParent();

    CBattleStarPanel* paused = panelOn(stage, 2, 202, 530, 270);
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    registry->init(CBattleLayer::create());  // a battle to pause
    registry->pauseBattle();
    stage.tap(ViewStage::widget(paused, "star_button"));
    EXPECT_EQ(detailsOn(paused), 0) << "paused";
    registry->clear();
    stage.tap(ViewStage::widget(paused, "star_button"));
    EXPECT_EQ(detailsOn(paused), 1);
}

// A condition's text is its code's translation filled with its parameters,
// up to two; with more it has none.
TEST(BattleStarPanelTest, AConditionsTextIsItsCodesTranslationWithItsParameters)
{
    DataFiles files;
    files.ship("Language/keys.json", R"({"name": "keys", "dictionary": [
        {"key": "PVE_STAR_CONDITIONS_5", "value": "win within %d s"},
        {"key": "PVE_STAR_CONDITIONS_2", "value": "lose no city"},
        {"key": "PVE_STAR_CONDITIONS_9", "value": "%d soldiers in %d cities"}]})");
    ASSERT_TRUE(LanguageManager::parseLanguagePackage("Language/keys.json"));
    ConditionsData conditions;
    conditions.star1Cond = 5;
    conditions.star1CondParams = {120};
    conditions.star2Cond = 2;
    conditions.star3Cond = 9;
    conditions.star3CondParams = {100, 3};
    EXPECT_EQ(PVEStarPanel::getConditonsContent(conditions, 1), "win within 120 s");
    EXPECT_EQ(PVEStarPanel::getConditonsContent(conditions, 2), "lose no city");
    EXPECT_EQ(PVEStarPanel::getConditonsContent(conditions, 3), "100 soldiers in 3 cities");
    conditions.star3CondParams.push_back(7);
    EXPECT_EQ(PVEStarPanel::getConditonsContent(conditions, 3), "");
    EXPECT_EQ(PVEStarPanel::getConditonsContent(conditions, 4), "");
}

}  // namespace
}  // namespace vela::test
