// The corpse mode opened from the instance-mode chooser: the difficulty the level opens, the arrows that wrap,
// the goods cells, the level text in place of the start, the start without a battle left; against the local
// server, battles bought within the VIP level's purchases and a battle started.
#include "view/pve/CorpseModeView.h"

#include "../../model/proxy/GameServerSession.h"
#include "../battlemode/BattleModeFixtures.h"
#include "LocalGameServer.h"
#include "SeamStandIn.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "pb/login.pb.h"
#include "pb/recharge.pb.h"
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "view/formation/FormationBattleStart.h"
#include "view/pve/TranscripModeChoseView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// The corpse battles the view starts, as "chapter-section".
class CorpseStarts : public FormationBattleStart {
public:
    // Records the battle in place of starting it, so a test can check which one was asked for
    // without loading it: chapter 201, section 2 becomes "201-2".
    void startStoryMode(const pb::PveMap& map) override
    {
        lines.push_back(std::to_string(map.chapter()) + "-" + std::to_string(map.section()));
    }
    // In the order of the starts; empty as long as the view has started nothing.
    std::vector<std::string> lines;
};

// Covers what the view shows from the player's record alone, with no server: the tests write level
// and battles left straight into the shared record.
class CorpseModeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PVEData::getInstance()->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
    }
    // Called before the view is created, which picks its difficulty and texts from these two
    // values.
    static void setPlayer(int level, int left)
    {
        pb::CharDef* player = PlayerInfoData::getInstance()->mutableCharDef();
        player->set_level(level);
        player->set_remaincorpsebattletimes(left);
    }
    static VLScene* running() { return VLDirector::sharedDirector()->getRunningScene(); }
    // The view as a player opens it: the chooser's corpse card tapped.
    CorpseModeView* open()
    {
        VLScene* scene = TranscripModeChoseView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        stage.stepSeconds(0.6f);
        chooser = dynamic_cast<TranscripModeChoseView*>(scene->getChildren()->objectAtIndex(0));
        stage.tap(ViewStage::centreOf(chooser->card(kCorpseMode)));
        auto* view = dynamic_cast<CorpseModeView*>(static_cast<VLNode*>(scene->getChildren()->lastObject()));
        stage.stepSeconds(0.3f);
        return view;
    }
    // The name must be that of a label in the view, as the cast's result is used unchecked. The
    // text is returned as a copy, so it stays as read when the label changes later.
    static std::string text(VLNode* view, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }

    ViewStage stage;
    TranscripModeChoseView* chooser = nullptr;
    CorpseStarts starts;
    SeamStandIn<FormationBattleStart> recorded{starts};
};

TEST_F(CorpseModeViewTest, TheLevelPicksTheDifficultyTheArrowsWrapAndEachShowsItsGoods)
{
    setPlayer(35, 2);
    CorpseModeView* view = open();
    ASSERT_NE(view, nullptr);
    // Difficulties count from 0. Level 35 reaches the one of level 30 but not the one of level 40,
    // which gives index 2.
    EXPECT_EQ(view->difficulty(), 2);
    EXPECT_EQ(text(view, "Label_difficult_chose"), "Difficulty of level 30");
    EXPECT_EQ(text(view, "Label_remain_count"), "2 left today");
    EXPECT_EQ(view->levelLimitText(), nullptr);
    stage.expectGolden("goldens/pve/corpse_mode_view.png");

    // The fourth difficulty (level 40) drops four goods, and the level text takes the start's place.
    stage.tap(ViewStage::widget(view, "Button_go_right"));
    EXPECT_EQ(view->goodsList()->getChildren()->count(), 4u);
    EXPECT_FLOAT_EQ(view->goodsList()->getInnerContainerSize().width, 496);
    EXPECT_FALSE(view->gotoButton()->isVisible());
    ASSERT_NE(view->levelLimitText(), nullptr);
    // Going from one locked difficulty to another is the case where a second level text could be
    // laid over the first.
    stage.tap(ViewStage::widget(view, "Button_go_right"));
    EXPECT_EQ(view->difficulty(), 4);
    EXPECT_EQ(ViewStage::widget(view, "Image_right")->getNodes()->count(), 1u) << "one level text at a time";
    stage.tap(ViewStage::widget(view, "Button_go_right"));
    EXPECT_EQ(view->difficulty(), 0) << "right of the fifth is the first";
    // Level 35 opens the first difficulty, so the start is back and the level text has given up
    // its place.
    EXPECT_TRUE(view->gotoButton()->isVisible());
    stage.tap(ViewStage::widget(view, "Button_go_left"));
    EXPECT_EQ(view->difficulty(), 4) << "left of the first is the fifth";
}

TEST_F(CorpseModeViewTest, WithoutABattleLeftTheGreyStartAsksToBuyOneAndALowLevelSeesTheFirstLocked)
{
    setPlayer(12, 0);
    CorpseModeView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->difficulty(), 0);
    // Without a battle left the start still takes touches, because its tap has to explain what is
    // missing; the empty record below shows that it started nothing.
    EXPECT_TRUE(view->gotoButton()->isTouchEnabled());
    stage.tap(view->gotoButton());
    EXPECT_EQ(lastTipText(running()), "No battle left today: buy one first.");
    EXPECT_TRUE(starts.lines.empty());

    // Level 9 reaches no difficulty, so the view falls back to the first and shows it locked. This
    // view is created directly and laid over the one already open, which was built for level 12.
    setPlayer(9, 1);
    CorpseModeView* low = CorpseModeView::create();
    ASSERT_NE(low, nullptr);
    running()->addChild(low);
    EXPECT_EQ(low->difficulty(), 0);
    EXPECT_FALSE(low->gotoButton()->isVisible());
    EXPECT_NE(low->levelLimitText(), nullptr);
}

// Here the player's record comes from a local server's replies and is not set by hand, so prices,
// limits and counts are the server's own. The battle start is still recorded and not run.
class CorpseModeServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PVEData::getInstance()->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
    }
    // The connection is shared between tests, so it is closed here, while the server member still
    // exists.
    void TearDown() override { NetConnection::getInstance()->close(); }
    // Replaces the game's copy of the character with the server's. On a failed request it leaves
    // that copy as it was and returns false, so it can be called repeatedly inside a wait.
    static bool fetchRecord()
    {
        pb::msg_playerInfo info;
        if (!askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
            return false;
        }
        PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
        return true;
    }

    ViewStage stage;
    LocalGameServer server{{"--new-character-level", "25", "--confirm-recharges", "0"}};
    CorpseStarts starts;
    SeamStandIn<FormationBattleStart> recorded{starts};
};

TEST_F(CorpseModeServerTest, AVipOnePlayerBuysTwoBattlesAtTheServersPricesAndStartsTheLevelsDifficulty)
{
    // Port 0 stands for a server that did not start; the assertion then fails before any login is
    // tried.
    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    ASSERT_TRUE(port != 0 && logInNewPlayer(port, "corpse-buyer", "Digger"));
    // A recharge of 300 money makes the player VIP 1, who may buy two battles a day.
    pb::msg_rechargeReq recharge;
    recharge.set_productid("2");
    ASSERT_TRUE(ask(pb::RECHARGE, &recharge, pb::RECHARGE));
    // A reference and not a copy: the waits and checks below read the counts through it as the
    // replies change the record.
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    // The VIP level is read from the server again on each try, until the recharge shows in it.
    ASSERT_TRUE(pumpUntil([&] { return fetchRecord() && player.viplevel() == 1; }));
    ASSERT_EQ(player.remaincorpsebattletimes(), 2);
    CPlayerProxy::getInstance()->init();
    PVEProxy::getInstance()->init();
    // How many battles may be bought depends on the VIP level, so its configuration has to arrive
    // before the first tap on the buy button.
    ASSERT_TRUE(pumpUntil([] { return CPlayerProxy::getInstance()->getVipConfig(1) != nullptr; }));

    stage.stepSeconds(1.0f);
    VLScene* scene = TranscripModeChoseView::scene();
    VLDirector::sharedDirector()->replaceScene(scene);
    stage.stepSeconds(0.6f);
    auto* chooser = dynamic_cast<TranscripModeChoseView*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(chooser, nullptr);
    stage.tap(ViewStage::centreOf(chooser->card(kCorpseMode)));
    auto* view = dynamic_cast<CorpseModeView*>(static_cast<VLNode*>(scene->getChildren()->lastObject()));
    ASSERT_NE(view, nullptr);
    stage.stepSeconds(0.3f);
    EXPECT_EQ(view->difficulty(), 1) << "level 25 reaches the level-20 difficulty";

    struct Purchase {
        const char* asked;
        int left;
    };
    // The number in the text counts the purchase being offered: 2 before the first, 1 before the
    // second. The player starts with 2 battles, so they leave 3 and then 4, while the price rises
    // from 20 to 30.
    const Purchase purchases[] = {{"Buy one battle for 20 money? 2 more today.", 3},
                                  {"Buy one battle for 30 money? 1 more today.", 4}};
    for (const Purchase& purchase : purchases) {
        SCOPED_TRACE(purchase.asked);
        stage.tap(ViewStage::widget(view, "Button_add_count"));
        auto* box = dynamic_cast<AlertBox*>(scene->getChildren()->lastObject());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(lastTipText(scene), purchase.asked);
        stage.step(10);
        stage.tap(box->confirmButton());
        // The count changes when the server's reply arrives, so the wait pumps the network first;
        // the half second after it gives the view and the closing box their frames.
        ASSERT_TRUE(pumpUntil([&] { return player.remaincorpsebattletimes() == purchase.left; }));
        stage.stepSeconds(0.5f);
        EXPECT_EQ(dynamic_cast<ui::Label*>(ViewStage::widget(view, "Label_remain_count"))->getStringValue(),
                  std::to_string(purchase.left) + " left today");
        // The chooser lies under the view, and its card has to follow the same purchase.
        EXPECT_EQ(chooser->card(kCorpseMode)->countStr(), std::to_string(purchase.left) + " left today");
    }
    stage.tap(ViewStage::widget(view, "Button_add_count"));
    EXPECT_EQ(lastTipText(scene), "No more battles to buy today: a higher VIP level buys more.");
    // Fetched anew, so that the totals are compared with what the server holds: 2 battles at the
    // start and 2 bought make 4.
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(player.remaincorpsebattletimes(), 4);
    EXPECT_EQ(player.buycorpsebattletimes(), 2);

    // The refusal is still the scene's top child and would be in the way of the tap on the start.
    dynamic_cast<VLNode*>(scene->getChildren()->lastObject())->removeFromParent();
    stage.tap(view->gotoButton());
    // Difficulty 1 counts from 0 and is section 2 of chapter 201.
    EXPECT_EQ(starts.lines, std::vector<std::string>{"201-2"});
}

}  // namespace
}  // namespace vela::test
