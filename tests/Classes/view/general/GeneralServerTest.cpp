// The general views against the local game server: activation, the new general's show and its
// panel, and a star confirmed or refused by the server.
#include "../../model/proxy/GameServerSession.h"
#include "../../tips/AlertShown.h"
#include "../bag/GoodsServerSession.h"
#include "GeneralServerLogin.h"
#include "GeneralStage.h"
#include "LocalGameServer.h"
#include "ServerReplies.h"
#include "TempDir.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/BasePageableCellTableModel.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/RemindBarView.h"
#include "base/ViewNotices.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/AnimationManager.h"
#include "manager/CacheManager.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/PVEData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "pb/fashion.pb.h"
#include "pb/pve.pb.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "scene/Hall/HallScene.h"
#include "sprite_nodes/VLSprite.h"
#include "support/user_default/VLUserDefault.h"
#include "textures/VLTextureCache.h"
#include "tips/ExperienceGoodsUseItem.h"
#include "tips/ExperienceGoodsUseView.h"
#include "tips/ItemTips2.h"
#include "tips/PopupTips2.h"
#include "tips/RoleFashionBag.h"
#include "utils/FileIOUtil.h"
#include "view/bag/BagPanel2.h"
#include "view/common/BaseFullScreenPanel.h"
#include "view/common/PrizePanel.h"
#include "view/general/AttributeDetailedInfoItem.h"
#include "view/general/AttributePiecesResItem.h"
#include "view/general/AttributePiecesResTitleItem.h"
#include "view/general/AttributeUpdateSkillItem.h"
#include "view/general/CountGoodsCell.h"
#include "view/general/GeneralActivatedPanel.h"
#include "view/general/GeneralMapInfoPanel.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleGridItem.h"
#include "view/general/UpgradeStarView.h"
#include "view/guide/RookieGuide.h"
#include "view/pve/PVESectionInfoView.h"

#include <algorithm>
#include <vector>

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
    // The generals list from the toolbar and the card of the template (0: the leader's) tapped: its panel, or
    // null.
    RoleAttributePanel* openStartingGeneral() { return openCard(1001); }
    // The panel's and the list's return buttons tapped: back in the hall.
    void returnToTheHall(RoleAttributePanel* panel)
    {
        stage.tap(stage.widget(panel, BaseFullScreenPanel::kReturnButton));
        stage.step(10);
        if (RoleListPanel* list = findOnScene<RoleListPanel>()) {
            stage.tap(stage.widget(list, BaseFullScreenPanel::kReturnButton));
            stage.step(10);
        }
    }
    // The level the skill tab's first cell shows.
    static std::string cellLevel(RoleAttributePanel* panel)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(ViewStage::widget(panel, "skill_cell_1"), "level"))
            ->getStringValue();
    }
    // The starting general's record as the server stores it.
    static pb::CharacterGeneralDef2 storedStartingGeneral()
    {
        pb::msg_charGenerals stored;
        if (askFor(pb::CHARACTER_GENERALS, nullptr, stored)) {
            for (const pb::CharacterGeneralDef2& general : stored.generals()) {
                if (general.templateid() == 1001) {
                    return general;
                }
            }
        }
        return {};
    }
    // The count of the goods in the bag the server stores.
    static int storedCount(int templateId)
    {
        pb::msg_characterGoodsItems bag;
        int count = 0;
        if (askFor(pb::CHARACTER_GOODS_ITEMS, nullptr, bag)) {
            for (const pb::CharacterGoodsItemDef& item : bag.items()) {
                count += item.templateid() == templateId ? item.count() : 0;
            }
        }
        return count;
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
        RoleAttributePanel* panel = openCard(0);
        if (panel) {
            stage.tap(stage.widget(panel, "skills_up_button"));
            stage.step(2);
        }
        return panel;
    }
    static int storedGold()
    {
        pb::msg_playerInfo info;
        return askFor(pb::GET_PLAYER_INFO, nullptr, info) ? info.char_().gold() : -1;
    }
};

// The skill tab's upgrade is applied from the reply: the first cell's level rises and the next level is
// the top; the server took the gold. While the war skill's next level is held, the skill tab has a red point
// (until it shows) and the war skill's cell its arrow; at the top both are gone.
TEST_F(LeaderSkillServerTest, TheLeadersSkillRisesFromTheReply)
{
    ASSERT_TRUE(logInWithGold("leader-skill", 2000));
    RoleAttributePanel* panel = openCard(0);
    ASSERT_NE(panel, nullptr);
    const RoleAttributeOptPanel* opt = panel->optPanel();
    EXPECT_TRUE(opt->skillsUpRemind().isRemindFlagVisible());
    stage.tap(stage.widget(panel, "skills_up_button"));
    stage.step(2);
    EXPECT_FALSE(opt->skillsUpRemind().isRemindFlagVisible()) << "the tab shown has none";
    ASSERT_NE(opt->skillItem(), nullptr);
    EXPECT_TRUE(opt->skillItem()->skillCellRemind(0).isRemindFlagVisible());
    EXPECT_FALSE(opt->skillItem()->skillCellRemind(1).isRemindFlagVisible()) << "an empty slot";
    EXPECT_EQ(cellLevel(panel), "LV.1");
    stage.tap(stage.widget(panel, "button_upgrade_skill"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([] { return PlayerInfoData::getInstance()->getCharDef().skills(0) == 2; }));
    stage.step(2);
    EXPECT_EQ(cellLevel(panel), "LV.2");
    EXPECT_FALSE(opt->skillItem()->skillCellRemind(0).isRemindFlagVisible());
    stage.tap(stage.widget(panel, "detailed_info_button"));
    stage.step(2);
    EXPECT_FALSE(opt->skillsUpRemind().isRemindFlagVisible());
    stage.tap(stage.widget(panel, "skills_up_button"));
    stage.step(2);
    EXPECT_TRUE(stage.widget(opt->skillItem(), "skill_level")->isVisible()) << "the top level";
    EXPECT_FALSE(stage.widget(opt->skillItem(), "skill_4")->isVisible()) << "no cost";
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
    const std::string reply = messageNotice(pb::UPGRADE_CHARACTER_SKILL);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    stage.tap(stage.widget(panel, "button_upgrade_skill"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().skills(0), 1);
    EXPECT_EQ(cellLevel(panel), "LV.1");
    EXPECT_EQ(storedGold(), 1999);
    NetConnection::getInstance()->close();
}

// A new player's starting general, whose pieces come from a story section, an elite one and the bag, on
// its panel's pieces tab (the stand-in tables and the list's card tapped).
class PiecesSourceServerTest : public GeneralServerTest {
protected:
    std::vector<AttributePiecesResTitleItem*> openPiecesTab(const std::string& account)
    {
        std::vector<AttributePiecesResTitleItem*> rows;
        DataManager::sharedDataManager()->parseAllTemplateData();
        if (!logIn(account, "Piers") || !(panel = openStartingGeneral())) {
            return rows;
        }
        EXPECT_FALSE(stage.widget(panel, "younger_button")->isVisible()) << "the leader's fourth tab";
        stage.tap(stage.widget(panel, "pieces_source_button"));
        stage.step(2);
        AttributePiecesResItem* sources = panel->optPanel()->piecesSources();
        VLArray* items = sources ? sources->list()->getItems() : nullptr;
        for (unsigned int i = 0; items && i < items->count(); ++i) {
            rows.push_back(dynamic_cast<AttributePiecesResTitleItem*>(items->objectAtIndex(i)));
        }
        return rows;
    }
    static std::string text(VLNode* view, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }
    bool alertShown(const char* key) const { return vela::test::alertShown(stage.scene(), key); }

    RoleAttributePanel* panel = nullptr;
};

// A leader of level 10 holding Rally, Guard (learnt at level 10) and Charge (at 15), Rally at war.
class WarSkillServerTest : public GeneralServerTest {
protected:
    WarSkillServerTest() : GeneralServerTest({"--new-character-level", "10", "--new-character-skills", "1,2002,2003"})
    {}
    // The leader's skill tab, from the starting general's panel's first entry.
    RoleAttributePanel* openLeadersSkills()
    {
        RoleAttributePanel* panel = openStartingGeneral();
        if (!panel) {
            return nullptr;
        }
        stage.tap(
            ViewStage::widget(dynamic_cast<VLNode*>(panel->entryList()->getItems()->objectAtIndex(0)), "entry_bg"));
        stage.step(2);
        stage.tap(stage.widget(panel, "skills_up_button"));
        stage.step(2);
        return panel->getSelectGeneralId().empty() ? panel : nullptr;
    }
    static bool marked(RoleAttributePanel* panel, const char* cell)
    {
        return ViewStage::widget(ViewStage::widget(panel, cell), "using")->isVisible();
    }
    static int storedWarSkill()
    {
        pb::msg_playerInfo info;
        return askFor(pb::GET_PLAYER_INFO, nullptr, info) ? info.char_().currentuseskillid() : -1;
    }
};

// A leader of level 3, above its starting general's level 1.
class GeneralLevelServerTest : public GeneralServerTest {
protected:
    GeneralLevelServerTest() : GeneralServerTest({"--new-character-level", "3"}) {}
};

// A leader of level 3 whose starting general, at level 1, takes goods the debug requests give: the growth a
// general's panel offers, reached by taps and paid on the server.
class GeneralGrowthServerTest : public GeneralServerTest {
protected:
    GeneralGrowthServerTest() : GeneralServerTest({"--new-character-level", "3", "--debug-requests"}) {}

    // A new player holding the goods, with its record, generals and bag in the model as the game takes them.
    bool logInHolding(const std::string& account, std::initializer_list<std::pair<int, int>> goods)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        if (port == 0 || !logInNewPlayer(port, account, "Grower") || !giveGoods(goods)) {
            return false;
        }
        DataManager::sharedDataManager()->parseAllTemplateData();
        CharacterProxy::getInstance();
        GoodsProxy::getInstance();
        GeneralProxy2::getInstance();
        return takeRecordAsTheGameDoes(stage) && ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS) &&
               ask(pb::CHARACTER_GOODS_ITEMS, nullptr, pb::CHARACTER_GOODS_ITEMS);
    }
    // The server's gold, pushed to the client.
    bool setGold(int gold)
    {
        pb::msg_debugChangeFortune fortune;
        fortune.set_gold(gold);
        return ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE) &&
               stage.stepUntil([gold] { return PlayerInfoData::getInstance()->getCharDef().gold() == gold; });
    }
    static const pb::CharacterGeneralDef2* startingGeneral()
    {
        return GeneralData2::getInstance()->getCharacterGeneral(1001);
    }
};

// The starting general's skill tab, by taps (the hall's generals list, its card, the tab). Sent while the
// server holds a gold short of Volley's second level, which the client (its figure stale) thinks it has, it
// is refused and nothing changes; with the gold, the skill rises from the reply and the server has taken the
// gold and the scroll.
TEST_F(GeneralGrowthServerTest, AGeneralsSkillRisesFromTheReplyAndARefusalChangesNothing)
{
    ASSERT_TRUE(logInHolding("general-skill", {{503001, 1}}));
    ASSERT_TRUE(setGold(999));
    PlayerInfoData::getInstance()->mutableCharDef()->set_gold(5000);
    RoleAttributePanel* panel = openStartingGeneral();
    ASSERT_NE(panel, nullptr);
    stage.tap(stage.widget(panel, "skills_up_button"));
    stage.step(2);
    EXPECT_EQ(cellLevel(panel), "LV.1");
    // The next level's description and its two costs: Volley's second level takes 1000 gold and a scroll.
    AttributeUpdateSkillItem* skills = panel->optPanel()->skillItem();
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(ViewStage::labelText(skills, "next_skill_txt"), "Next level: The arrows strike harder.");
    const auto count = [&](int index) {
        return dynamic_cast<ui::Label*>(stage.widget(stage.widget(skills->materialSlot(index), "count_bg"), "count"));
    };
    EXPECT_TRUE(skills->materialSlot(0)->isVisible());
    EXPECT_EQ(std::string(count(0)->getStringValue()), "1000");
    EXPECT_TRUE(skills->materialSlot(1)->isVisible());
    EXPECT_EQ(std::string(count(1)->getStringValue()), "1/1");
    EXPECT_EQ(count(1)->getColor().g, 255) << "held: green";
    EXPECT_FALSE(skills->materialSlot(2)->isVisible()) << "no second goods";
    EXPECT_FLOAT_EQ(skills->materialSlot(0)->getPositionX() - skills->materialSlot(1)->getPositionX(), -150)
        << "two costs side by side, a slot apart";
    // A tap on the scroll's cost opens its tips; the gold's opens none.
    stage.tap(stage.widget(skills->materialSlot(0), "skill_bg"));
    stage.step(4);
    EXPECT_EQ(findOnScene<PopupTips2Layer>(), nullptr);
    stage.tap(stage.widget(skills->materialSlot(1), "skill_bg"));
    stage.step(4);
    auto* tips = findOnScene<PopupTips2Layer>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(ViewStage::labelText(tips, "goods_name"), "Skill scroll");
    tips->onHideView();
    stage.step(2);
    bool refused = false;
    const std::string reply = messageNotice(pb::UPGRADE_GENERAL_SKILL2);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    stage.tap(stage.widget(panel, "button_upgrade_skill"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(startingGeneral()->skillid(), 2001);
    EXPECT_EQ(cellLevel(panel), "LV.1");
    EXPECT_EQ(storedStartingGeneral().skillid(), 2001);
    EXPECT_EQ(serverGold(), 999);
    EXPECT_EQ(storedCount(503001), 1);

    ASSERT_TRUE(setGold(1500));
    stage.tap(stage.widget(panel, "button_upgrade_skill"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([] { return startingGeneral()->skillid() == 2004; }));
    stage.step(2);
    EXPECT_EQ(cellLevel(panel), "LV.2");
    ASSERT_NE(skills->getUpgradeEffect(), nullptr) << "the upgrade's effect plays over the tab";
    stage.stepSeconds(2);
    EXPECT_EQ(skills->getUpgradeEffect(), nullptr) << "played once, then gone";
    EXPECT_EQ(storedStartingGeneral().skillid(), 2004);
    EXPECT_EQ(serverGold(), 500);
    EXPECT_EQ(storedCount(503001), 0);
    NetConnection::getInstance()->close();
}

// The starting general's level button (its panel's detail tab, by taps) opens the experience goods; a tap on
// the general's card uses a level's worth of drill manuals, which the server applies: the level and the
// experience left toward the next one come from its reply, the column's entry shows the level, and the
// server stores them and has taken the manual.
TEST_F(GeneralGrowthServerTest, ExperienceGoodsRaiseTheGeneralFromTheReply)
{
    ASSERT_TRUE(logInHolding("general-experience", {{200101, 3}}));
    RoleAttributePanel* panel = openStartingGeneral();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(startingGeneral()->level(), 1);
    stage.tap(stage.widget(panel, "button_upgrade_level"));
    stage.step(2);
    ExperienceGoodsUseView* view = findOnScene<ExperienceGoodsUseView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getGoodsTemplateId(), 200101);
    auto* card = dynamic_cast<ExperienceGoodsUseItem*>(view->getList()->getAllNodes()->objectAtIndex(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getGeneralId(), startingGeneral()->generalid()) << "the general of the panel first";
    bool answered = false;
    const std::string reply = messageNotice(pb::UPGRADE_GENERAL);
    Watcher watcher(reply.c_str(), [&](VLObject*) { answered = true; });
    stage.tap(card);
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return answered; }));
    stage.step(2);
    // Level 2 takes the manual's 100: nothing is left toward level 3.
    EXPECT_EQ(std::make_pair(startingGeneral()->level(), startingGeneral()->curexp()), std::make_pair(2, 0));
    RoleGridItem* entry = columnEntry(panel->generalList(), startingGeneral()->generalid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(ViewStage::labelText(entry, "level_txt"), LanguageManager::translate("ROLE_LEVEL", 2))
        << "the column's entry follows";
    const pb::CharacterGeneralDef2 stored = storedStartingGeneral();
    EXPECT_EQ(std::make_pair(stored.level(), stored.curexp()), std::make_pair(2, 0));
    EXPECT_EQ(storedCount(200101), 2);
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(200101, true), 2);
    NetConnection::getInstance()->close();
}

// The starting set's complete pieces: the card's activate button sends the activation, the server's
// reply plays the show (the armature the login preloaded), and its button, once it has come in, opens the
// new general's panel.
TEST_F(GeneralServerTest, ActivationPlaysTheShowThenOpensTheInfoPanel)
{
    ASSERT_TRUE(logIn("general-activator", "Keeper"));
    ASSERT_TRUE(takeRecordAsTheGameDoes(stage));
    ASSERT_TRUE(stage.stepInRealTimeUntil(
        [] { return CacheManager::getInstance()->getCacheAim(CacheManager::kPreloadedName) != nullptr; }));
    RoleListPanel* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(stage.stepUntil([list] { return list->isFilled(); }));
    RoleListItem* card = roleCardOf(list, 1002);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isActivationShown());
    stage.tap(ViewStage::widget(card, "bg"));
    GeneralActivatedPanel* show = nullptr;
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return (show = findOnScene<GeneralActivatedPanel>()) != nullptr; }));
    EXPECT_EQ(show->getTemplateId(), 1002);
    EXPECT_FALSE(show->isAlreadyOwned());
    ASSERT_NE(show->playedArmature(), nullptr);
    ASSERT_NE(show->card(), nullptr) << "the show holds the general's information card";
    ASSERT_NE(GeneralData2::getInstance()->getCharacterGeneral(1002), nullptr);
    ui::Widget* exit = stage.widget(show, "exit_btn");
    ASSERT_TRUE(stage.stepUntil([exit] { return exit->isEnabled(); }));
    EXPECT_FALSE(ViewStage::widget(show->card(), "button_close")->isEnabled());
    stage.step(20);
    stage.tap(exit);
    stage.step(10);
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getShownTemplateId(), 1002);
    EXPECT_EQ(panel->getSelectGeneralId(), GeneralData2::getInstance()->getCharacterGeneral(1002)->generalid());
    NetConnection::getInstance()->close();
    CacheManager::destroyInstance();
}

// A list opened before the generals' reply: the starting general the server's reply brings goes into the
// first section beside the leader, where the guide's arrow points, not among the templates not owned.
TEST_F(GeneralServerTest, GeneralsThatArriveAfterTheListOpensGoFirst)
{
    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    ASSERT_TRUE(port != 0 && logInNewPlayer(port, "general-late", "Tardy"));
    GeneralProxy2::getInstance();
    RoleListPanel* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(stage.stepUntil([list] { return list->isFilled(); }));
    std::vector<int> cards = cardsOf(list);
    ASSERT_GE(cards.size(), 3u);
    EXPECT_EQ((std::vector<int>{cards[0], cards[1], cards[2]}), (std::vector<int>{-2, 0, -2})) << "the leader alone";
    ASSERT_TRUE(ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS));
    ASSERT_TRUE(stage.stepUntil([list] { return list->isFilled(); }));
    cards = cardsOf(list);
    ASSERT_GE(cards.size(), 4u);
    EXPECT_EQ((std::vector<int>{cards[0], cards[1], cards[2], cards[3]}), (std::vector<int>{-2, 0, 1001, -2}));
    EXPECT_EQ(std::count(cards.begin(), cards.end(), 1001), 1) << "not also among those not owned";
    NetConnection::getInstance()->close();
}

// A general's detail tab, by taps: its profession's title, name, ability and icon by its template's type, and
// its origin (the template's description) under the list's last header; the leader's shows neither.
TEST_F(GeneralServerTest, AGeneralsDetailShowsItsProfessionAndOrigin)
{
    ASSERT_TRUE(logIn("general-origin", "Orrin"));
    RoleAttributePanel* panel = openStartingGeneral();
    ASSERT_NE(panel, nullptr);
    AttributeDetailedInfoItem* detail = panel->optPanel()->detailedInfoItem();
    ASSERT_NE(detail, nullptr);
    const pb::GeneralTemplateDef2* t = GeneralData2::getInstance()->getGeneralTemplate(1001);
    ASSERT_NE(t, nullptr);
    ASSERT_GE(t->type(), 1);
    const std::string type = std::to_string(t->type());
    EXPECT_EQ(ViewStage::labelText(detail, "skill_text_0"), LanguageManager::translate("GENERAL_PROFESSIONAL"));
    EXPECT_EQ(ViewStage::labelText(detail, "skill_text_1"), LanguageManager::translate("GENERAL_PROFESSIONAL_" + type));
    EXPECT_EQ(ViewStage::labelText(detail, "skill_text_2"), LanguageManager::translate("GENERAL_ABILITY_" + type));
    EXPECT_NE(ViewStage::labelText(detail, "skill_text_1"), "GENERAL_PROFESSIONAL_" + type) << "a shipped text";
    auto* icon = dynamic_cast<ui::ImageView*>(stage.widget(detail, "bg"));
    ASSERT_NE(icon, nullptr);
    auto* sprite = dynamic_cast<VLSprite*>(icon->getVirtualRenderer());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(),
              VLTextureCache::sharedTextureCache()->addImage(("ui/common/ico2/general_" + type + "_ico.png").c_str()));
    EXPECT_FALSE(t->description().empty());
    EXPECT_EQ(ViewStage::labelText(detail, "description_txt"), t->description());
    // The leader's detail: its own item, with its fashions and no profession.
    stage.tap(ViewStage::widget(dynamic_cast<VLNode*>(panel->entryList()->getItem(0)), "entry_bg"));
    stage.step(2);
    AttributeDetailedInfoItem* leader = panel->optPanel()->detailedInfoItem();
    ASSERT_NE(leader, nullptr);
    EXPECT_NE(leader, detail);
    EXPECT_EQ(stage.widget(leader, "skill_text_1"), nullptr);
    EXPECT_NE(stage.widget(leader, "icon_bg"), nullptr);
    EXPECT_FALSE(detail->isVisible());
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
    RoleAttributePanel* panel = openStartingGeneral();
    ASSERT_NE(panel, nullptr);
    stage.tap(stage.widget(panel, "button_upgrade_star"));
    stage.step(10);
    UpgradeStarView* view = findOnScene<UpgradeStarView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getStarLevel(), 0);
    stage.tap(stage.widget(view, "button_upgrade_star"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return view->getStarLevel() == 1; }));
    EXPECT_EQ(GeneralData2::getInstance()->getCharacterGeneral(id)->starlevel(), 1);
    ASSERT_NE(view->getStarEffect(), nullptr) << "the raise's effect plays over the view";
    EXPECT_NE(view->getStarEffect()->getParent(), nullptr);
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
    stage.expectGolden("goldens/general/star_gift.png");  // drawn over the star upgrade view
    stage.tap(gift->button());
    stage.stepSeconds(1);  // its prizes drop as it goes
    EXPECT_EQ(gift->getParent(), nullptr);
    EXPECT_EQ(view->getStarEffect(), nullptr) << "played once, then gone";

    // The client believes it holds the next star's goods (the server took the first star's).
    addGoods("believed", 501001, 99);
    view->refreshView();
    bool refused = false;
    const std::string reply = messageNotice(pb::UPGRADE_GENERAL_STAR_LEVEL);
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

// A general holding the goods of every star: the star button glows with its red point and the detail tab's
// red point shows while another tab is open, as the column's entry's does; the stars raised on the server light the
// row, and at five the button is greyed and untouchable, its glow and red points gone.
TEST_F(GeneralGrowthServerTest, TheStarRowLightsAStarEachRaiseAndTheButtonGreysAtFive)
{
    ASSERT_TRUE(logInHolding("general-star-row", {{501001, 260}}));
    RoleAttributePanel* panel = openStartingGeneral();
    ASSERT_NE(panel, nullptr);
    RoleAttributeOptPanel* opt = panel->optPanel();
    AttributeDetailedInfoItem* detail = opt->detailedInfoItem();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->upgradeStarGlow()->isVisible());
    EXPECT_TRUE(detail->upgradeStarRemind().isRemindFlagVisible());
    EXPECT_FALSE(opt->detailedInfoRemind().isRemindFlagVisible()) << "the tab shown has none";
    const std::string general = startingGeneral()->generalid();
    ASSERT_TRUE(stage.stepUntil([&] { return columnEntry(panel->generalList(), general) != nullptr; }))
        << "the column filled";
    EXPECT_TRUE(columnEntry(panel->generalList(), general)->remind().isRemindFlagVisible())
        << "the column's entry says so too";
    stage.step(4);
    stage.expectGolden("goldens/general/role_attribute_star_glow.png");
    stage.tap(stage.widget(panel, "skills_up_button"));
    stage.step(2);
    EXPECT_TRUE(opt->detailedInfoRemind().isRemindFlagVisible());
    EXPECT_FALSE(opt->skillsUpRemind().isRemindFlagVisible());
    stage.tap(stage.widget(panel, "detailed_info_button"));
    stage.step(2);

    stage.tap(stage.widget(panel, "button_upgrade_star"));
    stage.step(10);
    UpgradeStarView* view = findOnScene<UpgradeStarView>();
    ASSERT_NE(view, nullptr);
    for (int star = 1; star <= 5; ++star) {
        stage.tap(stage.widget(view, "button_upgrade_star"));
        ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return view->getStarLevel() == star; }));
        stage.step(2);
        if (PrizePanel* gift = findOnScene<PrizePanel>()) {
            stage.tap(gift->button());
            stage.stepSeconds(1);
        }
    }
    stage.tap(stage.widget(view, "button_close"));
    stage.stepSeconds(4);  // the star's figures float away
    ui::Widget* button = stage.widget(panel, "button_upgrade_star");
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(detail->upgradeStarGlow()->isVisible());
    EXPECT_FALSE(detail->upgradeStarRemind().isRemindFlagVisible());
    EXPECT_FALSE(columnEntry(panel->generalList(), general)->remind().isRemindFlagVisible());
    stage.expectGolden("goldens/general/role_attribute_five_stars.png");  // five lit, the button grey
    stage.tap(button);
    stage.step(10);
    EXPECT_EQ(findOnScene<UpgradeStarView>(), nullptr) << "a greyed button opens nothing";
    NetConnection::getInstance()->close();
}

// The bag's changes come after the answer to a raise: the view's goods cell then counts what the server
// left (the starting 10 and 15 given, less the first star's 10), short of the second star's 20, and the
// button no longer answers.
TEST_F(GeneralGrowthServerTest, AfterARaiseTheGoodsCellCountsWhatIsLeft)
{
    ASSERT_TRUE(logInHolding("general-star-goods", {{501001, 15}}));
    const auto held = [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(501001, false); };
    RoleAttributePanel* panel = openStartingGeneral();
    ASSERT_NE(panel, nullptr);
    stage.tap(stage.widget(panel, "button_upgrade_star"));
    stage.step(10);
    UpgradeStarView* view = findOnScene<UpgradeStarView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(held(), 25);
    stage.tap(stage.widget(view, "button_upgrade_star"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return view->getStarLevel() == 1 && held() == 15; }));
    stage.step(2);
    CountGoodsCell* cell = findInTree<CountGoodsCell>(view);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(dynamic_cast<ui::Label*>(stage.widget(cell, "count_text"))->getStringValue(), std::string("15/20"));
    EXPECT_FALSE(stage.widget(view, "button_upgrade_star")->isTouchEnabled());
    NetConnection::getInstance()->close();
}

// The leader's star, from the panel opened on the leader: the first is paid with the starting goods
// and applied from the reply; a second the client thinks it can pay is refused, and the star and the
// server's record stay.
TEST_F(GeneralServerTest, TheLeadersStarIsAppliedFromTheReplyAndARefusalChangesNothing)
{
    ASSERT_TRUE(logIn("leader-stars", "Lucan"));
    RoleAttributePanel* panel = openCard(0);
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
    const std::string reply = messageNotice(pb::UPGRADE_CHARACTER_STAR_LEVEL);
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
    // The record through the login's handler, then the generals.
    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    ASSERT_TRUE(port != 0 && logInNewPlayer(port, "general-levels", "Levin"));
    ASSERT_TRUE(takeRecordAsTheGameDoes(stage));
    GeneralProxy2::getInstance();
    ASSERT_TRUE(ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS));
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().level(), 3);
    RoleAttributePanel* panel = openCard(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(stage.widget(panel, "button_upgrade_level")->isVisible()) << "the leader takes no goods";
    returnToTheHall(panel);
    ASSERT_EQ(findOnScene<RoleAttributePanel>(), nullptr);

    panel = openStartingGeneral();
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

// A general at the leader's level takes no goods; the server's push of the leader's next level, while the
// detail tab shows, opens the level button.
TEST_F(GeneralServerTest, TheLeadersLevelPushOpensTheLevelButtonOfAGeneralAtItsLevel)
{
    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    ASSERT_TRUE(port != 0 && logInNewPlayer(port, "general-level-push", "Lev"));
    ASSERT_TRUE(takeRecordAsTheGameDoes(stage));
    GeneralProxy2::getInstance();
    ASSERT_TRUE(ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS));
    RoleAttributePanel* panel = openStartingGeneral();
    ASSERT_NE(panel, nullptr);
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    ASSERT_EQ(record.level(), GeneralData2::getInstance()->getCharacterGeneral(1001)->level());
    ui::Widget* button = stage.widget(panel, "button_upgrade_level");
    ASSERT_FALSE(button->isTouchEnabled());

    pb::msg_updateCharLevel up;
    up.set_charid(record.charid());
    up.set_level(record.level() + 1);
    up.set_curexp(0);
    up.set_nextlevelexp(record.nextlevelexp());
    deliverReply(pb::UPDATE_CHAR_LEVEL, up);
    stage.step(2);
    EXPECT_TRUE(button->isTouchEnabled());
    NetConnection::getInstance()->close();
}

// None of the sources can be entered again yet, so they keep the table's order: the first section,
// open to a new player, opens its detail over the panel; the elite one, locked and greyed, says so on a
// tap of its text, opens nothing and still becomes the chapter map's target. Each row shows its chapter
// and section, the elite one its number below 100.
TEST_F(PiecesSourceServerTest, ASectionRowOpensItsDetailAndALockedOneSaysSo)
{
    const std::vector<AttributePiecesResTitleItem*> rows = openPiecesTab("pieces-sections");
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::pair<int, int>> shown;
    for (AttributePiecesResTitleItem* row : rows) {
        ASSERT_NE(row, nullptr);
        shown.emplace_back(row->getChapter(), row->getSection());
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 1}, {1, 101}, {100, 6}}));
    EXPECT_TRUE(rows[0]->isItemEnabled());
    EXPECT_FALSE(rows[1]->isItemEnabled());
    EXPECT_FALSE(ViewStage::widget(rows[1], "bg")->isTouchEnabled());
    EXPECT_TRUE(ViewStage::widget(rows[1], "label_panel")->isTouchEnabled());
    EXPECT_FALSE(ViewStage::widget(rows[2], "text_0")->isVisible());
    EXPECT_EQ(text(rows[1], "text_0"), "Chapter 1");
    EXPECT_EQ(text(rows[1], "text_2"), "Section 1");
    EXPECT_EQ(text(rows[1], "text_4"), LanguageManager::translate("PVE_PIECE_ELITE", "Pass 1-1"));
    EXPECT_EQ(text(rows[2], "title"), LanguageManager::translate("PIECE_TITLE_6"));

    stage.tap(ViewStage::widget(rows[1], "label_panel"));
    stage.step();
    EXPECT_TRUE(alertShown("CAN_NOT_ENTER"));
    EXPECT_EQ(findOnScene<PVESectionInfoView>(), nullptr);
    EXPECT_EQ(std::make_pair(PVEData::getInstance()->targetChapter(), PVEData::getInstance()->targetSection()),
              std::make_pair(1, 101));

    stage.tap(ViewStage::widget(rows[0], "bg"));
    stage.step(5);
    PVESectionInfoView* detail = findOnScene<PVESectionInfoView>();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->currentMap(), nullptr);
    EXPECT_EQ(std::make_pair(detail->currentMap()->chapter(), detail->currentMap()->section()), std::make_pair(1, 1));
    EXPECT_NE(panel->getParent(), nullptr) << "the detail opens over the panel";
    NetConnection::getInstance()->close();
}

// The bag's row opens the bag on its third tab.
TEST_F(PiecesSourceServerTest, TheBagRowOpensTheBagOnItsThirdTab)
{
    const std::vector<AttributePiecesResTitleItem*> rows = openPiecesTab("pieces-bag");
    ASSERT_EQ(rows.size(), 3u);
    stage.tap(ViewStage::widget(rows[2], "bg"));
    stage.step(10);
    BagPanel2* bag = findOnScene<BagPanel2>();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->currentTab(), 3);
    NetConnection::getInstance()->close();
}

// Guard, selected on the leader's skill tab, goes to war by its button: the server's answer moves the mark
// to its cell, and the red points hear of it. Charge, which level 15 opens, says so and its button is shut; sent by a
// client that believes its level 15 (its figure stale), it is refused by the server, and Guard stays at war.
TEST_F(WarSkillServerTest, ALearntSkillGoesToWarFromTheReplyAndAnUnlearntOneIsRefused)
{
    ASSERT_TRUE(logIn("war-skill", "Wyn"));
    CharacterProxy::getInstance();
    ASSERT_TRUE(takeRecordAsTheGameDoes(stage));
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().skills_size(), 3);
    RoleAttributePanel* panel = openLeadersSkills();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(marked(panel, "skill_cell_1"));
    stage.tap(stage.widget(panel, "skill_cell_2"));
    stage.step(2);
    ASSERT_TRUE(stage.widget(panel, "button_use_skill")->isTouchEnabled());
    EXPECT_FALSE(stage.widget(panel, "skill_open_level_txt")->isVisible());
    int usingChanges = 0;
    Watcher changes("ChangeUsingSkill", [&](VLObject*) { ++usingChanges; });
    stage.tap(stage.widget(panel, "button_use_skill"));
    ASSERT_TRUE(stage.stepInRealTimeUntil(
        [] { return PlayerInfoData::getInstance()->getCharDef().currentuseskillid() == 2002; }));
    stage.step(2);
    EXPECT_TRUE(marked(panel, "skill_cell_2"));
    EXPECT_FALSE(marked(panel, "skill_cell_1"));
    EXPECT_GE(usingChanges, 1) << "the new mark is told to the red points";
    EXPECT_EQ(storedWarSkill(), 2002);

    stage.tap(stage.widget(panel, "skill_cell_3"));
    stage.step(2);
    EXPECT_FALSE(stage.widget(panel, "button_use_skill")->isTouchEnabled());
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(stage.widget(panel, "skill_open_level_txt"))->getStringValue()),
              "Opens at level 15");
    PlayerInfoData::getInstance()->mutableCharDef()->set_level(15);
    panel->optPanel()->refresh();
    bool refused = false;
    const std::string reply = messageNotice(pb::SET_CHARACTER_WAR_SKILL);
    Watcher watcher(reply.c_str(), [&](VLObject*) { refused = true; });
    stage.tap(stage.widget(panel, "button_use_skill"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return refused; }));
    stage.step(2);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().currentuseskillid(), 2002);
    EXPECT_TRUE(marked(panel, "skill_cell_2"));
    EXPECT_FALSE(marked(panel, "skill_cell_3"));
    EXPECT_EQ(storedWarSkill(), 2002);
    NetConnection::getInstance()->close();
}

// A new player of the local server given two hats and a coat, none worn, with a guide that waits for a
// tapped fashion cell (read from a guide file of its own, as the game reads the shipped one).
class LeaderFashionServerTest : public GeneralServerTest {
protected:
    static constexpr int kHat = 101001;
    static constexpr int kCoat = 103001;
    static constexpr int kHelm = 101002;

    LeaderFashionServerTest() : GeneralServerTest({"--debug-requests"}) {}
    // The shipped guides back for the cases after this one, in the same process, with none active.
    void TearDown() override
    {
        RookieGuide::destroyInstance();
        RookieGuide* guide = RookieGuide::getInstance();
        EXPECT_TRUE(guide->loadMainLineGuideConfig() && guide->loadIndependentGuideConfig());
        EXPECT_EQ(guide->getIndependentGuides().count("fashion"), 0u);
        EXPECT_EQ(guide->getIndependentGuides().count("pvp"), 1u);
        GeneralServerTest::TearDown();
    }
    static bool loadGuideWaitingForAFashionTap()
    {
        TempDir dir;
        dir.write("res/" + std::string(RookieGuide::kIndependentFile), R"({"modules": [{"module": "fashion",
            "condition": [{"group": [{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": "TOUCH_ITEM_CELL"}]}]}]})");
        auto* files = static_cast<VLFileUtilsLinux*>(VLFileUtils::sharedFileUtils());
        const std::string shipped = files->getResourceRoot();
        const bool scrambled = FileIOUtil::m_bFileIsSecret;
        FileIOUtil::m_bFileIsSecret = false;
        files->setResourceRoot(dir.file("res"));
        files->purgeCachedEntries();
        const bool loaded = RookieGuide::getInstance()->loadIndependentGuideConfig();
        RookieGuide::getInstance()->setPassedIndependentGuideInfo("");  // the login's reply: none passed
        files->setResourceRoot(shipped);
        files->purgeCachedEntries();
        FileIOUtil::m_bFileIsSecret = scrambled;
        return loaded;
    }
    static std::string itemOf(int templateId)
    {
        return GoodsData::getInstance()->getCharacterGoodsByTemplateId(templateId, false).front()->itemid();
    }
    static int usedCells(const FashionBagPages& grid)
    {
        int used = 0;
        for (int i = 0; i < grid.cellCount(); ++i) {
            used += grid.cell(i)->isUsing();
        }
        return used;
    }
};

// The leader's detail page, from the hall's general button, the starting general's card and the leader's
// entry, shows the fashions the server keeps on one page of 12, the greater item id first while none is a
// piece, each hat marked as filling the empty hat slot; the general's page before it had none. A tap on an
// empty cell tells nothing; one on a hat opens its tips and tells the guide, whose guide waiting for it
// starts; the tips' wear goes to the server, and the grid follows its answer (the other hat loses its mark).
TEST_F(LeaderFashionServerTest, TheLeadersDetailPageShowsTheServersFashionsAndATapOnOneTellsTheGuide)
{
    ASSERT_TRUE(loadGuideWaitingForAFashionTap());
    ASSERT_TRUE(logIn("leader-fashion", "Faye"));
    ASSERT_TRUE(giveGoods({{kHat, 1}, {kCoat, 1}, {kHelm, 1}}));
    ASSERT_TRUE(ask(pb::CHARACTER_GOODS_ITEMS, nullptr, pb::CHARACTER_GOODS_ITEMS));
    RoleAttributePanel* panel = openStartingGeneral();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(stage.widget(panel->optPanel()->detailedInfoItem(), "icon_bg"), nullptr) << "a general has no fashions";
    stage.tap(ViewStage::widget(dynamic_cast<VLNode*>(panel->entryList()->getItem(0)), "entry_bg"));
    stage.step(2);
    ASSERT_TRUE(panel->getSelectGeneralId().empty());
    ASSERT_EQ(panel->optPanel()->getCurrentTab(), 1);
    const FashionBagPages& grid = panel->optPanel()->detailedInfoItem()->fashions();
    std::vector<std::string> ids = {itemOf(kHat), itemOf(kCoat), itemOf(kHelm)};
    std::sort(ids.rbegin(), ids.rend());
    EXPECT_EQ(grid.fashionIds(), ids);
    EXPECT_EQ(grid.table()->getPageCount(), 1);
    EXPECT_EQ(usedCells(grid), 3);
    RoleFashionBag* hat = nullptr;
    RoleFashionBag* helm = nullptr;
    for (int i = 0; i < 3; ++i) {
        hat = grid.cell(i)->itemId() == itemOf(kHat) ? grid.cell(i) : hat;
        helm = grid.cell(i)->itemId() == itemOf(kHelm) ? grid.cell(i) : helm;
    }
    ASSERT_TRUE(hat && helm);
    EXPECT_TRUE(hat->isRedDotShown());
    EXPECT_TRUE(helm->isRedDotShown());
    stage.expectGolden("goldens/general/role_attribute_leader_fashions.png");

    std::vector<std::string> told;
    const VLNotificationSubscription guide = ModelNotices::kCheckGuideConditionWithKeyword.observe(
        [&told](const char* keyword) { told.push_back(keyword); });
    stage.tap(grid.cell(5));
    stage.step(2);
    EXPECT_TRUE(told.empty()) << "an empty cell";
    EXPECT_FALSE(RookieGuide::getInstance()->isSpecifiedIndependentGuideActived("fashion"));
    stage.tap(hat);
    stage.step(10);
    auto* tips = findOnScene<PopupTips2Layer>();
    ASSERT_NE(tips, nullptr);
    // The hat's tips show it in the piece's cell.
    auto* hatTips = findInTree<ItemTips2>(tips);
    ASSERT_NE(hatTips, nullptr);
    ASSERT_NE(hatTips->getFashionCell(), nullptr);
    EXPECT_EQ(hatTips->getFashionCell()->itemId(), itemOf(kHat));
    EXPECT_EQ(told, std::vector<std::string>{"TOUCH_ITEM_CELL"});
    EXPECT_TRUE(RookieGuide::getInstance()->isSpecifiedIndependentGuideActived("fashion"));

    bool worn = false;
    const std::string reply = messageNotice(pb::AVATAR_INFO);
    Watcher watcher(reply.c_str(), [&](VLObject*) { worn = true; });
    stage.tap(tips->getPopup()->button("button_right"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([&] { return worn; }));
    stage.step(3);
    EXPECT_EQ(PlayerInfoData::getInstance()->getAvatarInfo().hat(), itemOf(kHat));
    const auto shown = std::find(grid.fashionIds().begin(), grid.fashionIds().end(), itemOf(kHelm));
    ASSERT_NE(shown, grid.fashionIds().end());
    EXPECT_FALSE(grid.cell(static_cast<int>(shown - grid.fashionIds().begin()))->isRedDotShown())
        << "a hat is worn now";

    NetConnection::getInstance()->close();
}

// A hat the server gives after the first bag list, with the fashions' module open: the hall entered reminds of
// the new fashion and the leader's card has its red point. The card opens the leader's detail tab, which takes
// the news once and tells the generals' views; the hall entered again reminds of nothing.
class NewFashionServerTest : public GeneralServerTest {
protected:
    static constexpr int kHat = 101001;

    NewFashionServerTest() : GeneralServerTest({"--debug-requests"})
    {
        VLUserDefault::sharedUserDefault()->setBoolForKey("hasNewFashion", false);  // none from an earlier case
    }
    // The tutorial's unlocking of the module, stored by the server.
    bool openModule(const char* module)
    {
        bool stored = false;
        Watcher watcher(messageNotice(pb::UPDATE_NEWCOMER_GUIDE), [&stored](VLObject*) { stored = true; });
        RookieGuideProxy::getInstance()->sendAcivateModuleReq(module);
        return stage.stepInRealTimeUntil([&stored] { return stored; });
    }
    HallScene* enterHall()
    {
        auto* hall = HallScene::create();
        stage.scene()->addChild(hall);
        stage.stepSeconds(0.6f);  // past the entry's touch block and its first timer
        SocialNotices::kShowHallAsynchronousBlockView.post(false);
        stage.step();
        return hall;
    }
    static bool remindsOfANewFashion(const HallScene* hall)
    {
        RemindBarView* bar = hall->reminderBar();
        return bar->getParent() && bar->currentFlag() == NEW_FASHION_REMINDER;
    }
    RoleListItem* leaderCard()
    {
        list = openList();
        return list && stage.stepUntil([this] { return list->isFilled(); }) ? roleCardOf(list, 0) : nullptr;
    }

    RoleListPanel* list = nullptr;
};

TEST_F(NewFashionServerTest, TheLeadersDetailTabTakesTheNewsOfANewFashion)
{
    ASSERT_TRUE(logIn("new-fashion", "Nell"));
    ASSERT_TRUE(takeRecordAsTheGameDoes(stage));
    ASSERT_TRUE(openModule("FashionPanel"));
    ASSERT_TRUE(giveGoods({{kHat, 1}}));
    ASSERT_TRUE(ask(pb::CHARACTER_GOODS_ITEMS, nullptr, pb::CHARACTER_GOODS_ITEMS));
    HallScene* hall = enterHall();
    EXPECT_TRUE(remindsOfANewFashion(hall));
    RoleListItem* card = leaderCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->remind().isRemindFlagVisible());

    int told = 0;
    const VLNotificationSubscription news =
        ModelNotices::kUpgradeGeneralLevelSucceed.observe([&told](VLString* id) { told += id == nullptr; });
    tapCard(stage, list, card);
    ASSERT_TRUE(stage.stepUntil([this] { return isFilled(findOnScene<RoleAttributePanel>()); }));
    RoleAttributePanel* panel = findOnScene<RoleAttributePanel>();
    ASSERT_TRUE(panel->getSelectGeneralId().empty());
    ASSERT_EQ(panel->optPanel()->getCurrentTab(), 1);
    EXPECT_EQ(told, 1);
    stage.tap(stage.widget(panel, "skills_up_button"));
    stage.step(2);
    stage.tap(stage.widget(panel, "detailed_info_button"));
    stage.step(2);
    EXPECT_EQ(told, 1) << "told at the first opening only";
    returnToTheHall(panel);

    hall->removeFromParent();
    hall = enterHall();
    EXPECT_FALSE(remindsOfANewFashion(hall));
    EXPECT_FALSE(VLUserDefault::sharedUserDefault()->getBoolForKey("hasNewFashion", true)) << "stored as seen";
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
