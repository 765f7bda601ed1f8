// The gem synthesis: opened from the bag's gem tips, four gems made one by the local game server.
#include "view/workshop/GemSyntheticPanel.h"

#include "../bag/BagStage.h"
#include "../bag/GoodsServerSession.h"
#include "LayoutCheck.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "model/data/GoodsData.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"
#include "view/workshop/GemBagCell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

constexpr int kAttackGem = 300101;
constexpr int kAttackGem2 = 300102;
constexpr int kDefenceGem = 300201;
constexpr int kMostOfOne = 999999;

class GemSyntheticPanelTest : public ::testing::Test {
protected:
    // The panel as the synthesise button of a gem's tips in the bag opens it.
    GemSyntheticPanel* openFromBag(unsigned gemCell)
    {
        BagPanel2* bag = openBag(stage);
        if (!bag) {
            return nullptr;
        }
        tapBagTab(stage, bag, 2);
        ui::Widget* synthesise = bagTipsButton(stage, bag, gemCell, "button_right");
        if (!synthesise) {
            return nullptr;
        }
        stage.tap(synthesise);
        stage.step(kSettleFrames);
        return topView<GemSyntheticPanel>();
    }

    void tapCell(GemBagCell* cell)
    {
        stage.tap(ViewStage::widget(cell, "bg"));
        stage.step();
    }

    void tapButton(GemSyntheticPanel* panel, const char* name)
    {
        stage.tap(ViewStage::widget(panel, name));
        stage.step();
    }

    ViewStage stage;
    LocalGameServer server{{"--debug-requests"}};
};

TEST_F(GemSyntheticPanelTest, FourGemsBecomeOneOfTheNextLevelAndADoubleTapSendsOnce)
{
    ASSERT_TRUE(logInWithGoods(server, "gems-four", {{kAttackGem, 5}, {kDefenceGem, 1}}));
    GemSyntheticPanel* panel = openFromBag(1);  // the bag shows the defence gem first
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentTab(), 1);
    ASSERT_EQ(panel->listCells().size(), 1u);
    GemBagCell* gems = panel->listCellOf(kAttackGem);
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->countShown(), "5");

    tapCell(gems);
    EXPECT_TRUE(gems->isFocused());
    EXPECT_EQ(gems->countShown(), "1");
    EXPECT_EQ(panel->resultSlot()->templateId(), kAttackGem2);
    for (GemBagCell* slot : panel->materialSlots()) {
        EXPECT_EQ(slot->templateId(), kAttackGem);
    }
    stage.expectGolden("goldens/workshop/gem_synthesis_four.png");
    EXPECT_EQ(layoutFaults(stage, panel, "GemSyntheticPanel"), std::vector<std::string>{}) << "the slots filled";

    int composeReplies = 0;
    const std::string replyName = messageNotice(pb::COMPOSE_GEM);
    Watcher replies(replyName.c_str(), [&](VLObject*) { ++composeReplies; });
    tapButton(panel, "button_synthetic");
    tapButton(panel, "button_synthetic");
    EXPECT_TRUE(panel->isBusy());
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return !panel->isBusy(); })) << "the success ends";
    EXPECT_EQ(composeReplies, 1) << "one request for two taps";
    const std::vector<GemBagCell*> cells = panel->listCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->templateId(), kAttackGem2) << "the higher quality first";
    EXPECT_EQ(cells[1]->countShown(), "1");
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kAttackGem, true), 1);
    EXPECT_EQ(panel->resultSlot()->templateId(), 0) << "one gem left: nothing to make";
    NetConnection::getInstance()->close();
}

// The bag's defence gem opens its own tab. On the attack tab, a gem picked after another gives the first its
// count back; one of the highest level makes nothing: the slots stay empty and the actions greyed.
TEST_F(GemSyntheticPanelTest, TheBagsGemOpensItsTabAndAGemWithoutANextLevelMakesNothing)
{
    ASSERT_TRUE(logInWithGoods(server, "gems-tabs", {{kAttackGem, 5}, {kAttackGem2, 4}, {kDefenceGem, 1}}));
    GemSyntheticPanel* panel = openFromBag(1);  // the second-level attack gem first, then the defence gem
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->currentTab(), 2);
    EXPECT_TRUE(static_cast<ui::Button*>(ViewStage::widget(panel, "button_defence"))->isFocused());
    EXPECT_FALSE(static_cast<ui::Button*>(ViewStage::widget(panel, "button_attack"))->isFocused());
    ASSERT_EQ(panel->listCells().size(), 1u);
    EXPECT_EQ(panel->listCells()[0]->templateId(), kDefenceGem);

    tapButton(panel, "button_attack");
    ASSERT_EQ(panel->currentTab(), 1);
    GemBagCell* first = panel->listCellOf(kAttackGem);
    GemBagCell* second = panel->listCellOf(kAttackGem2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    tapCell(first);
    ASSERT_EQ(first->countShown(), "1");
    tapCell(second);
    EXPECT_EQ(first->countShown(), "5");
    EXPECT_FALSE(first->isFocused());
    EXPECT_EQ(second->countShown(), "4");
    EXPECT_FALSE(second->isFocused());
    EXPECT_EQ(panel->resultSlot()->templateId(), 0);
    for (GemBagCell* slot : panel->materialSlots()) {
        EXPECT_EQ(slot->templateId(), 0);
    }
    EXPECT_FALSE(ViewStage::widget(panel, "button_synthetic")->isTouchEnabled());
    EXPECT_FALSE(ViewStage::widget(panel, "button_clear")->isTouchEnabled());
    NetConnection::getInstance()->close();
}

TEST_F(GemSyntheticPanelTest, ARefusedSynthesisUnlocksThePanel)
{
    // A bag holding the most of the next level cannot take one more: the server refuses.
    ASSERT_TRUE(logInWithGoods(server, "gems-full", {{kAttackGem, 4}, {kAttackGem2, kMostOfOne}}));
    GemSyntheticPanel* panel = openFromBag(1);
    ASSERT_NE(panel, nullptr);
    tapCell(panel->listCellOf(kAttackGem));
    int refusals = 0;
    const std::string replyName = messageNotice(pb::COMPOSE_GEM);
    Watcher replies(replyName.c_str(), [&](VLObject*) { ++refusals; });
    // Each refusal unlocks the panel: the next tap asks again.
    for (int tap = 1; tap <= 2; ++tap) {
        tapButton(panel, "button_synthetic");
        ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refusals == tap; })) << tap;
        EXPECT_FALSE(panel->isBusy()) << tap;
    }
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kAttackGem, true), 4);
    NetConnection::getInstance()->close();
}

TEST_F(GemSyntheticPanelTest, ALostConnectionUnlocksThePanel)
{
    ASSERT_TRUE(logInWithGoods(server, "gems-lost", {{kAttackGem, 4}}));
    GemSyntheticPanel* panel = openFromBag(0);
    ASSERT_NE(panel, nullptr);
    tapCell(panel->listCellOf(kAttackGem));
    // No frame between the tap and the loss: the server's answer, delivered by a frame, cannot come first.
    stage.tap(ViewStage::widget(panel, "button_synthetic"));
    ASSERT_TRUE(panel->isBusy());
    NetNotices::kServerDisconnected.post();
    EXPECT_FALSE(panel->isBusy());
    NetConnection::getInstance()->close();
}

// The connection lost while the four icons of an answered success fly: no tap sends again before the success ends.
TEST_F(GemSyntheticPanelTest, ALostConnectionDuringASuccessKeepsThePanelBusyToItsEnd)
{
    ASSERT_TRUE(logInWithGoods(server, "gems-lost-late", {{kAttackGem, 8}}));
    GemSyntheticPanel* panel = openFromBag(0);
    ASSERT_NE(panel, nullptr);
    tapCell(panel->listCellOf(kAttackGem));
    int composeReplies = 0;
    const std::string replyName = messageNotice(pb::COMPOSE_GEM);
    Watcher replies(replyName.c_str(), [&](VLObject*) { ++composeReplies; });
    tapButton(panel, "button_synthetic");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return composeReplies == 1; }));
    stage.step();
    NetNotices::kServerDisconnected.post();
    EXPECT_TRUE(panel->isBusy());
    tapButton(panel, "button_synthetic");
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return !panel->isBusy(); })) << "the success ends";
    stage.step(kSettleFrames);
    EXPECT_EQ(composeReplies, 1) << "the tap during the success sent nothing";
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kAttackGem, true), 4);
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
