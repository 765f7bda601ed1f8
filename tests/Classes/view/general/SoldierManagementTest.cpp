// The soldier management: its cards from the shipped soldier table, their attribute lines and locks,
// and the war soldier chosen by taps and kept (or refused) by the local game server.
#include "../../model/proxy/GameServerSession.h"
#include "GeneralStage.h"
#include "LocalGameServer.h"
#include "PostRecorder.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseAutoExtendScrollView.h"
#include "battle/view/SoldierAnimGroup.h"
#include "label_nodes/VLLabelTTF.h"
#include "model/data/SoldierData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/SoldierProxy.h"
#include "pb/battle.pb.h"
#include "pb/soldier.pb.h"
#include "tips/CommonAlert.h"
#include "view/general/AttributeSoldierMgrItem.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"

#include <cstdlib>

namespace vela::test {
namespace {

class SoldierManagementTest : public GeneralStage {
protected:
    SoldierManagementTest() { SoldierData::getInstance()->parseJsonData("dbc/"); }

    static std::string lineText(AttributeSoldierCardItem* card, const char* line)
    {
        return dynamic_cast<ui::Label*>(
                   ViewStage::widget(ViewStage::widget(ViewStage::widget(card, "bg"), line), "text"))
            ->getStringValue();
    }
    static ui::Widget* line(AttributeSoldierCardItem* card, const char* name)
    {
        return ViewStage::widget(ViewStage::widget(card, "bg"), name);
    }
    // The cover's text: the card layout's own "bg_0", not the attribute line of that name.
    static std::string lockText(AttributeSoldierCardItem* card)
    {
        auto* root = dynamic_cast<ui::Widget*>(card->getChildren()->objectAtIndex(0));
        return dynamic_cast<ui::Label*>(ViewStage::widget(root->getChildByName("bg_0"), "text_1"))->getStringValue();
    }
    static std::vector<int> listed(AttributeSoldierMgrItem* item)
    {
        std::vector<int> ids;
        for (const pb::SoldierTemplateDef* kind : item->getSoldierTemplates()) {
            ids.push_back(kind->templateid());
        }
        return ids;
    }
};

// A figure in hundredths reads with one decimal only when it has a fraction; the first line takes
// the first figure, the second the last, and a single line stands half way between the two.
TEST_F(SoldierManagementTest, AttributeLinesReadTheFiguresAndPlaceThemselves)
{
    struct Case {
        std::vector<int> values;  // of kinds 1, 2, 3...
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {{150}, "Attack +1.5", ""},
        {{200}, "Attack +2", ""},
        {{-150}, "Attack -1.5", ""},
        {{-200}, "Attack -2", ""},
        {{100, 0, 300, 400}, "Attack +1", "Speed +4"},
        {{0, 0, 0, 0, 0, 0, 0, 250}, "Hit +2.5", ""},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        AttributeSoldierCardItem* card = AttributeSoldierCardItem::create();
        ASSERT_NE(card, nullptr);
        const float y1 = line(card, "bg_0")->getPosition().y;
        const float y2 = line(card, "bg_1")->getPosition().y;
        for (size_t kind = 0; kind < c.values.size(); ++kind) {
            card->setAttack(c.values[kind], static_cast<int>(kind) + 1);
        }
        card->setAttack(0, 1);
        SCOPED_TRACE(c.first);
        EXPECT_EQ(lineText(card, "bg_0"), c.first);
        EXPECT_EQ(lineText(card, "bg_1"), c.second);
        const int lines = (*c.first ? 1 : 0) + (*c.second ? 1 : 0);
        EXPECT_EQ(line(card, "bg_0")->isVisible(), lines >= 1);
        EXPECT_EQ(line(card, "bg_1")->isVisible(), lines == 2);
        if (lines == 1) {
            EXPECT_FLOAT_EQ(line(card, "bg_0")->getPosition().y, y1 + (y2 - y1) * 0.5f);
        } else if (lines == 2) {
            EXPECT_FLOAT_EQ(line(card, "bg_0")->getPosition().y, y1);
        }
    }
}

// The usable kinds come first, highest id first, then the locked ones, lowest first, each cover
// naming its need: the level where it is short, else the VIP level.
TEST_F(SoldierManagementTest, UsableKindsLeadAndLockedOnesNameTheirNeed)
{
    struct Case {
        int level;
        int vip;
        std::vector<int> order;
        std::vector<const char*> locks;  // by list index; null: open
    };
    const Case cases[] = {
        {1, 0, {10001, 10002, 10003}, {nullptr, "Needs level 10", "Needs level 20"}},
        {10, 5, {10002, 10001, 10003}, {nullptr, nullptr, "Needs level 20"}},
        {25, 0, {10002, 10001, 10003}, {nullptr, nullptr, "Needs VIP 2"}},
        {25, 2, {10003, 10002, 10001}, {nullptr, nullptr, nullptr}},
    };
    for (const Case& c : cases) {
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_level(c.level);
        character->set_viplevel(c.vip);
        AttributeSoldierMgrItem* item = AttributeSoldierMgrItem::create();
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(listed(item), c.order);
        ASSERT_EQ(item->list()->getNodeTotalCount(), 3);
        for (int index = 0; index < 3; ++index) {
            AttributeSoldierCardItem* card = item->cardAt(index);
            EXPECT_EQ(card->isLockShown(), c.locks[index] != nullptr) << index;
            EXPECT_EQ(card->getEnableState(), c.locks[index] == nullptr) << index;
            if (c.locks[index]) {
                EXPECT_EQ(lockText(card), c.locks[index]);
            }
        }
    }
}

class SoldierManagementServerTest : public SoldierManagementTest {
protected:
    // A new level-10 player logged in, its generals, soldiers and formations asked for as at start-up.
    bool logIn(const std::string& account)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        if (port == 0 || !logInNewPlayer(port, account, "Sabre")) {
            return false;
        }
        LoginManager::getInstance();
        GeneralProxy2::getInstance();
        CharacterProxy::getInstance();
        SoldierProxy::getInstance();
        SoldierData::getInstance()->clearPlayerState();
        // The server's figure for a new character; its player info would start the rookie guide here.
        PlayerInfoData::getInstance()->mutableCharDef()->set_level(kLevel);
        return ask(pb::CHARACTER_GENERALS, nullptr, pb::CHARACTER_GENERALS) &&
               ask(pb::CHARACTER_SOLDIERS, nullptr, pb::CHARACTER_SOLDIERS) &&
               ask(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, pb::GET_BATTLE_FORMATION_CONFIGS);
    }
    // The leader's panel, its soldier tab tapped.
    AttributeSoldierMgrItem* openSoldierTab()
    {
        RoleAttributePanel* panel = openCard(0);
        if (!panel) {
            return nullptr;
        }
        // The cards' figures take their run phases from the C library's generator.
        std::srand(1);
        stage.tap(stage.widget(panel, "younger_button"));
        stage.step(2);
        RoleAttributeOptPanel* options = findInTree<RoleAttributeOptPanel>(panel);
        EXPECT_TRUE(options && options->getCurrentTab() == 4);
        return options ? options->soldierManagement() : nullptr;
    }
    // Taps the war button and waits for the server's answer to the war soldier's change; its alert's text.
    std::string goToWar(AttributeSoldierMgrItem* item)
    {
        bool answered = false;
        Watcher watcher(messageNotice(pb::CHANGE_WAR_SOLDIER), [&](VLObject*) { answered = true; });
        stage.tap(ViewStage::widget(item, "button_war"));
        if (!stage.stepInRealTimeUntil([&] { return answered; })) {
            return "no answer";
        }
        stage.step();
        CommonAlert* alert = findInTree<CommonAlert>(stage.scene());
        return alert ? alert->label()->getString() : "";
    }
    static std::string warSoldierId()
    {
        const pb::CharacterSoldierDef* war = SoldierData::getInstance()->getWarSoldier();
        return war ? war->soldierid() : "";
    }
    static int storedSoldier()
    {
        pb::msg_getBattleFormationConfigsRes stored;
        if (!askFor(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, stored)) {
            return -1;
        }
        for (const pb::BattleFormationConfigDef& config : stored.configs()) {
            if (config.formationid() == 1) {
                return config.warsoldiertemplateid();
            }
        }
        return 0;
    }

    static constexpr int kLevel = 10;
    LocalGameServer server{{"--new-character-level", std::to_string(kLevel)}};
};

// The war button does nothing before a card is touched; a touched usable card becomes the war soldier,
// saved by the server with formation 1's war generals and made the war soldier of the held ones by its
// answer, which shows; a locked card is not taken.
TEST_F(SoldierManagementServerTest, ATouchedCardGoesToWarAndTheServerKeepsIt)
{
    ASSERT_TRUE(logIn("soldier-chooser"));
    const std::vector<std::string> generals = CharacterProxy::getInstance()->getCurrentWarGeneralIds();
    AttributeSoldierMgrItem* item = openSoldierTab();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->getParent()->isVisible()) << "the soldier tab shows the item";
    EXPECT_EQ(listed(item), (std::vector<int>{10002, 10001, 10003}));
    AttributeSoldierCardItem* archer = item->cardAt(0);
    AttributeSoldierCardItem* spearman = item->cardAt(1);
    AttributeSoldierCardItem* cavalry = item->cardAt(2);
    EXPECT_TRUE(spearman->isWarMarkShown()) << "the server's default war soldier";
    EXPECT_EQ(warSoldierId(), "10001") << "the server's soldiers: the spearman and, at level 10, the archer";
    EXPECT_NE(SoldierData::getInstance()->getSoldier("10002"), nullptr);
    EXPECT_TRUE(spearman->soldiers()->isRunAnimPlaying());
    EXPECT_FALSE(archer->isWarMarkShown());
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(item, "introduce_text"))->getStringValue()),
              "Holds the line with a long spear; strong against horsemen.");
    stage.expectGolden("goldens/general/soldier_management.png");

    PostRecorder posts({"SetWarSoldierSucceed", "CHECK_GUIDE_CONDITION_WITH_KEYWORD"});
    stage.tap(ViewStage::widget(item, "button_war"));
    EXPECT_EQ(posts.names(), (std::vector<std::string>{"CHECK_GUIDE_CONDITION_WITH_KEYWORD"}));
    EXPECT_EQ(storedSoldier(), 10001);

    stage.tap(archer);
    EXPECT_EQ(item->getSelectedIndex(), 0);
    EXPECT_TRUE(archer->soldiers()->isRunAnimPlaying());
    EXPECT_FALSE(spearman->soldiers()->isRunAnimPlaying());
    EXPECT_EQ(goToWar(item), "The soldiers march to war");
    EXPECT_TRUE(archer->isWarMarkShown());
    EXPECT_EQ(warSoldierId(), "10002") << "from the server's answer";
    EXPECT_FALSE(spearman->isWarMarkShown());
    EXPECT_EQ(CharacterProxy::getInstance()->getBattleFormationConfig(1)->warsoldiertemplateid(), 10002);
    EXPECT_EQ(storedSoldier(), 10002);
    EXPECT_EQ(CharacterProxy::getInstance()->getCurrentWarGeneralIds(), generals) << "the war generals kept";

    stage.tap(cavalry);
    EXPECT_EQ(item->getSelectedIndex(), 0) << "a locked card is not selected";
    stage.tap(ViewStage::widget(item, "button_war"));
    EXPECT_EQ(storedSoldier(), 10002);
    NetConnection::getInstance()->close();
}

// A client that thinks the cavalry open and held (its figures stale) saves it and asks for it as the war
// soldier; the server refuses a kind the character has not unlocked, which shows, and its stored soldier
// and the held ones' war mark stay.
TEST_F(SoldierManagementServerTest, TheServerRefusesAKindTheCharacterHasNotUnlocked)
{
    ASSERT_TRUE(logIn("soldier-stale"));
    pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
    character->set_level(30);
    character->set_viplevel(3);
    pb::CharacterSoldierDef cavalry = *SoldierData::getInstance()->getSoldier("10001");
    cavalry.set_soldierid("10003");
    cavalry.set_templateid(10003);
    cavalry.set_iswar(false);
    SoldierData::getInstance()->setSoldier(cavalry);
    AttributeSoldierMgrItem* item = openSoldierTab();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(listed(item).front(), 10003);
    stage.tap(item->cardAt(0));
    EXPECT_EQ(goToWar(item), "The soldiers could not go to war");
    EXPECT_EQ(CharacterProxy::getInstance()->getBattleFormationConfig(1)->warsoldiertemplateid(), 10003);
    EXPECT_EQ(storedSoldier(), 10001);
    EXPECT_EQ(warSoldierId(), "10001");
    pb::msg_characterSoldiers held;
    ASSERT_TRUE(askFor(pb::CHARACTER_SOLDIERS, nullptr, held));
    ASSERT_EQ(held.soldiers_size(), 2) << "the spearman and the archer, no cavalry";
    EXPECT_TRUE(held.soldiers(0).iswar());
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
