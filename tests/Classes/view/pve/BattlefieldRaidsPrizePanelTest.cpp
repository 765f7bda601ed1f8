// The sweep prize panel's end: its completion text and the repeat button, greyed only when no battle of the
// section and no reset of the day is left.
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "pb/pve.pb.h"
#include "view/pve/BattlefieldRaidsPrizePanel.h"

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

}  // namespace
}  // namespace vela::test
