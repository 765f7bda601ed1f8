/*
 * Checks how the formation panel saves its line-up, starts or refuses a battle, prompts and closes
 * in the different game modes. A test fills the data singletons or delivers a server reply, opens
 * a panel for a mode and a formation, and taps its widgets. The outcome is read from the recorded
 * battle starts, the alert and transient texts, and whether the panel still has a parent. Recorded
 * starts add up within a test, so cases that follow one another clear them first.
 */
#include "manager/LanguageManager.h"
#include "view/formation/BattleFormationPanel.h"

#include "FormationStage.h"
#include "PostRecorder.h"
#include "ServerReplies.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "battle/net/BattleNetNotices.h"
#include "common/ConfigManager.h"
#include "manager/AnimationManager.h"
#include "model/BattleModeNotices.h"
#include "model/data/AbilityData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/messageId.pb.h"
#include "pb/rank_sports.pb.h"
#include "view/formation/FormationNotices.h"

namespace vela::test {
namespace {

class BattleFormationPanelTest : public FormationStage {
protected:
    // Taps the general's head in the list and lets its flight end.
    void join(BattleFormationPanel* panel, const std::string& id)
    {
        hold(listHead(panel, id), 1);
        // At 30 frames a second this is about 0.67 s, longer than the 0.4 s in which the slot
        // tests expect a flight to be over.
        stage.step(20);
    }
    // Called on panels that may already have closed, so it depends on the panel object outliving
    // its place on the scene.
    static bool onScene(VLNode* panel) { return panel->getParent() != nullptr; }
    // The street-rush row: one building at position 2, its defender and garrison.
    static void buildings(const char* defender, const char* garrison)
    {
        // Fetching the instance first makes sure the proxy exists before the reply is delivered.
        StreetRushProxy::getInstance();
        pb::msg_getStreetRushInfoRes reply;
        pb::StreetRushBuildingInfo* info = reply.add_buildinglist();
        info->set_pos(2);
        info->set_buildingtype(1);
        info->set_ispass(false);
        // An empty string means no garrison at all, not a garrison entry with an empty id.
        if (*garrison) {
            info->add_garrisongenerals(garrison);
        }
        pb::BattlePlayerDef* player = info->mutable_player();
        player->set_charid(defender);
        player->set_charname("");
        player->set_level(1);
        player->set_sex(1);
        player->set_vip(0);
        player->set_team(2);
        player->set_warsoldiertemplateid(kSoldier);
        // Each call delivers a whole new reply, which lets a test replace the defender while a
        // panel is open.
        deliverReply(pb::GET_STREET_RUSH_INFO, reply);
    }
};

TEST_F(BattleFormationPanelTest, TheDefendingSquadIsSavedAndClosesWithoutABattle)
{
    addGeneral("g1", 1001);
    addGeneral("g2", 1002);
    BattleFormationPanel* panel = open(pb::RANK_SPORTS, BattleFormationPanel::kDefendingSquad);
    join(panel, "g2");
    auto* start = dynamic_cast<ui::Button*>(ViewStage::widget(panel, "start_war_btn"));
    EXPECT_EQ(start->numberOfRunningActions(), 0u) << "only formation 1 pulses";
    stage.expectGolden("goldens/formation/defending_squad.png");

    stage.tap(start);
    // The squad is read back under id 2. Only g2 joined, so he fills the first place and the
    // second stays empty.
    const pb::BattleFormationConfigDef* saved = CharacterProxy::getInstance()->getBattleFormationConfig(2);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->wargeneral1id(), "g2");
    EXPECT_EQ(saved->wargeneral2id(), "");
    EXPECT_FALSE(onScene(panel));
    EXPECT_TRUE(starts.lines.empty());
}

TEST_F(BattleFormationPanelTest, TheStoryLineUpsStartButtonPulsesAndClosingSavesAfterTheSlide)
{
    BattleFormationPanel* panel = open(pb::STORY, BattleFormationPanel::kStoryFormation);
    ui::Widget* start = ViewStage::widget(panel, "start_war_btn");
    float largest = 0;
    int grown = 0;
    for (int frame = 0; frame < 27; ++frame) {  // one beat of 0.9 s
        stage.step();
        largest = std::max(largest, start->getScale());
        // Counts the frames in which the button is visibly above its rest size. Growing and
        // shrinking take 0.2 s together, about 6 frames at 30 a second, hence the bounds of 4 and
        // 7.
        grown += start->getScale() > 1.01f ? 1 : 0;
    }
    // Sampling once a frame can miss the exact peak, so the largest scale seen may fall a little
    // short of 1.2.
    EXPECT_NEAR(largest, 1.2f, 0.04f);
    EXPECT_GE(grown, 4) << "up in 0.1 s and back in 0.1 s";
    EXPECT_LE(grown, 7) << "then 0.7 s at rest";

    stage.tap(ViewStage::widget(panel, "button_close"));
    // Expected straight after the tap, while the panel is still on the scene: saving must not wait
    // for the slide to end.
    EXPECT_NE(CharacterProxy::getInstance()->getBattleFormationConfig(1), nullptr);
    // The two checks bracket the slide: it is still running 3 frames after the tap and over by the
    // eighth, which is roughly between 0.1 s and 0.27 s.
    stage.step(3);
    EXPECT_TRUE(onScene(panel)) << "the layout slides up first";
    stage.step(5);
    EXPECT_FALSE(onScene(panel));

    BattleFormationPanel* streetRush = open(pb::STREET_RUSH, BattleFormationPanel::kNoFormation);
    stage.tap(ViewStage::widget(streetRush, "button_close"));
    EXPECT_EQ(CharacterProxy::getInstance()->getBattleFormationConfig(0), nullptr) << "street rush saves nothing";
}

TEST_F(BattleFormationPanelTest, AStorySectionNeedsTheActionPointsOfItsNumberAndThePowerOfItsDifficulty)
{
    struct Case {
        int chapter, section, points;
        bool started;
    };
    // The pairs bracket the price in chapter 1: section 1 starts with 6 points but not with 5,
    // section 101 with 12 but not with 11. In chapter 100 both kinds of section start with no
    // points at all.
    const Case cases[] = {{1, 1, 5, false},   {1, 1, 6, true},   {1, 101, 11, false},
                          {1, 101, 12, true}, {100, 1, 0, true}, {100, 101, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.section) + " with " + std::to_string(c.points));
        PlayerInfoData::getInstance()->mutableCharDef()->set_actionpower(c.points);
        starts.lines.clear();
        const pb::PveMap map = section(c.chapter, c.section);
        BattleFormationPanel* panel = open(pb::STORY, 1, &map);
        stage.tap(ViewStage::widget(panel, "start_war_btn"));
        EXPECT_EQ(starts.lines.size(), c.started ? 1u : 0u);
        EXPECT_EQ(alertText().empty(), c.started) << "a short purse asks to buy";
        EXPECT_TRUE(onScene(panel)) << "a story panel waits for the battle to load";
        // A story panel does not close itself at the start, so each round takes it off. The alert
        // must go too, or its text would still be found when the next case expects none.
        panel->removeFromParent();
        dismissAlerts();
    }

    // Sixty points cover the price of a section many times over, so from here on only the power
    // decides.
    PlayerInfoData::getInstance()->mutableCharDef()->set_actionpower(60);
    const int power = AbilityData::getInstance()->getCommonFightPower();
    starts.lines.clear();
    // One above the player's own power is the smallest demand that he fails.
    const pb::PveMap hard = section(1, 2, std::to_string(power + 1).c_str());
    stage.tap(ViewStage::widget(open(pb::STORY, 1, &hard), "start_war_btn"));
    EXPECT_TRUE(starts.lines.empty()) << "too weak: the advice instead";
    // The advice is looked for as the scene's last child, so this works only while nothing is
    // added to the scene after it.
    ui::Widget* back = stage.widget(dynamic_cast<VLNode*>(stage.scene()->getChildren()->lastObject()), "button_right");
    ASSERT_NE(back, nullptr) << "the advice is shown";
    stage.tap(back);
    // A demand equal to the player's power is met, and words after the number do not matter: with
    // a power of 500, "500 power" starts the battle and "501" does not.
    const pb::PveMap fair = section(1, 2, (std::to_string(power) + " power").c_str());
    stage.tap(ViewStage::widget(open(pb::STORY, 1, &fair), "start_war_btn"));
    EXPECT_EQ(starts.lines, std::vector<std::string>{"story 1-2"});
}

TEST_F(BattleFormationPanelTest, ThePurchasePromptFollowsTheDaysAllowanceAndTheVipLevel)
{
    struct Case {
        int limit, bought, vip;
        const char* text;
    };
    const int top = ConfigManager::getInstance()->VipMaxLevel;
    // In the first case one of two purchases is left, so the price is asked. In the others none is
    // left and the VIP level picks the text: level 0 is invited to become a VIP, the top level is
    // refused outright, and a level between gets the general refusal. The last two cases differ
    // only as long as VipMaxLevel is not 3.
    const Case cases[] = {{2, 1, 3, "Spend 25 Money for 60 action power?"},
                          {2, 2, 0, "Today's purchases are used up. Become a VIP to buy more?"},
                          {2, 2, top, "No more action power can be bought today"},
                          {2, 2, 3, "No more challenges can be bought today."}};
    // One panel serves all the cases, because showActionPointTips has to read the limit, the
    // purchases and the level anew at each call.
    BattleFormationPanel* panel = open(pb::STORY, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerInfoData::getInstance()->setBuyActionPowerTimesLimit(c.limit);
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_exchangeactionpowertimes(c.bought);
        character->set_viplevel(c.vip);
        panel->showActionPointTips();
        EXPECT_EQ(alertText(), c.text);
        dismissAlerts();
    }
}

TEST_F(BattleFormationPanelTest, EachModeStartsItsOwnBattleAndAllButTheStoryClose)
{
    // A match start shows itself as a posted notice, while the robot and live starts are recorded
    // in starts.lines with their chapter and section. The recorder has to exist before the tap to
    // catch the notice.
    PostRecorder matches({"StartMatchBattle"});
    const pb::PveMap map = section(3, 4);
    BattleFormationPanel* match = open(pb::MATCH_SPORTS, 1);
    stage.tap(ViewStage::widget(match, "start_war_btn"));
    EXPECT_EQ(matches.names(), std::vector<std::string>{"StartMatchBattle"});
    EXPECT_FALSE(onScene(match));
    for (int mode : {pb::ROBOT_SPORTS, pb::LIVE}) {
        BattleFormationPanel* panel = open(mode, 1, &map);
        stage.tap(ViewStage::widget(panel, "start_war_btn"));
        EXPECT_FALSE(onScene(panel));
    }
    EXPECT_EQ(starts.lines, (std::vector<std::string>{"robot 3-4", "live 3-4"}));

    starts.lines.clear();
    BattleFormationPanel* mapless = open(pb::STORY, 1);
    stage.tap(ViewStage::widget(mapless, "start_war_btn"));
    EXPECT_TRUE(starts.lines.empty()) << "a story start without a section starts nothing";
    EXPECT_TRUE(onScene(mapless));
}

TEST_F(BattleFormationPanelTest, TheArenaOpponentIsLookedUpByIdWhenTheBattleStarts)
{
    RankSportsProxy::getInstance()->init();
    // Both deliveries carry the same id, c9, and differ only in the name, so the name in the
    // recorded start tells which list was used.
    const auto opponents = [](const char* name) {
        pb::msg_rankSportsVSPlayers reply;
        pb::RankPlayerDef* player = reply.add_players();
        player->set_ranktype(static_cast<pb::RankType>(1));
        player->set_rank(3);
        player->set_charid("c9");
        pb::BattlePlayerDef* battle = player->mutable_battleplayer();
        battle->set_charid("c9");
        battle->set_charname(name);
        battle->set_level(9);
        battle->set_sex(2);
        battle->set_vip(0);
        battle->set_team(2);
        battle->set_warsoldiertemplateid(kSoldier);
        deliverReply(pb::GET_RANK_SPORTS_VS_PLAYERS, reply);
    };
    opponents("Ash");
    BattleFormationPanel* panel = open(pb::RANK_SPORTS, 1);
    // The panel is handed an id, not a player. Had it looked the player up here and kept him, the
    // start would name Ash from the first list.
    panel->setRankPlayer("c9");
    opponents("Ash again");  // the proxy's list is replaced while the panel is open
    stage.tap(ViewStage::widget(panel, "start_war_btn"));
    EXPECT_EQ(starts.lines, (std::vector<std::string>{"avatar 2", "rank Ash again"}));
    EXPECT_FALSE(onScene(panel));

    starts.lines.clear();
    BattleFormationPanel* gone = open(pb::RANK_SPORTS, 1);
    // No player in the list has this id, so the lookup at the start finds nobody and no battle
    // begins.
    gone->setRankPlayer("c404");
    stage.tap(ViewStage::widget(gone, "start_war_btn"));
    EXPECT_TRUE(starts.lines.empty());
}

TEST_F(BattleFormationPanelTest, StreetRushStartsAgainstTheBuildingOfItsPositionWithTheChosenGenerals)
{
    pb::BattleFormationConfigDef story;
    story.set_formationid(1);
    story.set_warsoldiertemplateid(kSoldier);
    // Every general id is given as an empty string, so formation 1 supplies a soldier but nobody
    // who is already at war.
    for (auto* id : {story.mutable_wargeneral1id(), story.mutable_wargeneral2id(), story.mutable_wargeneral3id(),
                     story.mutable_wargeneral4id()}) {
        id->clear();
    }
    CharacterProxy::getInstance()->storeBattleFormationConfig(story);
    addGeneral("g1", 1001);
    addGeneral("g2", 1002);
    // g2 is in the garrison and g1 is free. That free general is why the first tap below asks for
    // a choice instead of saying that nobody can fight.
    buildings("c2", "g2");

    BattleFormationPanel* panel = open(pb::STREET_RUSH, BattleFormationPanel::kNoFormation);
    panel->setTargetBuilding(2);
    EXPECT_TRUE(ViewStage::widget(panel, "tips_text")->isVisible());
    // The street-rush panel is opened without a formation of its own, so the soldier it shows has
    // to come from formation 1.
    EXPECT_EQ(panel->getShownSoldier(), kSoldier) << "formation 1's soldier";
    stage.tap(ViewStage::widget(panel, "start_war_btn"));
    EXPECT_EQ(transientText(), LanguageManager::translate("PLEASE_SELECT_WAR_GENERAL"));
    EXPECT_TRUE(onScene(panel));

    join(panel, "g1");
    // The same position now has a defender with another id. The target was set as position 2, so
    // the start must find the new defender there.
    buildings("c2 rebuilt", "g2");  // the buildings arrive again
    stage.tap(ViewStage::widget(panel, "start_war_btn"));
    EXPECT_EQ(starts.lines, std::vector<std::string>{"street 10001 g1 vs c2 rebuilt"});
    EXPECT_FALSE(onScene(panel));
    EXPECT_FALSE(ViewStage::widget(open(pb::STORY, 1), "tips_text")->isVisible());
}

TEST_F(BattleFormationPanelTest, OnlyGarrisonsLeftTellThatNoGeneralCanFight)
{
    addGeneral("g2", 1002);
    // The player's one general is in the garrison, so nobody is left to choose, and the text
    // differs from the one that asks for a choice.
    buildings("c2", "g2");
    BattleFormationPanel* panel = open(pb::STREET_RUSH, 0);
    stage.tap(ViewStage::widget(panel, "start_war_btn"));
    EXPECT_EQ(transientText(), LanguageManager::translate("NOT_STREET_RUSH_WAR_GENERAL"));
}

TEST_F(BattleFormationPanelTest, TheResetClosesOnlyAStreetRushPanelAndTheLoadingClosesAny)
{
    BattleFormationPanel* story = open(pb::STORY, 1);
    BattleFormationPanel* streetRush = open(pb::STREET_RUSH, 0);
    BattleModeNotices::kDailyStreetRushReset.post();
    stage.step();
    EXPECT_FALSE(onScene(streetRush));
    EXPECT_TRUE(onScene(story));
    // Only the story panel is still on the scene by now, so it is the one whose closing this
    // notice has to bring about.
    BattleNetNotices::kRemoveBattleFormationPanel.post();
    stage.step();
    EXPECT_FALSE(onScene(story));
}

TEST_F(BattleFormationPanelTest, TheSoldiersBonusIsItsFieldInTenThousandthsOfTheValue)
{
    struct Case {
        int value, increase;
        bool shown;
        const char* text;
        vlColor3B colour;
    };
    const Case cases[] = {{1000, 250, true, "(+250)", vlc3(64, 196, 18)},
                          {1000, -50, true, "(-50)", vlc3(255, 0, 0)},
                          {1000, 0, false, nullptr, vlc3(0, 0, 0)}};
    // The bonus is the value times the field divided by 10000, with the sign kept: 1000 * 2500 /
    // 10000 = 250, and 1000 * -500 / 10000 = -50.
    EXPECT_EQ(BattleFormationPanel::soldierBonus(1000, 2500), 250);
    EXPECT_EQ(BattleFormationPanel::soldierBonus(1000, -500), -50);
    EXPECT_EQ(BattleFormationPanel::soldierBonus(1000, 0), 0);
    BattleFormationPanel* panel = open(pb::STORY, 1);
    ui::Widget* row = ViewStage::widget(panel, "attack_bg");
    auto* label = dynamic_cast<ui::Label*>(ViewStage::widget(row, "inc_value_txt"));
    // The cases share one label and run in order, so the zero case must hide a label that the case
    // before it left visible.
    for (const Case& c : cases) {
        // The third argument is the finished bonus, as soldierBonus returns it, not the field in
        // ten-thousandths. The label adds a plus sign to a gain, while a loss brings its own
        // minus.
        panel->setPropertyValue("attack_bg", c.value, c.increase);
        EXPECT_EQ(label->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_STREQ(label->getStringValue(), c.text);
            // Red and green are enough to tell the gain's colour (64, 196) from the loss's (255,
            // 0); blue is not compared.
            EXPECT_EQ(label->getColor().r, c.colour.r);
            EXPECT_EQ(label->getColor().g, c.colour.g);
        }
    }
    auto* value = dynamic_cast<ui::Widget*>(row->getChildByName("value_txt"));
    ASSERT_NE(value, nullptr);
    EXPECT_GE(label->getPositionX(), value->getPositionX()) << "the bonus follows the number";
}

TEST_F(BattleFormationPanelTest, OpeningTheSoldierChoiceClearsTheNewSoldierMarkForGood)
{
    // Set before the panel opens, since the panel is expected to carry the mark as soon as it is
    // open.
    SoldierData::getInstance()->setNewSoldierMarked(true);
    BattleFormationPanel* panel = open(pb::STORY, 1);
    ASSERT_NE(panel->getNewSoldierMark(), nullptr);
    stage.tap(ViewStage::widget(panel, "switch_soldier_btn"));
    // The tap must clear two things: the mark on the open panel and the flag in SoldierData. With
    // the flag left set, the mark would be gone from this panel only.
    EXPECT_EQ(panel->getNewSoldierMark(), nullptr);
    EXPECT_FALSE(SoldierData::getInstance()->isNewSoldierMarked());
}

}  // namespace
}  // namespace vela::test
