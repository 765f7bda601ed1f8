// The earn-gold mode against the local server with its clock pinned, opened
// by a tap on the instance modes' chooser's earn-gold card:
// a level-35 character starts at difficulty 3, steps through the harder
// ones it cannot fight yet, buys its VIP allowance's one attempt for 20
// money (the server counts it), is sent to the VIP page after that, starts
// the battle through the formation panel, and at a day change sees the
// server's new day of attempts.
#include "ActivityServerFixture.h"

#include "view/activity/EarnGoldView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "battle/BattleGlobalInfo.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "model/data/PVEData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/PVPProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "tips/AlertBox.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/pve/TranscripModeChoseView.h"

namespace vela::test {
namespace {

class EarnGoldViewTest : public ActivityServerTest {
protected:
    EarnGoldViewTest() : ActivityServerTest({"--new-character-level", "35"}) {}

    EarnGoldView* open()
    {
        PVEData::getInstance()->parseJsonData("dbc/");
        CPlayerProxy::getInstance()->init();
        PVPProxy::getInstance()->init();
        stage.step(10);  // the VIP configurations
        // As a player opens it: the instance modes' chooser, its earn-gold card tapped.
        VLScene* scene = TranscripModeChoseView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        stage.stepSeconds(0.6f);
        auto* chooser = dynamic_cast<TranscripModeChoseView*>(scene->getChildren()->objectAtIndex(0));
        if (!chooser) {
            return nullptr;
        }
        stage.tap(ViewStage::centreOf(chooser->card(kEarnGoldMode)));
        auto* view = top<EarnGoldView>();
        stage.step(10);  // slid in
        return view;
    }

    template <typename View>
    View* top() const
    {
        return dynamic_cast<View*>(VLDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject());
    }

    std::string text(EarnGoldView* view, const char* name) const
    {
        return static_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }

    // The text of the box the tap brought, after which its confirm is tapped.
    std::string confirmBox()
    {
        AlertBox* box = top<AlertBox>();
        if (!box) {
            return "";
        }
        const std::string said = static_cast<ui::Label*>(ViewStage::widget(box, "TextArea"))->getStringValue();
        stage.step(10);
        stage.tap(box->confirmButton());
        return said;
    }
};

TEST_F(EarnGoldViewTest, TheDifficultiesAnAttemptBoughtWithinTheAllowanceAndTheBattleStarted)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "gold-player", "Miner"));
    EarnGoldView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->difficulty(), 3);
    EXPECT_EQ(text(view, "Label_difficult_chose"), "Difficulty of level 30");
    EXPECT_EQ(text(view, "Label_remain_count"), "3 left today");
    EXPECT_EQ(text(view, "need_fighting_txt"), "Fighting power 3000");
    EXPECT_EQ(text(view, "earn_gold_txt"), "1500");
    EXPECT_EQ(text(view, "enter_level_txt"), "");
    stage.expectGolden("goldens/activity/earn_gold.png");

    ui::Widget* start = ViewStage::widget(view, "Button_goto_game");
    const std::pair<int, const char*> kHarder[] = {
        {4, "Opens at level 40"}, {5, "Opens at level 50"}, {5, "Opens at level 50"}};
    for (const auto& [difficulty, need] : kHarder) {
        stage.tap(ViewStage::widget(view, "Button_go_right"));
        EXPECT_EQ(view->difficulty(), difficulty);
        EXPECT_EQ(text(view, "enter_level_txt"), need);
        EXPECT_FALSE(start->isVisible());
    }
    stage.tap(ViewStage::widget(view, "Button_go_left"));
    stage.tap(ViewStage::widget(view, "Button_go_left"));
    EXPECT_TRUE(start->isVisible());

    const int money = PlayerInfoData::getInstance()->getCharDef().money();
    stage.tap(ViewStage::widget(view, "Button_add_count"));
    EXPECT_EQ(confirmBox(), "Buy an attempt for 20 money? 1 more to buy today");
    ASSERT_TRUE(stage.stepUntil([&] { return text(view, "Label_remain_count") == "4 left today"; }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().money(), money - 20);

    bool toVip = false;
    auto vip = ManagerNotices::kShowVipView.observe([&] { toVip = true; });
    stage.step(30);
    stage.tap(ViewStage::widget(view, "Button_add_count"));
    EXPECT_EQ(confirmBox(), "No more battles to buy today: a higher VIP level buys more.");
    EXPECT_TRUE(toVip);

    stage.step(30);
    stage.tap(start);
    EXPECT_NE(top<BattleFormationPanel>(), nullptr);
    EXPECT_EQ(BattleGlobalInfo::getInstance()->getGoldAwardRate(), EarnGoldView::kGoldAwardRate);
    BattleGlobalInfo::getInstance()->clear();
}

TEST_F(EarnGoldViewTest, ADayChangeShowsTheServersNewDayOfAttempts)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "gold-morrow", "Morrow"));
    EarnGoldView* view = open();
    ASSERT_NE(view, nullptr);
    stage.tap(ViewStage::widget(view, "Button_add_count"));
    confirmBox();
    ASSERT_TRUE(stage.stepUntil([&] { return text(view, "Label_remain_count") == "4 left today"; }));
    LoginManager::getInstance();                       // takes the character records, as after a login
    crossMidnight(localNoon(2027, 1, 4) - 12 * 3600);  // the hall's timer posts the day's reset
    const bool shown = stage.stepUntil([&] { return text(view, "Label_remain_count") == "3 left today"; });
    LoginManager::destroyInstance();
    EXPECT_TRUE(shown);
}

TEST(EarnGoldViewDifficultyTest, TheLevelChoosesTheOpeningDifficulty)
{
    const std::pair<int, int> kLevels[] = {{1, 1}, {20, 1}, {21, 2}, {35, 3}, {50, 4}, {60, 5}, {61, 5}};
    for (const auto& [level, difficulty] : kLevels) {
        EXPECT_EQ(EarnGoldView::difficultyFor(level), difficulty) << level;
    }
    EXPECT_EQ(EarnGoldView::attemptPrice(0), 20);
    EXPECT_EQ(EarnGoldView::attemptPrice(2), 40);
}

}  // namespace
}  // namespace vela::test
