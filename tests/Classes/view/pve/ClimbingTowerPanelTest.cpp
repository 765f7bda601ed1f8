// The climbing tower opened from the instance-mode chooser: its three floors around the climb, the buttons
// by what is left to do, the reset and mop-up boxes, the floors' tips and its picture.
#include "view/pve/ClimbingTowerPanel.h"

#include "../battlemode/BattleModeFixtures.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "shaders/VLShaderCache.h"
#include "tips/AlertBox.h"
#include "view/pve/ClimbingTowerPanelItem.h"
#include "view/pve/TranscripModeChoseView.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

// Puts a player at a given point of the climb, opens the tower by a tap on the chooser's card and
// checks what its floors, buttons and boxes then show. setClimb() writes the shared player record
// and open() builds a fresh scene on top of it, so the tests call them in that order. The chooser
// is kept as well, because a reset made in the panel also shows on its card. The fixture starts no
// server: the climb is set straight in memory.
class ClimbingTowerPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PVEData::getInstance()->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
        GeneralData2::getInstance()->parseJsonData("dbc/");
    }
    // Plain setters on the shared record announce nothing to a view, hence the call before open().
    // The 100000 gold is well above the 7500 a mop-up asks for below.
    static void setClimb(int current, int highest, int resets)
    {
        pb::CharDef* player = PlayerInfoData::getInstance()->mutableCharDef();
        player->set_level(24);
        player->set_gold(100000);
        player->set_towermodecurpasssection(current);
        player->set_towermodemaxpasssection(highest);
        player->set_towermoderemianresettimes(resets);
    }
    static VLScene* running() { return VLDirector::sharedDirector()->getRunningScene(); }
    // The tower as a player opens it: the chooser's tower card tapped.
    ClimbingTowerPanel* open()
    {
        VLScene* scene = TranscripModeChoseView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        stage.stepSeconds(0.6f);
        chooser = dynamic_cast<TranscripModeChoseView*>(scene->getChildren()->objectAtIndex(0));
        stage.tap(ViewStage::centreOf(chooser->card(kClimbingTowerMode)));
        // The tap adds the panel as the scene's newest child. The cast gives null if something
        // else is on top, so the callers assert the result.
        auto* panel = dynamic_cast<ClimbingTowerPanel*>(static_cast<VLNode*>(scene->getChildren()->lastObject()));
        stage.stepSeconds(0.3f);
        return panel;
    }
    // Grey means both signs at once, no touch and the grey shader; with either one missing this is
    // false.
    static bool isGray(ui::Button* button)
    {
        return !button->isTouchEnabled() &&
               button->getVirtualRenderer()->getShaderProgram() ==
                   VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureGray);
    }
    AlertBox* lastBox() const { return dynamic_cast<AlertBox*>(running()->getChildren()->lastObject()); }

    ViewStage stage;
    TranscripModeChoseView* chooser = nullptr;
};

TEST_F(ClimbingTowerPanelTest, TheFloorsAroundTheClimbAndTheButtonsFollowIt)
{
    struct Case {
        int current;
        int highest;
        int shown[3];  // 0: a blank floor
        int fullSize;  // the item of the floor to fight, -1 for none
        bool challenge;
        bool mopUp;
    };
    // With 51 passed and 53 the highest, the items show 51, 52 and 53: floor 52 is next, so item 1
    // stands full size, and the mop-up has floors up to 53 to cover. From 52 on, the items stay at
    // 53, 54 and a blank, so the next floor moves to item 0. At 54 nothing is left to fight, and
    // -1 matches no item, so all three are small.
    const Case cases[] = {
        {0, 0, {0, 1, 2}, 1, true, false},
        {51, 53, {51, 52, 53}, 1, true, true},
        {52, 54, {53, 54, 0}, 0, true, true},
        {54, 54, {53, 54, 0}, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        setClimb(c.current, c.highest, 1);
        ClimbingTowerPanel* panel = open();
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < ClimbingTowerPanel::kItems; ++i) {
            ClimbingTowerPanelItem* floor = panel->item(i);
            EXPECT_EQ(floor->section(), c.shown[i]) << i;
            EXPECT_FLOAT_EQ(floor->getScale(), i == c.fullSize ? 1.0f : ClimbingTowerPanelItem::kSmallScale) << i;
            // A blank floor's 0 would also pass the comparison with the climb, so it is ruled out
            // first.
            EXPECT_EQ(floor->completeMark()->isVisible(), c.shown[i] != 0 && c.shown[i] <= c.current) << i;
        }
        EXPECT_EQ(isGray(panel->challengeButton()), !c.challenge);
        EXPECT_EQ(isGray(panel->mopUpButton()), !c.mopUp);
    }
}

TEST_F(ClimbingTowerPanelTest, AResetLowersTheCountsAtOnceAndTheMopUpAsksForItsGold)
{
    // Floors 6 to 20 are still to climb, 15 in all, so the 7500 gold asked below averages 500 a
    // floor.
    setClimb(5, 20, 1);
    ClimbingTowerPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    stage.expectGolden("goldens/pve/climbing_tower_panel.png");

    stage.tap(panel->mopUpButton());
    AlertBox* box = lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(lastTipText(running()), "Mop up for 7500 gold, up to floor 20?");
    stage.step(10);
    stage.tap(box->cancelButton());
    // The cancelled box needs time to leave, or lastBox() could find it again in place of the
    // reset's box.
    stage.stepSeconds(0.5f);

    stage.tap(panel->resetButton());
    box = lastBox();
    ASSERT_NE(box, nullptr);
    stage.step(10);
    stage.tap(box->confirmButton());
    // No frame is stepped between the confirm and these checks, so the record, the label, the
    // button and the chooser's card must all change within the tap. With the climb back at 0,
    // floor 1 returns to the middle item, as in the first case of the table above.
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().towermodecurpasssection(), 0);
    EXPECT_STREQ(dynamic_cast<ui::Label*>(ViewStage::widget(panel, "count2_txt"))->getStringValue(), "0");
    EXPECT_TRUE(isGray(panel->resetButton()));
    EXPECT_EQ(panel->item(1)->section(), 1);
    EXPECT_EQ(chooser->card(kClimbingTowerMode)->countStr(), "0 resets left");
}

TEST_F(ClimbingTowerPanelTest, AFloorsTipsShowItsGuardsAndPrizesAndABlankFloorHasNone)
{
    setClimb(0, 0, 1);
    ClimbingTowerPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    // The panel is itself a child of the scene, so an unchanged count is what shows that the tap
    // added nothing.
    const unsigned shownBefore = running()->getChildren()->count();
    stage.tap(ViewStage::centreOf(panel->item(0)));
    EXPECT_EQ(running()->getChildren()->count(), shownBefore) << "floor 0 has no tips";

    stage.tap(ViewStage::centreOf(panel->item(2)));
    auto* tips = dynamic_cast<ClimbingTowerPanelItemTips*>(running()->getChildren()->lastObject());
    ASSERT_NE(tips, nullptr);
    const auto text = [&](const char* name) {
        return std::string(dynamic_cast<ui::Label*>(ViewStage::widget(tips, name))->getStringValue());
    };
    EXPECT_EQ(text("section_txt"), "Section 2");
    EXPECT_EQ(text("gold_txt"), "240");
    EXPECT_EQ(text("drop_goods_txt"), "Drill manual");
    // The tower's guard leads three generals: three grids shown, two hidden.
    for (int i = 0; i < ClimbingTowerPanelItemTips::kGrids; ++i) {
        EXPECT_EQ(ViewStage::widget(tips, ("grid" + std::to_string(i)).c_str())->isVisible(), i < 3) << i;
    }
    stage.tap(VLPoint(5, 5));
    EXPECT_EQ(tips->getParent(), nullptr) << "a tap outside closes the tips";
}

}  // namespace
}  // namespace vela::test
