// The fighting-power advice: opened by the formation panel's start on a section too hard, or
// after a lost fight; its buttons, its row of pictures and the touches it keeps from below.
#include "view/general/PromoteFightPowerPanel.h"

#include "../formation/FormationStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseUIScrollView.h"
#include "model/data/AbilityData.h"
#include "view/formation/FormationNotices.h"

namespace vela::test {
namespace {

class PromoteFightPowerPanelTest : public FormationStage {
protected:
    PromoteFightPowerPanel* shown() const
    {
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int i = children->count(); i > 0; --i) {
            if (auto* panel = dynamic_cast<PromoteFightPowerPanel*>(children->objectAtIndex(i - 1))) {
                return panel;
            }
        }
        return nullptr;
    }
    static bool enabled(PromoteFightPowerPanel* panel, const char* button)
    {
        return ViewStage::widget(panel, button)->isEnabled();
    }
    static std::string tipsOf(PromoteFightPowerPanel* panel)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(panel, "tips"))->getStringValue();
    }
    static float rowOffset(PromoteFightPowerPanel* panel)
    {
        return panel->cells()->getInnerContainer()->getPositionX();
    }
};

// Starting a section above the fighting power opens the advice; fight anyway starts the section and
// the advice stays for the battle's loading; the arrows move the row by one picture; a tap beside
// the buttons reaches nothing below; a picture closes it.
TEST_F(PromoteFightPowerPanelTest, ASectionTooHardOpensTheAdviceThatCanStillFight)
{
    PlayerInfoData::getInstance()->mutableCharDef()->set_actionpower(60);
    const pb::PveMap hard =
        section(1, 2, std::to_string(AbilityData::getInstance()->getCommonFightPower() + 1).c_str());
    BattleFormationPanel* formation = open(pb::STORY, 1, &hard);
    ASSERT_NE(formation, nullptr);
    ui::Widget* start = ViewStage::widget(formation, "start_war_btn");
    stage.tap(start);
    stage.step(10);
    PromoteFightPowerPanel* panel = shown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tipsOf(panel), "Your fighting power is below this section's. Raise it first?");
    EXPECT_TRUE(enabled(panel, "button_left"));
    EXPECT_TRUE(enabled(panel, "button_right"));
    EXPECT_FALSE(enabled(panel, "button_center"));
    stage.expectGolden("goldens/general/promote_fight_power_panel.png");

    EXPECT_FLOAT_EQ(rowOffset(panel), 0) << "the first pictures show";
    stage.tap(stage.widget(panel, "button_scroll_right"));
    stage.stepSeconds(PromoteFightPowerPanel::kScrollSeconds + 0.1f);
    EXPECT_FLOAT_EQ(rowOffset(panel), -PromoteFightPowerPanel::kCellWidth);
    stage.tap(stage.widget(panel, "button_scroll_left"));
    stage.stepSeconds(PromoteFightPowerPanel::kScrollSeconds + 0.1f);
    EXPECT_FLOAT_EQ(rowOffset(panel), 0);

    stage.tap(ViewStage::centreOf(start));
    stage.step(5);
    EXPECT_TRUE(starts.lines.empty()) << "the formation's start lies under the advice";
    EXPECT_EQ(shown(), panel);

    stage.tap(stage.widget(panel, "button_left"));
    EXPECT_EQ(starts.lines, std::vector<std::string>{"story 1-2"});
    EXPECT_NE(panel->getParent(), nullptr);

    stage.tap(ViewStage::centreOf(panel->cells()->getChildByTag(2)));
    EXPECT_EQ(panel->getParent(), nullptr);
}

// After a lost fight there is no section: only the centre button answers, and it closes.
TEST_F(PromoteFightPowerPanelTest, AfterALostFightOnlyTheCentreButtonAnswers)
{
    FormationNotices::kShowPromoteFightPowerPanel.post(nullptr);
    stage.step(10);
    PromoteFightPowerPanel* panel = shown();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tipsOf(panel), "Lost! These raise your fighting power:");
    EXPECT_FALSE(enabled(panel, "button_left"));
    EXPECT_FALSE(enabled(panel, "button_right"));
    stage.tap(stage.widget(panel, "button_left"));
    EXPECT_TRUE(starts.lines.empty());
    EXPECT_NE(panel->getParent(), nullptr);
    stage.tap(stage.widget(panel, "button_center"));
    EXPECT_EQ(panel->getParent(), nullptr);
}

}  // namespace
}  // namespace vela::test
