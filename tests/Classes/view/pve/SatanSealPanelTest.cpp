// The live seal's panel opened by its card of the instance-mode chooser, against the local game server: the
// difficulty of the character's level, the arrows, an entry bought for the server's price and the VIP prompt
// once the day's purchases are used.
#include "view/pve/SatanSealPanel.h"

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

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
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/pve/TranscripModeChoseView.h"
#include "view/settlement/PrizeItemCell.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

class SatanSealPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GoodsData::getInstance()->parseJsonData("dbc/");
        PVEData::getInstance()->parseJsonData("dbc/");
    }
    void TearDown() override { NetConnection::getInstance()->close(); }
    static VLScene* running() { return VLDirector::sharedDirector()->getRunningScene(); }
    template <typename View>
    static View* shownOn(VLNode* parent)
    {
        VLArray* children = parent->getChildren();
        for (unsigned int at = children ? children->count() : 0; at-- > 0;) {
            if (auto* found = dynamic_cast<View*>(children->objectAtIndex(at))) {
                return found;
            }
        }
        return nullptr;
    }
    // The seal's card tapped on the chooser the hall's instance-mode button opens.
    SatanSealPanel* openByCard()
    {
        VLScene* scene = TranscripModeChoseView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        stage.stepSeconds(0.6f);
        auto* chooser = dynamic_cast<TranscripModeChoseView*>(scene->getChildren()->objectAtIndex(0));
        stage.tap(ViewStage::centreOf(chooser->card(kLiveSealMode)));
        stage.stepSeconds(0.3f);  // slid down
        return shownOn<SatanSealPanel>(running());
    }
    static std::string shown(SatanSealPanel* panel, const char* name)
    {
        return static_cast<ui::Label*>(ViewStage::widget(panel, name))->getStringValue();
    }

    ViewStage stage;
    LocalGameServer server{{"--new-character-level", "25"}};
};

TEST_F(SatanSealPanelTest, TheLevelsDifficultyShowsAndAnEntryIsBoughtOnceADayAtVipZero)
{
    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    ASSERT_TRUE(port != 0 && logInNewPlayer(port, "seal-buyer", "Sealer"));
    pb::msg_playerInfo info;
    ASSERT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, info));
    PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
    CPlayerProxy::getInstance()->init();
    PVEProxy::getInstance()->init();
    ASSERT_TRUE(pumpUntil([] { return CPlayerProxy::getInstance()->getVipConfig(0) != nullptr; }));

    SatanSealPanel* panel = openByCard();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->difficulty(), 2) << "level 25";
    EXPECT_EQ(shown(panel, "Label_remain_count"), "2 left today");
    EXPECT_TRUE(panel->enterButton()->isVisible());
    stage.expectGolden("goldens/pve/satan_seal_panel.png");

    // The arrows stop at the ends; the hardest difficulty needs level 40.
    stage.tap(ViewStage::widget(panel, "next_btn"));
    EXPECT_EQ(panel->difficulty(), 3);
    EXPECT_FALSE(panel->enterButton()->isVisible());
    EXPECT_EQ(shown(panel, "enter_level_txt"), "Opens at level 40");
    stage.tap(ViewStage::widget(panel, "next_btn"));
    EXPECT_EQ(panel->difficulty(), 3);
    for (int tap = 0; tap < 3; ++tap) {
        stage.tap(ViewStage::widget(panel, "pre_btn"));
    }
    EXPECT_EQ(panel->difficulty(), 1);

    // The first purchase of the day costs 20 money, charged by the server.
    stage.tap(ViewStage::widget(panel, "Button_add_count"));
    stage.step();
    auto* box = shownOn<AlertBox>(running());
    ASSERT_NE(box, nullptr);
    // The box is freed once answered: the next one is told from it by its text, as its address may be reused.
    const std::string priceText = ViewStage::labelText(box, "TextArea");
    stage.stepSeconds(0.5f);
    stage.tap(box->confirmButton());
    ASSERT_TRUE(stage.stepUntil([panel] { return shown(panel, "Label_remain_count") == "3 left today"; }));
    ASSERT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, info));
    EXPECT_EQ(info.char_().dailybuylivemodetimes(), 1);
    EXPECT_EQ(info.char_().dailylivemodetimes(), 3);
    // VIP 0 buys one a day: the next tap offers the VIP view instead.
    stage.stepSeconds(1.0f);
    stage.tap(ViewStage::widget(panel, "Button_add_count"));
    stage.step();
    auto* prompt = shownOn<AlertBox>(running());
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(ViewStage::labelText(prompt, "TextArea"), priceText) << "the VIP offer, not the price";

    // The difficulty's section of the seal's chapter is shipped: entering opens the line-up.
    stage.stepSeconds(0.5f);
    stage.tap(prompt->cancelButton());
    stage.stepSeconds(0.5f);
    stage.tap(panel->enterButton());
    stage.step();
    EXPECT_NE(shownOn<BattleFormationPanel>(running()), nullptr);
}

TEST(SatanSealPanelRulesTest, LevelsPickTheirDifficultyAndDifficultiesTheirAwards)
{
    const struct {
        int level;
        int difficulty;
    } levels[] = {{1, 1}, {24, 1}, {25, 2}, {39, 2}, {40, 3}, {60, 3}, {61, 0}};
    for (const auto& c : levels) {
        EXPECT_EQ(SatanSealPanel::difficultyOfLevel(c.level), c.difficulty) << c.level;
    }
    EXPECT_EQ(SatanSealPanel::levelNeeded(0), 0);
    EXPECT_EQ(SatanSealPanel::levelNeeded(3), 40);
    EXPECT_EQ(SatanSealPanel::awardOf(2, 1), 413104);
    EXPECT_EQ(SatanSealPanel::awardOf(0, 0), 0);
}

}  // namespace
}  // namespace vela::test
