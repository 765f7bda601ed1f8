// The sweep prize panel's end: its completion text and the repeat button, greyed only when no battle of the
// section and no reset of the day is left; and a run's row as an opener queues it: its cells, centred or in the
// row's sideways list, popping in one by one.
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "pb/pve.pb.h"
#include "view/pve/BattlefieldRaidsPrizeItem.h"
#include "view/pve/BattlefieldRaidsPrizePanel.h"
#include "view/pve/PveSectionItemPrize.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

TEST(BattlefieldRaidsPrizePanelTest, TheRepeatButtonGreysOnlyWithNoBattleAndNoResetLeft)
{
    struct Case {
        int battles;  // fought today, of the elite section's 3
        int resets;   // bought back today
        int vip;
        bool repeatable;
    };
    const Case cases[] = {
        {2, 0, 0, true},    // a battle left
        {3, 1, 0, true},    // no battle, the VIP level's one reset used: the button answers (and shows nothing)
        {3, 3, 10, false},  // no battle and the day's last reset used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.battles) + " battles, " + std::to_string(c.resets) + " resets");
        ViewStage stage;
        PVEData::getInstance()->parseJsonData("dbc/");
        PVEData::getInstance()->clearPlayerState();
        PlayerInfoData::getInstance()->mutableCharDef()->set_viplevel(c.vip);
        pb::PveBattleRecord record;
        record.set_mapid(1101);
        record.set_chapter(1);
        record.set_section(101);
        record.set_todaybattletimes(c.battles);
        record.set_lastbattletime(TimeData::getInstance()->getNowTimeStamp());
        record.set_todayresettimes(c.resets);
        PVEData::getInstance()->setPVEBattleRecord(record);

        CBattlefieldRaidsPrizePanel* panel = CBattlefieldRaidsPrizePanel::create(CBattlefieldRaidsPrizePanel::kPve);
        ASSERT_NE(panel, nullptr);
        panel->setSweep(1, 101, 1);
        panel->addAward(BattlefieldRaidsAwardInfo{10, 20, {}});
        stage.scene()->addChild(panel);
        panel->showAwardBox();
        stage.stepSeconds(CBattlefieldRaidsPrizePanel::kRunSeconds + 0.2f);
        EXPECT_EQ(ViewStage::labelText(panel, "progress_txt"),
                  LanguageManager::translate("BATTLEFIELD_RAIDS_COMPLETED_TXT"));
        ui::Widget* repeat = ViewStage::widget(panel, "continue_battle");
        EXPECT_TRUE(repeat->isEnabled());
        EXPECT_EQ(repeat->isTouchEnabled(), c.repeatable);
    }
}

// A tower sweep of two floors: the first floor's goods (one of no known template) stand centred on its row, the
// second's six go into the row's list; each row's cells pop in one every five frames, and the tower's rows read
// their floors.
TEST(BattlefieldRaidsPrizePanelTest, ARunsCellsPopInOneByOneCentredOrFromSixOnInTheRowsList)
{
    ViewStage stage;
    GoodsData::getInstance()->parseJsonData("dbc/");
    CBattlefieldRaidsPrizePanel* panel = CBattlefieldRaidsPrizePanel::create(CBattlefieldRaidsPrizePanel::kTower);
    ASSERT_NE(panel, nullptr);
    panel->setSweep(0, 0, 2);
    panel->setSections({11, 12});
    panel->addAward(BattlefieldRaidsAwardInfo{220, 30, {{101001, 1}, {999999, 1}, {200101, 3}, {300101, 2}}});
    panel->addAward(BattlefieldRaidsAwardInfo{
        240, 40, {{101001, 1}, {103001, 1}, {105001, 1}, {200101, 2}, {300101, 1}, {300201, 1}}});
    stage.scene()->addChild(panel);
    panel->showAwardBox();

    ASSERT_TRUE(stage.stepUntil([&] { return panel->shownRows() == 1; }));
    CBattlefieldRaidsPrizeItem* first = panel->row(0);
    EXPECT_EQ(ViewStage::labelText(first, "title"), "Floor 11");
    const std::vector<CPveSectionItemPrize*>& cells = first->prizeCells();
    ASSERT_EQ(cells.size(), 3u) << "no cell for a goods of no template";
    EXPECT_FALSE(first->cellList()->isEnabled());
    const float xs[] = {-110, -35, 40};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(cells[i]->getPositionX(), xs[i]) << i;
        EXPECT_EQ(cells[i]->getTag(), CBattlefieldRaidsPrizeItem::kCellTag + i);
    }
    // One cell a five frames, the first on the row's first frame.
    ASSERT_TRUE(stage.stepUntil([&] { return cells[0]->isVisible(); }));
    for (int shown = 2; shown <= 3; ++shown) {
        stage.step(CBattlefieldRaidsPrizeItem::kRevealFrames - 1);
        EXPECT_FALSE(cells[shown - 1]->isVisible()) << shown;
        stage.step(1);
        EXPECT_TRUE(cells[shown - 1]->isVisible()) << shown;
    }

    ASSERT_TRUE(stage.stepUntil([&] { return panel->shownRows() == 2; }));
    CBattlefieldRaidsPrizeItem* second = panel->row(1);
    EXPECT_EQ(ViewStage::labelText(second, "title"), "Floor 12");
    ASSERT_TRUE(second->cellList()->isEnabled());
    EXPECT_EQ(second->cellList()->getItems()->count(), 6u);
    EXPECT_FLOAT_EQ(second->cellList()->getItemsMargin(), 10);
    ASSERT_TRUE(stage.stepUntil([&] { return second->prizeCells()[5]->isVisible(); }));
    stage.stepSeconds(CBattlefieldRaidsPrizePanel::kScrollSeconds + 0.2f);
    EXPECT_FALSE(ViewStage::widget(panel, "continue_battle")->isEnabled()) << "the tower sweeps once";
    EXPECT_FALSE(ViewStage::widget(panel, "raids_num")->isEnabled());
    EXPECT_FLOAT_EQ(ViewStage::widget(panel, "gain_btn")->getPositionX(), CBattlefieldRaidsPrizePanel::kGainAloneX);
    stage.expectGolden("goldens/pve/battlefield_raids_prize_rows.png");
}

}  // namespace
}  // namespace vela::test
