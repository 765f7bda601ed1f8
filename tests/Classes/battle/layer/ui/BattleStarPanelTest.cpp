#include "battle/layer/ui/BattleStarPanel.h"

#include "ViewStage.h"

#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

CBattleStarPanel* panelOn(ViewStage& stage, int chapter, int section, float x)
{
    ConditionsData conditions;
    conditions.chapter = chapter;
    CBattleStarPanel* panel = CBattleStarPanel::create(conditions, section);
    panel->setPosition(VLPoint(x, 0));
    stage.scene()->addChild(panel);
    return panel;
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

}  // namespace
}  // namespace vela::test
