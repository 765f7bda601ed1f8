/*
 * Checks the heads of the general list inside a real panel: how a press becomes a tap or a skill
 * tip, which generals can be chosen, how heads are sorted and filtered, and where the guide's
 * finger points. A recorder collects the FormationTouchGeneralIco notices that heads post, and
 * CharacterProxy tells whether a tap reached the line-up. The recorder is never emptied within a
 * test, so an unchanged count means that the latest press posted nothing.
 */
#include "manager/LanguageManager.h"
#include "view/formation/FormationHeadIco.h"

#include "FormationStage.h"
#include "PostRecorder.h"
#include "ServerReplies.h"

#include "model/data/AbilityData.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/messageId.pb.h"
#include "tips/TipsManager.h"
#include "view/formation/FormationNotices.h"

namespace vela::test {
namespace {

class FormationHeadIcoTest : public FormationStage {
protected:
    // g1 holds g2 as its first aide.
    static void addAidePair()
    {
        addGeneral("g1", 1001);
        addGeneral("g2", 1002);
        GeneralData2::getInstance()->getCharacterGeneral("g1")->set_adjutant1ids("g2");
    }

    PostRecorder taps{"FormationTouchGeneralIco"};
};

TEST_F(FormationHeadIcoTest, AShortPressTapsALongOneShowsTheSkillTipUntilTheFingerLifts)
{
    addGeneral("g1", 1001);
    BattleFormationPanel* panel = open(pb::STORY, 1);
    FormationHeadIco* head = listHead(panel, "g1");
    hold(head, 15);  // 0.5 s
    EXPECT_EQ(taps.names().size(), 1u);

    const VLPoint at = ViewStage::centreOf(ViewStage::widget(listHead(panel, "g1"), "bg"));
    // A second of frames gives a flight begun by the tap time to end before the next press.
    stage.step(30);
    // Pressed and released by hand, because the tip has to be checked while the finger is still
    // down.
    stage.press(at);
    // The limit between tap and tip must lie after the 15 frames held above and before the end of
    // these 19.
    stage.step(19);  // 0.6 s
    EXPECT_NE(TipsManager::shownTips(), nullptr);
    stage.release(at);
    stage.step();
    EXPECT_EQ(TipsManager::shownTips(), nullptr);
    EXPECT_EQ(taps.names().size(), 1u) << "a tip is no tap";

    FormationHeadIco* character = nullptr;
    VLArray* onWarBackground = ViewStage::widget(panel, "war_bg")->getChildren();
    for (unsigned int i = 0; i < onWarBackground->count(); ++i) {
        // The character's head has the same class as the generals' heads and is found as a direct
        // child of war_bg; isCharacterIco tells it apart.
        if (auto* found = dynamic_cast<FormationHeadIco*>(onWarBackground->objectAtIndex(i))) {
            character = found;
        }
    }
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->isCharacterIco());
    EXPECT_FLOAT_EQ(character->getPositionX(), -308);
    EXPECT_FLOAT_EQ(character->getPositionY(), 0);
    hold(character, 2);
    EXPECT_EQ(taps.names().size(), 1u) << "the character's own head sends nothing";
}

TEST_F(FormationHeadIcoTest, AnAideIsAskedToLeaveHisPostExceptForTheDefendingSquad)
{
    addAidePair();
    BattleFormationPanel* squad = open(pb::RANK_SPORTS, BattleFormationPanel::kDefendingSquad);
    // The defending squad takes an aide without a question, so the notice goes out at once and the
    // count becomes 1.
    hold(listHead(squad, "g2"), 2);
    EXPECT_EQ(taps.names().size(), 1u);
    EXPECT_EQ(alertText(), "");
    squad->removeFromParent();

    BattleFormationPanel* panel = open(pb::STORY, 1);
    FormationHeadIco* aide = listHead(panel, "g2");
    hold(aide, 2);
    // Still the one notice from the squad's panel: here the head holds its notice back until the
    // player has answered.
    EXPECT_EQ(taps.names().size(), 1u) << "asked first";
    EXPECT_EQ(alertText(), "general1002 stands beside general1001 and cannot fight alone.");
    // The answer is given to the head directly, not through the box's button. Confirming posts the
    // notice that was held back, and the aide joins the line-up.
    aide->onAIdeGoBattle(CONFIRM_BOX_CONFIRM);
    EXPECT_EQ(taps.names().size(), 2u);
    // Position 1 matches the field adjutant1ids, in which addAidePair entered g2.
    EXPECT_EQ(aide->getPendingAidePos(), 1);
    EXPECT_TRUE(CharacterProxy::getInstance()->isCurrentWarGeneral("g2"));
}

TEST_F(FormationHeadIcoTest, InStreetRushAGarrisonIsGreyAndTakesNoTap)
{
    addGeneral("g1", 1001);
    StreetRushProxy::getInstance();
    pb::msg_getStreetRushInfoRes reply;
    pb::StreetRushBuildingInfo* info = reply.add_buildinglist();
    info->set_pos(1);
    info->set_buildingtype(1);
    info->set_ispass(true);
    info->add_garrisongenerals("g1");
    pb::BattlePlayerDef* player = info->mutable_player();
    player->set_charid("c1");
    player->set_charname("");
    player->set_level(1);
    player->set_sex(1);
    player->set_vip(0);
    player->set_team(2);
    player->set_warsoldiertemplateid(kSoldier);
    deliverReply(pb::GET_STREET_RUSH_INFO, reply);
    // Checked before the panel opens, so that a reply the proxy did not take up fails here and not
    // as a head that can be touched.
    ASSERT_TRUE(StreetRushProxy::getInstance()->generalIsGarrison("g1"));

    BattleFormationPanel* panel = open(pb::STREET_RUSH, 0);
    FormationHeadIco* head = listHead(panel, "g1");
    EXPECT_FALSE(ViewStage::widget(head, "bg")->isTouchEnabled());
    hold(head, 2);
    EXPECT_TRUE(taps.names().empty());
    EXPECT_FALSE(CharacterProxy::getInstance()->isCurrentWarGeneral("g1"));
}

TEST_F(FormationHeadIcoTest, TheListRunsFromTheStrongestInRowsOfFiveWithAidesLast)
{
    const char* ids[] = {"p9", "p8", "p7", "p6", "p5", "p4"};
    for (int i = 0; i < 6; ++i) {
        // The types run 1, 2, 3, 1, 2, 3 from p9 to p4 while the last argument falls from 900 to
        // 400, so p8 and p5 are of type 2.
        addTemplate(2001 + i, 1 + i % 3, 900 - 100 * i);
        addGeneral(ids[i], 2001 + i);
    }
    // The aide gets the highest value, 1000, so the last place can only come from his post beside
    // p4, not from weakness.
    addTemplate(2010, 2, 1000);
    addGeneral("aide", 2010);
    GeneralData2::getInstance()->getCharacterGeneral("p4")->set_adjutant2ids("aide");
    BattleFormationPanel* panel = open(pb::STORY, 1);
    // Seven generals at five to a row make two rows, the second with two heads in use.
    EXPECT_EQ(panel->getGeneralList()->getItems()->count(), 2u);
    std::vector<std::string> shown;
    for (FormationHeadIco* head : listHeads(panel)) {
        shown.push_back(head->getGenearlId());
    }
    AbilityData* ability = AbilityData::getInstance();
    ASSERT_EQ(shown.size(), 7u) << "three heads of the last row stay hidden";
    EXPECT_EQ(shown.back(), "aide");
    // Stops before the last head: the aide is stronger than all the others and would break the
    // falling order.
    for (size_t i = 1; i + 1 < shown.size(); ++i) {
        EXPECT_GE(ability->getGeneralPower(shown[i - 1]), ability->getGeneralPower(shown[i])) << i;
    }
    EXPECT_GT(ability->getGeneralPower("aide"), ability->getGeneralPower(shown.front()));

    stage.tap(ViewStage::widget(panel, "button_general_2"));
    std::vector<std::string> ofType2;
    for (FormationHeadIco* head : listHeads(panel)) {
        ofType2.push_back(head->getGenearlId());
    }
    // The filter keeps the order of the full list: p8 before p5, and the aide, also of type 2,
    // still last.
    EXPECT_EQ(ofType2, (std::vector<std::string>{"p8", "p5", "aide"}));
    EXPECT_TRUE(ViewStage::widget(panel, "button_general_2")->isFocused());
    EXPECT_FALSE(ViewStage::widget(panel, "button_all")->isFocused());
}

TEST_F(FormationHeadIcoTest, TheJoinBattleGuidePointsAtOneGeneralNotAtWarAndHoldsTheStoryStart)
{
    RookieGuideData::getInstance()->saveIndependentGuideInfo("general_join_battle");
    // Enough points for the section, so the refusal at the end cannot come from a short purse.
    PlayerInfoData::getInstance()->mutableCharDef()->set_actionpower(60);
    for (const char* id : {"g1", "g2", "g3"}) {
        addGeneral(id, 1001);
    }
    pb::BattleFormationConfigDef story;
    story.set_formationid(1);
    story.set_warsoldiertemplateid(kSoldier);
    // With g1 already at war, the finger has to choose between g2 and g3.
    story.set_wargeneral1id("g1");
    story.set_wargeneral2id("");
    story.set_wargeneral3id("");
    story.set_wargeneral4id("");
    CharacterProxy::getInstance()->storeBattleFormationConfig(story);
    const auto fingers = [](BattleFormationPanel* panel) {
        std::vector<std::string> pointed;
        for (FormationHeadIco* head : listHeads(panel)) {
            VLNode* finger = head->getWidgetParent()->getNodeByTag(FormationHeadIco::kGuideTag);
            // The finger is looked up by tag on the head's parent, so heads that share a parent
            // all find the same finger. Comparing the x positions leaves only the head it stands
            // on.
            if (finger && finger->getPositionX() == head->getPositionX()) {
                pointed.push_back(head->getGenearlId());
            }
        }
        return pointed;
    };
    const pb::PveMap map = section(1, 1);
    BattleFormationPanel* panel = open(pb::STORY, 1, &map);
    ASSERT_TRUE(panel->isGeneralWarGuideEnable());
    const std::vector<std::string> first = fingers(panel);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0], "g1") << "not on a general at war";

    // Once this general has joined, two of the three are at war, so the finger can only move to
    // the third.
    hold(listHead(panel, first[0]), 1);
    stage.step(20);
    const std::vector<std::string> second = fingers(panel);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]) << "it moves on to the next general not at war";

    // One general is still outside the line-up, so the guide holds the start back although points
    // and section would allow it.
    stage.tap(ViewStage::widget(panel, "start_war_btn"));
    EXPECT_EQ(transientText(), LanguageManager::translate("MUST_SELECT_ALL_WAR_GENERAL"));
    EXPECT_TRUE(starts.lines.empty());
}

TEST_F(FormationHeadIcoTest, StarsZeroHidesAndOutOfRangeShowsThemUnchanged)
{
    FormationHeadIco* head = FormationHeadIco::create();
    ASSERT_NE(head, nullptr);
    ui::Widget* stars = ViewStage::widget(head, "star_level_img");
    head->setStarLevel(0);
    EXPECT_FALSE(stars->isVisible());
    // Follows the hiding by 0, so a level out of range must make the stars visible again. Only
    // visibility is checked, not which picture is shown.
    head->setStarLevel(6);
    EXPECT_TRUE(stars->isVisible());
    head->setStarLevel(3);
    EXPECT_TRUE(stars->isVisible());
}

}  // namespace
}  // namespace vela::test
