// The general views against the local game server: activation, the new general's show and its
// panel, and a star confirmed or refused by the server.
#include "../../model/proxy/GameServerSession.h"
#include "../bag/GoodsServerSession.h"
#include "GeneralStage.h"
#include "LocalGameServer.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/ViewNotices.h"
#include "cocoa/VLKeepAlive.h"
#include "model/login/LoginManager.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "tips/ExperienceGoodsUseView.h"
#include "view/common/PrizePanel.h"
#include "view/general/GeneralActivatedShow.h"
#include "view/general/GeneralMapInfoPanel.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/UpgradeStarView.h"

namespace vela::test {
namespace {

class GeneralServerTest : public GeneralStage {
protected:
    GeneralServerTest() = default;
    explicit GeneralServerTest(const std::vector<std::string>& options) : server(options) {}

    // A new player logged in, with the generals and the bag the server gave it.
    bool logIn(const std::string& account, const std::string& name)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        if (port == 0 || !logInNewPlayer(port, account, name)) {
            return false;
        }
        LoginManager::getInstance();  // the model's handler of the server's figures
        GoodsProxy::getInstance();
        GeneralProxy2::getInstance();
        return ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS) &&
               ask(pb::CHARACTER_GOODS_ITEMS, nullptr, pb::CHARACTER_GOODS_ITEMS);
    }
    // The card of the template in the list, or null.
    static RoleListItem* cardOf(RoleListPanel* panel, int templateId)
    {
        VLArray* items = panel->list()->getItems();
        for (unsigned int i = 0; i < items->count(); ++i) {
            auto* row = dynamic_cast<RoleListItemGroup*>(items->objectAtIndex(i));
            for (int tag = 1; row && tag <= RoleListItemGroup::kCards; ++tag) {
                RoleListItem* card = row->getItem(tag);
                if (card && card->isVisible() && card->getGeneralTemplateId() == templateId) {
                    return card;
                }
            }
        }
        return nullptr;
    }

    LocalGameServer server;
};

// A leader of level 10, which its skill's next level needs, with the goods that level takes and the gold
// given: its record and bag in the model as the login asks for them, the gold from the server's push.
class LeaderSkillServerTest : public GeneralServerTest {
protected:
    LeaderSkillServerTest() : GeneralServerTest({"--new-character-level", "10", "--debug-requests"}) {}
    bool logInWithGold(const std::string& account, int gold)
    {
        if (!logInWithGoods(server, account, {{503001, 2}})) {
            return false;
        }
        LoginManager::getInstance();
        CharacterProxy::getInstance();
        pb::msg_debugChangeFortune fortune;
        fortune.set_gold(gold);
        return ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE) &&
               stage.stepUntil([gold] { return PlayerInfoData::getInstance()->getCharDef().gold() == gold; });
    }
    RoleAttributePanel* openSkillTab()
    {
        GeneralNotices::kShowGeneralInfoPanel.post(0);
        stage.step(10);
        RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
        if (panel) {
            stage.tap(stage.widget(panel, "skills_up_button"));
            stage.step(2);
        }
        return panel;
    }
    static std::string cellLevel(RoleAttributePanel* panel)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(ViewStage::widget(panel, "skill_cell_1"), "level"))
            ->getStringValue();
    }
    static int storedGold()
    {
        pb::msg_playerInfo info;
        return askFor(pb::GET_PLAYER_INFO, nullptr, info) ? info.char_().gold() : -1;
    }
};

// The skill tab's upgrade is applied from the reply: the first cell's level rises and the next level is
// the top; the server took the gold.
TEST_F(LeaderSkillServerTest, TheLeadersSkillRisesFromTheReply)
{
    ASSERT_TRUE(logInWithGold("leader-skill", 2000));
    RoleAttributePanel* panel = openSkillTab();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(cellLevel(panel), "LV.1");
    stage.tap(stage.widget(panel, "button_upgrade_skill"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([] { return PlayerInfoData::getInstance()->getCharDef().skills(0) == 2; }));
    stage.step(2);
    EXPECT_EQ(cellLevel(panel), "LV.2");
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(stage.widget(panel, "skill_cost_txt"))->getStringValue()),
              "Top level");
    EXPECT_EQ(storedGold(), 0);
    NetConnection::getInstance()->close();
}

// The server holds a gold short of the price, which the client (its figure stale) thinks it has: the
// server refuses, and the skill and the gold stay.
TEST_F(LeaderSkillServerTest, ARefusalLeavesTheSkillAndTheGold)
{
    ASSERT_TRUE(logInWithGold("leader-skill-short", 1999));
    PlayerInfoData::getInstance()->mutableCharDef()->set_gold(5000);
    RoleAttributePanel* panel = openSkillTab();
    ASSERT_NE(panel, nullptr);
    bool refused = false;
    const std::string reply = "NetConnection_" + std::to_string(pb::UPGRADE_CHARACTER_SKILL);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    stage.tap(stage.widget(panel, "button_upgrade_skill"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().skills(0), 1);
    EXPECT_EQ(cellLevel(panel), "LV.1");
    EXPECT_EQ(storedGold(), 1999);
    NetConnection::getInstance()->close();
}

// A leader of level 3, above its starting general's level 1.
class GeneralLevelServerTest : public GeneralServerTest {
protected:
    GeneralLevelServerTest() : GeneralServerTest({"--new-character-level", "3"}) {}
};

// The starting set's complete pieces: the card's activate button sends the activation, the server's
// reply plays the show, and its button opens the new general's panel.
TEST_F(GeneralServerTest, ActivationPlaysTheShowThenOpensTheInfoPanel)
{
    ASSERT_TRUE(logIn("general-activator", "Keeper"));
    RoleListPanel* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(stage.stepUntil([list] { return list->isFilled(); }));
    RoleListItem* card = cardOf(list, 1002);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isActivationShown());
    stage.tap(ViewStage::widget(card, "bg"));
    GeneralActivatedShow* show = nullptr;
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return (show = findOnScene<GeneralActivatedShow>()) != nullptr; }));
    EXPECT_EQ(show->getTemplateId(), 1002);
    ASSERT_NE(show->card(), nullptr) << "the show holds the general's information card";
    EXPECT_FALSE(ViewStage::widget(show->card(), "button_close")->isEnabled());
    ASSERT_NE(GeneralData2::getInstance()->getCharacterGeneral(1002), nullptr);
    stage.step(2);
    stage.tap(stage.widget(show, "exit_btn"));
    stage.step(10);
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getShownTemplateId(), 1002);
    EXPECT_EQ(panel->getSelectGeneralId(), GeneralData2::getInstance()->getCharacterGeneral(1002)->generalid());
    NetConnection::getInstance()->close();
}

// The detail tab's star button opens the star view; its upgrade is applied from the server's reply.
// A second one the client thinks it can pay (its bag figure stale) is refused by the server: the
// star stays.
TEST_F(GeneralServerTest, AStarIsAppliedFromTheReplyAndARefusalChangesNothing)
{
    ASSERT_TRUE(logIn("general-stars", "Stellan"));
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(1001);
    ASSERT_NE(general, nullptr);
    const std::string id = general->generalid();
    GeneralNotices::kShowGeneralInfoPanel.post(1001);
    stage.step(10);
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    stage.tap(stage.widget(panel, "button_upgrade_star"));
    stage.step(10);
    UpgradeStarView* view = findOnScene<UpgradeStarView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getStarLevel(), 0);
    stage.tap(stage.widget(view, "button_upgrade_star"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return view->getStarLevel() == 1; }));
    EXPECT_EQ(GeneralData2::getInstance()->getCharacterGeneral(id)->starlevel(), 1);
    // The star's gift on the prize panel, and in the bag the server pushed.
    PrizePanel* gift = findOnScene<PrizePanel>();
    ASSERT_NE(gift, nullptr);
    const VLKeepAlive keepGift(gift);
    EXPECT_EQ(gift->getKind(), PrizePanel::kGeneralStar);
    EXPECT_EQ(gift->cellRow()->getChildrenCount(), 1u);
    ASSERT_TRUE(stage.stepInRealTimeUntil([] {
        return !GoodsData::getInstance()->getCharacterGoodsByTemplateId(PrizePanel::kStarPrizeGoods, false).empty();
    }));
    stage.step(10);
    stage.tap(gift->button());
    stage.stepSeconds(1);  // its prizes drop as it goes
    EXPECT_EQ(gift->getParent(), nullptr);

    // The client believes it holds the next star's goods (the server took the first star's).
    addGoods("believed", 501001, 99);
    view->refreshView();
    bool refused = false;
    const std::string reply = "NetConnection_" + std::to_string(pb::UPGRADE_GENERAL_STAR_LEVEL);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    stage.tap(stage.widget(view, "button_upgrade_star"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(view->getStarLevel(), 1);
    EXPECT_EQ(GeneralData2::getInstance()->getCharacterGeneral(id)->starlevel(), 1);
    pb::msg_charGenerals stored;
    ASSERT_TRUE(askFor(pb::CHARACTER_GENERALS, nullptr, stored));
    ASSERT_EQ(stored.generals_size(), 1);
    EXPECT_EQ(stored.generals(0).starlevel(), 1);
    NetConnection::getInstance()->close();
}

// The leader's star, from the panel opened on the leader: the first is paid with the starting goods
// and applied from the reply; a second the client thinks it can pay is refused, and the star and the
// server's record stay.
TEST_F(GeneralServerTest, TheLeadersStarIsAppliedFromTheReplyAndARefusalChangesNothing)
{
    ASSERT_TRUE(logIn("leader-stars", "Lucan"));
    GeneralNotices::kShowGeneralInfoPanel.post(0);
    stage.step(10);
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    stage.tap(stage.widget(panel, "button_upgrade_star"));
    stage.step(10);
    UpgradeStarView* view = findOnScene<UpgradeStarView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getStarLevel(), 0);
    stage.tap(stage.widget(view, "button_upgrade_star"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return view->getStarLevel() == 1; }));
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().starlevel(), 1);
    EXPECT_EQ(findOnScene<PrizePanel>(), nullptr) << "the leader's star brings no gift";

    for (pb::CharacterGoodsItemDef* item : GoodsData::getInstance()->getCharacterGoodsByTemplateId(501001, false)) {
        item->set_count(99);
    }
    view->refreshView();
    bool refused = false;
    const std::string reply = "NetConnection_" + std::to_string(pb::UPGRADE_CHARACTER_STAR_LEVEL);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    stage.tap(stage.widget(view, "button_upgrade_star"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(view->getStarLevel(), 1);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().starlevel(), 1);
    pb::msg_playerInfo stored;
    ASSERT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, stored));
    EXPECT_EQ(stored.char_().starlevel(), 1);
    NetConnection::getInstance()->close();
}

// The detail tab's level button opens the experience goods for the general while its level is below the
// leader's; the leader's own panel has none.
TEST_F(GeneralLevelServerTest, TheLevelButtonOpensTheExperienceGoodsForAGeneralBelowTheLeader)
{
    // The record as the model keeps it (the login's handler would activate the level's modules, whose guide
    // reply switches to the interlude), then the generals.
    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    ASSERT_TRUE(port != 0 && logInNewPlayer(port, "general-levels", "Levin"));
    pb::msg_playerInfo info;
    ASSERT_TRUE(askFor(pb::GET_PLAYER_INFO, nullptr, info));
    *PlayerInfoData::getInstance()->mutableCharDef() = info.char_();
    GeneralProxy2::getInstance();
    ASSERT_TRUE(ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS));
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().level(), 3);
    GeneralNotices::kShowGeneralInfoPanel.post(0);
    stage.step(10);
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(stage.widget(panel, "button_upgrade_level")->isVisible()) << "the leader takes no goods";
    ViewNotices::kHideFullScreenPanel.post();
    stage.step(10);

    GeneralNotices::kShowGeneralInfoPanel.post(1001);
    stage.step(10);
    panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    ui::Widget* button = stage.widget(panel, "button_upgrade_level");
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isTouchEnabled()) << "level 1 under the leader's 3";
    stage.tap(button);
    stage.step(2);
    ASSERT_NE(findOnScene<ExperienceGoodsUseView>(), nullptr);
    EXPECT_EQ(ExperienceGoodsUseView::getChosenGeneralId(),
              GeneralData2::getInstance()->getCharacterGeneral(1001)->generalid());
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
