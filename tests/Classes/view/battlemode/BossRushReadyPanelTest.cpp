// The boss rush's ready panel: the soldier cards, the declined attributes and the start.
#include "view/battlemode/BossRushReadyPanel.h"

#include "BattleModeFixtures.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseAutoExtendScrollView.h"
#include "cocoa/VLArray.h"
#include "manager/LanguageManager.h"
#include "model/data/SoldierData.h"
#include "model/proxy/BattleModeProxy.h"
#include "pb/battle.pb.h"
#include "pb/battle_mode.pb.h"
#include "pb/messageId.pb.h"
#include "pb/soldier.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

// The panel draws on two sources: the soldiers and templates in SoldierData, and the war records
// the proxy took from the last status reply. Tests fill what they need of these before open. All
// eight attributes of the shared template are 1000, so a shown 700 reads directly as 30% off.
class BossRushReadyPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CBattleModeProxy::getInstance()->init();
        pb::SoldierTemplateDef kind;
        kind.set_templateid(10001);
        kind.set_name("Spearman");
        kind.set_desc("");
        kind.set_resource("soldier_10001");
        for (auto set : {&pb::SoldierTemplateDef::set_attack, &pb::SoldierTemplateDef::set_defence,
                         &pb::SoldierTemplateDef::set_conscribe, &pb::SoldierTemplateDef::set_walkspeed,
                         &pb::SoldierTemplateDef::set_crit, &pb::SoldierTemplateDef::set_anticrit,
                         &pb::SoldierTemplateDef::set_evade, &pb::SoldierTemplateDef::set_hit}) {
            (kind.*set)(1000);
        }
        // The template has to be stored before a panel opens, since a soldier whose template is
        // not found gets no card.
        SoldierData::getInstance()->setSoldierTemplate(kind);
    }

    // Strengthening and carving stay at zero, so the template alone sets the attributes. The level
    // only affects the order of the cards: a soldier at level 5 and one at level 3 both start from
    // 1000.
    static void addSoldier(const std::string& id, int level, bool war = false, int templateId = 10001)
    {
        pb::CharacterSoldierDef soldier;
        soldier.set_soldierid(id);
        soldier.set_templateid(templateId);
        soldier.set_level(level);
        soldier.set_curlevelexp(0);
        soldier.set_strengthenlevel(0);
        soldier.set_curstrengthenlevelexp(0);
        soldier.set_isbind(false);
        soldier.set_iswar(war);
        soldier.set_carvingpentemplateid(0);
        soldier.set_begindate("");
        soldier.set_validdays(0);
        SoldierData::getInstance()->setSoldier(soldier);
    }
    // The run's current war soldier and the battles each soldier fought.
    static void warRecords(const std::string& current, std::vector<std::pair<std::string, int>> counts)
    {
        pb::msg_GetBossRushModeStatusRes status;
        status.set_curwarsoldierid(current);
        status.set_curwarmap(1);
        status.set_curwarmapbosssoldiers(0);
        // A soldier left out of the counts has no record and is treated as having fought no
        // battles.
        for (const auto& [id, count] : counts) {
            pb::BossRushWarSoldierRecordDef* record = status.add_records();
            record->set_soldierid(id);
            record->set_warcount(count);
        }
        deliverReply(pb::GET_BOSS_RUSH_MODE_STATUS, status);
    }
    CBossRushReadyPanel* open()
    {
        auto* panel = dynamic_cast<CBossRushReadyPanel*>(stage.open("CBossRushReadyPanel"));
        stage.step(4);
        return panel;
    }
    // The cards in the order the list shows them. Only those created so far are included, as the
    // list grows when scrolled.
    static std::vector<CBossRushSoldierGrid*> cards(CBossRushReadyPanel* panel)
    {
        std::vector<CBossRushSoldierGrid*> list;
        VLArray* nodes = panel->soldierList()->getAllNodes();
        for (unsigned int i = 0; i < nodes->count(); ++i) {
            list.push_back(dynamic_cast<CBossRushSoldierGrid*>(nodes->objectAtIndex(i)));
        }
        return list;
    }
    // Puts order and choice into one value: each id in turn, with a star after the chosen card. A
    // single comparison then also shows that no second card is chosen.
    static Strings order(CBossRushReadyPanel* panel)
    {
        Strings ids;
        for (CBossRushSoldierGrid* card : cards(panel)) {
            ids.push_back(card->soldierId() + (card->isSelect() ? "*" : ""));
        }
        return ids;
    }
    // Looks up in two stages because the attribute rows use the same widget names inside, such as
    // value_txt. The row has to be found first to reach the right label.
    static std::string text(VLNode* root, const char* row, const char* name)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(ViewStage::widget(root, row), name))->getStringValue();
    }

    ViewStage stage;
};

// With s5 as the run's soldier, it comes first and is chosen although its level is the lowest, and
// the war soldier s7 is passed over. With no current soldier the levels run 9, 7, 5, and s7 is
// chosen where it stands.
TEST_F(BossRushReadyPanelTest, TheCurrentWarSoldierLeadsAndIsChosenElseTheLevelsOrderAndTheWarSoldierIsChosen)
{
    addSoldier("s5", 5);
    addSoldier("s9", 9);
    addSoldier("s7", 7, true);
    warRecords("s5", {});
    CBossRushReadyPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(order(panel), (Strings{"s5*", "s9", "s7"}));
    stage.expectGolden("goldens/battlemode/boss_rush_ready_panel.png");
    // The records are read when a panel is built, so the changed ones need a new panel.
    panel->removeFromParent();

    warRecords("", {});
    panel = open();
    EXPECT_EQ(order(panel), (Strings{"s9", "s7*", "s5"}));
}

TEST_F(BossRushReadyPanelTest, EachBattleFoughtTakesTheRateOffTheAttributes)
{
    EXPECT_EQ(CBossRushReadyPanel::downRate(), 10);
    struct Case {
        unsigned int value;
        int wars;
        unsigned int shown;
    };
    // Each battle takes 10% of the full value. 333 after three battles loses 30%, giving 233.1,
    // shown as 233. Ten battles leave 0, and the eleventh must stay at 0: the values are unsigned,
    // so going below would wrap to a huge number.
    const Case cases[] = {{1000, 0, 1000}, {1000, 3, 700}, {333, 3, 233}, {1000, 10, 0}, {1000, 11, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CBossRushReadyPanel::declined(c.value, c.wars, 10), c.shown) << c.value << " after " << c.wars;
    }

    addSoldier("tired", 5, true);
    addSoldier("fresh", 3);
    // Naming the tired soldier as current puts its card first and chooses it, so the rows describe
    // it from the start.
    warRecords("tired", {{"tired", 3}});
    CBossRushReadyPanel* panel = open();
    std::vector<CBossRushSoldierGrid*> list = cards(panel);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(ViewStage::widget(list[0], "down_img")->isVisible());
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(list[0], "down_value_txt1"))->getStringValue()),
              "30%");
    EXPECT_FALSE(ViewStage::widget(list[1], "down_img")->isVisible());
    VLNode* root = panel->layoutRoot();
    for (const char* row :
         {"attack_bg", "defence_bg", "conscribe_bg", "walkspeed_bg", "crit_bg", "anticrit_bg", "hit_bg", "evade_bg"}) {
        EXPECT_EQ(text(root, row, "value_txt"), "700") << row;
        EXPECT_EQ(text(root, row, "down_value_txt"), "30%") << row;
        EXPECT_TRUE(ViewStage::widget(ViewStage::widget(root, row), "down_img")->isVisible()) << row;
    }
    // The evade row takes its title from the dodge text, so widget name and language key differ
    // here.
    EXPECT_EQ(text(root, "evade_bg", "title_txt"), LanguageManager::translate("ATTRIBUTE_DODGE"));

    stage.tap(list[1]);
    // Choosing another card moves the star but not the cards. The rows change to the new soldier,
    // who has fought no battles, so the full 1000 shows and the decline mark goes.
    EXPECT_EQ(order(panel), (Strings{"tired", "fresh*"}));
    EXPECT_EQ(text(root, "attack_bg", "value_txt"), "1000");
    EXPECT_FALSE(ViewStage::widget(ViewStage::widget(root, "attack_bg"), "down_img")->isVisible());
    // The chosen card again changes nothing.
    stage.tap(list[1]);
    EXPECT_EQ(order(panel), (Strings{"tired", "fresh*"}));
}

TEST_F(BossRushReadyPanelTest, SixCardsAtFirstAndMoreWhenTheListReachesItsEnd)
{
    for (int i = 0; i < 10; ++i) {
        addSoldier("s" + std::to_string(i), 20 - i, i == 0);
    }
    CBossRushReadyPanel* panel = open();
    EXPECT_EQ(panel->soldierList()->getNodeTotalCount(), 6);
    // Calls directly what the list does on reaching its end. The second batch stops at the four
    // soldiers left, giving 10 and not 12.
    panel->soldierList()->createScrollItem();
    EXPECT_EQ(panel->soldierList()->getNodeTotalCount(), 10);
}

TEST_F(BossRushReadyPanelTest, StartingNeedsAChosenSoldierAndTheBossGoesToTheBattleStart)
{
    RecordedBossRushes started;
    SeamStandIn<BattleModeStarts> standIn{started};
    CBossRushReadyPanel* panel = open();
    // No soldiers were added, so there is no card to choose and the tap ends in a tip.
    stage.tap(ViewStage::widget(panel, "start_btn"));
    EXPECT_EQ(lastTipText(stage.scene()), LanguageManager::translate("BOSSRUSH_PLEASE_SET_WAR_SOLDIER"));

    pb::msg_StartBossRushModeRes reply;
    fillPlayer(reply.mutable_enemy(), "boss1");
    // The battle start hangs on the reply, not on the tap: the panel passes the enemy on and
    // closes itself, even though no soldier was chosen here.
    deliverReply(pb::START_BOSS_RUSH_MODE, reply);
    EXPECT_EQ(started.bosses, (std::vector<std::string>{"boss1"}));
    EXPECT_EQ(panel->getParent(), nullptr);
}

// The level 8 soldier has the first card, while the war soldier behind it is the chosen one. The
// removed record is therefore that of a card still waiting to be tapped.
TEST_F(BossRushReadyPanelTest, CardsOutliveTheirSoldiersRecords)
{
    addSoldier("kept", 4, true);
    addSoldier("gone", 8);
    CBossRushReadyPanel* panel = open();
    std::vector<CBossRushSoldierGrid*> list = cards(panel);
    ASSERT_EQ(list.size(), 2u);
    // The soldier is dismissed while its card is on screen.
    SoldierData::getInstance()->removeSoldier("gone");
    // The card keeps its soldier's id but not the record, so the lookup gives null once the
    // soldier is gone. Callers have to allow for that.
    EXPECT_EQ(list[0]->getInfo(), nullptr);
    stage.tap(list[0]);
    // The tap must still move the choice to the orphaned card without touching the missing record.
    EXPECT_EQ(order(panel), (Strings{"gone*", "kept"}));
    EXPECT_EQ(text(panel->layoutRoot(), "attack_bg", "value_txt"), "1000");
}

TEST_F(BossRushReadyPanelTest, ASoldierWithoutATemplateGetsNoCard)
{
    addSoldier("known", 4);
    addSoldier("unknown", 9, false, 999);
    CBossRushReadyPanel* panel = open();
    // At level 9 the unknown soldier would come first, so its absence shows at once. The remaining
    // card has no star, as neither soldier is the war soldier.
    EXPECT_EQ(order(panel), (Strings{"known"}));
}

}  // namespace
}  // namespace vela::test
