/*
 * Checks how the battle settlement screen turns a result message into heads, opponents, awards,
 * texts and a return button. The fixture seeds shared data singletons, builds a message with
 * resultOf, posts it as the battle-result notice through show and picks the opened view out of the
 * scene. The screen fills in over time, so the cases step the stage's clock by set amounts before
 * they read positions, labels or bars. Four cases go past the notice and drive the merging of
 * awards, the award strip, the elite training view or a head cell directly.
 */
#include "view/settlement/BattleSettlementView2.h"

#include "GoodsFixtures.h"
#include "LayoutCheck.h"
#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "base/BaseButton.h"
#include "battle/BattleDataManager.h"
#include "battle/net/BattleNetNotices.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/data/GeneralData2.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "view/settlement/HeadCell.h"
#include "view/settlement/OpponentInfoItem.h"
#include "view/settlement/PrizeItemCell.h"
#include "view/settlement/ScrollAwardCellView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// The singletons outlive a case, so the constructor writes its values anew for every test; a case
// may overwrite those fields without passing the change on to the next.
class BattleSettlementViewTest : public ::testing::Test {
protected:
    BattleSettlementViewTest()
    {
        // The id ties the message to the player: resultOf gives its first player result the same
        // id, and a result without it counts as not won.
        CBattleDataManager::sharedBattleDataManager()->setSelfCharId("me");
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_charid("me");
        character->set_level(20);
        character->set_gender(pb::BOY);
        // 50 of 200 fills the character's bar to 25 percent; the case that tests the bar
        // overwrites both values.
        character->set_curexp(50);
        character->set_nextlevelexp(200);
        // resultOf gives its generals this template id.
        pb::GeneralTemplateDef2& pattern = GeneralData2::getInstance()->generalTemplateMap[1001];
        pattern.set_templateid(1001);
        pattern.set_resource("general_1001");
        pattern.set_quality(3);
    }
    ~BattleSettlementViewTest() override
    {
        // The body runs before the members are destroyed, so the stage still exists while the
        // views are let go.
        for (VLObject* view : shown) {
            view->release();
        }
    }

    static pb::PlayerBattleResult* addPlayer(pb::msg_BattleResultBro& result, const char* id,
                                             pb::PlayerBattleResultType outcome)
    {
        pb::PlayerBattleResult* player = result.add_playerresults();
        player->set_charid(id);
        player->set_charname(std::string("name of ") + id);
        player->set_result(outcome);
        player->set_level(20);
        player->set_team(1);
        player->set_sex(1);
        return player;
    }
    // The own player is entry 0, which the cases rely on when they edit it through
    // mutable_playerresults(0). With generals at 2 it carries g0 and g1, which makes three heads
    // with the character's.
    static pb::msg_BattleResultBro resultOf(int mode, pb::PlayerBattleResultType outcome, int generals = 0)
    {
        pb::msg_BattleResultBro result;
        result.set_battleid(1);
        result.set_totalcitys(3);
        result.set_battletime(60);
        result.set_battlemode(static_cast<pb::BattleMode>(mode));
        pb::PlayerBattleResult* own = addPlayer(result, "me", outcome);
        own->set_commonexp(20);
        own->set_gold(300);
        for (int i = 0; i < generals; ++i) {
            pb::PlayerBattleResult_PlayerGeneralResult* general = own->add_generals();
            general->set_generalid("g" + std::to_string(i));
            general->set_templateid(1001);
            general->set_commonexp(10);
            general->set_vipexp(0);
        }
        return result;
    }
    // The view the result opens, held to the end of the case.
    BattleSettlementView2* show(const pb::msg_BattleResultBro& result)
    {
        // No step follows the post, so the view has to be on the scene by the time the call
        // returns.
        BattleNetNotices::kBattleResult.post(&result);
        std::vector<BattleSettlementView2*> views = all<BattleSettlementView2>(stage.scene());
        BattleSettlementView2* view = views.empty() ? nullptr : views.back();
        // An EXPECT, since gtest's fatal ASSERT needs a function that returns void.
        EXPECT_NE(view, nullptr);
        if (view) {
            // The extra reference keeps the view readable after its button has taken it off the
            // scene, when cases still ask for its parent.
            view->retain();
            shown.push_back(view);
        }
        return view;
    }
    // The texts of the labels on the settlement's information panel.
    static std::vector<std::string> infoTexts(BattleSettlementView2* view)
    {
        std::vector<std::string> texts;
        collectTexts(view->getSettlementGroup(), texts);
        return texts;
    }
    // Goes depth first and takes a label before those below it, so the texts can be compared as
    // one ordered list. A child that is no node becomes null, and its branch ends there.
    static void collectTexts(VLNode* node, std::vector<std::string>& texts)
    {
        VLArray* children = node ? node->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* child = dynamic_cast<VLNode*>(children->objectAtIndex(i));
            if (auto* label = dynamic_cast<ui::Label*>(child)) {
                texts.push_back(label->getStringValue());
            }
            collectTexts(child, texts);
        }
    }
    // Lists the descendants of type T in depth-first order, without the node itself. The search
    // goes on below a match, so a T inside a T is found too; a null node gives an empty list.
    template <typename T>
    static std::vector<T*> all(VLNode* node)
    {
        std::vector<T*> found;
        VLArray* children = node ? node->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* child = dynamic_cast<VLNode*>(children->objectAtIndex(i));
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
            for (T* below : all<T>(child)) {
                found.push_back(below);
            }
        }
        return found;
    }

    ViewStage stage;
    std::vector<VLObject*> shown;
};

TEST_F(BattleSettlementViewTest, AWonStoryBattleShowsTheHeadsTheGoldTheAwardsAndTheReturnButton)
{
    pb::msg_BattleResultBro result = resultOf(pb::STORY, pb::WIN, 2);
    // An award with gold alone fills one cell; the 300 gold that resultOf gives the player itself
    // adds none.
    result.mutable_playerresults(0)->add_awardinfo()->set_gold(500);
    BattleSettlementView2* view = show(result);
    EXPECT_EQ(view->getReturnButton(), nullptr) << "not before the animation ends";
    stage.stepSeconds(1.0f);  // the victory animation's 30 frames
    stage.stepSeconds(1.3f);
    ASSERT_NE(view->getReturnButton(), nullptr);
    EXPECT_TRUE(view->isWon());
    std::vector<float> xs;
    for (HeadCell* cell : view->getHeadCells()) {
        xs.push_back(cell->getPositionX());
    }
    // The character's head and two generals' stand 148 apart around zero.
    EXPECT_EQ(xs, (std::vector<float>{-148, 0, 148}));
    std::vector<PrizeItemCell*> prizes = all<PrizeItemCell>(view->getSettlementGroup());
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_FLOAT_EQ(prizes[0]->getPositionX(), 64 + 184) << "one cell stands in the middle";
    // The golden is a still picture, so the moving parts get 3 more seconds to come to rest.
    stage.stepSeconds(3.0f);
    stage.expectGolden("goldens/settlement/story_win.png");
    EXPECT_EQ(layoutFaults(stage, view, "BattleSettlementView2"), std::vector<std::string>{}) << "the heads apart";

    stage.tap(ViewStage::centreOf(view->getReturnButton()));
    EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(BattleSettlementViewTest, EveryOutcomeButAWinShowsTheDefeatHintAndTheReturnButton)
{
    struct Case {
        const char* name;
        pb::PlayerBattleResultType outcome;
        bool ours;
        const char* golden = nullptr;
    };
    // The last case is a win, but of another player: its id is changed below, no result matches
    // the own one, and the screen has to take that as a defeat.
    const Case cases[] = {{"lost", pb::LOST, true, "goldens/settlement/lost.png"},
                          {"draw", pb::DRAW, true},
                          {"offline", pb::OFFLINE, true},
                          {"flee", pb::FLEE, true},
                          {"give up", pb::GIVE_UP, true},
                          {"none of ours", pb::WIN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pb::msg_BattleResultBro result = resultOf(pb::ROBOT_SPORTS, c.outcome);
        // The award is there so that the empty list of prize cells below comes from the outcome
        // and not from a lack of awards.
        result.mutable_playerresults(0)->add_awardinfo()->set_gold(500);
        if (!c.ours) {
            result.mutable_playerresults(0)->set_charid("someone else");
        }
        BattleSettlementView2* view = show(result);
        stage.stepSeconds(2.6f);
        ASSERT_NE(view->getReturnButton(), nullptr);
        EXPECT_FALSE(view->isWon());
        EXPECT_EQ(infoTexts(view), std::vector<std::string>{LanguageManager::translate("BATTLE_FAILED_TIPS")});
        EXPECT_TRUE(all<PrizeItemCell>(view).empty());
        // The character's head stands alone at 0, even when no result is ours.
        ASSERT_EQ(view->getHeadCells().size(), 1u);
        EXPECT_FLOAT_EQ(view->getHeadCells()[0]->getPositionX(), 0);
        if (c.golden) {
            stage.stepSeconds(3.0f);
            stage.expectGolden(c.golden);
        }
        stage.tap(ViewStage::centreOf(view->getReturnButton()));
        EXPECT_EQ(view->getParent(), nullptr);
    }
}

// Goods 7 comes twice, with 2 and 3, and ends as one entry of 5 at the place of the first; id 0
// means no goods, so its counts 1 and 4 stay two entries.
TEST_F(BattleSettlementViewTest, AwardsOfOneGoodsMergeAndThoseWithoutGoodsStayApart)
{
    pb::PlayerBattleResult own;
    for (auto [goods, count] : {std::pair{7, 2}, {0, 1}, {7, 3}, {0, 4}}) {
        pb::PD_GameAwardInfo* award = own.add_awardinfo();
        award->set_goodstemplateid(goods);
        award->set_goodscount(count);
    }
    std::vector<std::pair<int, int>> merged;
    for (const pb::PD_GameAwardInfo& award : BattleSettlementView2::mergedAwards(own)) {
        merged.emplace_back(award.goodstemplateid(), award.goodscount());
    }
    EXPECT_EQ(merged, (std::vector<std::pair<int, int>>{{7, 5}, {0, 1}, {0, 4}}));

    // Counts from the server that would pass the int32 range stop at its ends.
    pb::PlayerBattleResult huge;
    // Goods 8 reaches for INT32_MAX + 3 and goods 9 for INT32_MIN - 1, so each end of the range is
    // tried by an entry of its own.
    for (auto [goods, count] : {std::pair{8, INT32_MAX}, {8, 3}, {9, INT32_MIN}, {9, -1}}) {
        pb::PD_GameAwardInfo* award = huge.add_awardinfo();
        award->set_goodstemplateid(goods);
        award->set_goodscount(count);
    }
    const std::vector<pb::PD_GameAwardInfo> clamped = BattleSettlementView2::mergedAwards(huge);
    ASSERT_EQ(clamped.size(), 2u);
    EXPECT_EQ(clamped[0].goodscount(), INT32_MAX);
    EXPECT_EQ(clamped[1].goodscount(), INT32_MIN);
}

TEST_F(BattleSettlementViewTest, TheStripCentresUpToThreeCellsAndStartsMoreAtItsLeft)
{
    // Only goods 7 gets a template; goods 99 in the cases below has none and so gets no cell.
    addSecondType(1, pb::FirstType::OTHER);
    addGoodsTemplate(7, 1);
    struct Case {
        std::vector<std::vector<int>> awards;  // goods template, gold, money, voucher
        std::vector<float> xs;
        float innerWidth;
    };
    // The third case gives gold, money and voucher cells, 3 x 128 = 384. The fourth adds its goods
    // and needs 512, more than the strip's 492, so the first cell stands at 56 and the rest follow
    // in steps of 128.
    const Case cases[] = {{{{0, 100, 0, 0}}, {248}, 128},
                          {{{7, 100, 0, 0}}, {184, 312}, 256},
                          {{{99, 100, 5, 1}}, {116, 244, 372}, 384},
                          {{{7, 1, 1, 1}}, {56, 184, 312, 440}, 512},
                          {{}, {}, 0}};
    for (const Case& c : cases) {
        std::vector<pb::PD_GameAwardInfo> awards;
        for (const std::vector<int>& fields : c.awards) {
            pb::PD_GameAwardInfo award;
            award.set_goodstemplateid(fields[0]);
            // The count is 2 even where the goods id is 0: a count alone makes no cell.
            award.set_goodscount(2);
            award.set_gold(fields[1]);
            award.set_money(fields[2]);
            award.set_voucher(fields[3]);
            awards.push_back(award);
        }
        ScrollAwardCellView* strip = ScrollAwardCellView::create();
        stage.scene()->addChild(strip);
        strip->setAwardInfo(awards);
        std::vector<float> xs;
        for (PrizeItemCell* cell : all<PrizeItemCell>(strip)) {
            xs.push_back(cell->getPositionX());
        }
        EXPECT_EQ(xs, c.xs) << c.xs.size() << " cells";
        // The inner container is never narrower than the strip itself.
        EXPECT_FLOAT_EQ(strip->scrollView()->getInnerContainerSize().width, std::max(c.innerWidth, 492.0f));
        stage.step();
        strip->removeFromParent();
    }
}

// Only c2 is stored as a friend, so of three opponents the second item starts with its button off
// and the third can still ask.
TEST_F(BattleSettlementViewTest, AWonMatchShowsTheOpponentsFromTheRightAndAFriendCannotBeAskedAgain)
{
    pb::ImPlayerInfo friendInfo;
    friendInfo.set_charid("c2");
    friendInfo.set_charname("Two");
    friendInfo.set_gender(pb::GIRL);
    friendInfo.set_level(3);
    IMData::getInstance()->setFriendInfo(friendInfo);
    for (int count : {1, 3}) {
        SCOPED_TRACE(count);
        pb::msg_BattleResultBro result = resultOf(pb::MATCH_SPORTS, pb::WIN);
        for (int i = 1; i <= count; ++i) {
            // The temporary string lives until the call ends, and the message keeps its own copy.
            addPlayer(result, ("c" + std::to_string(i)).c_str(), pb::LOST);
        }
        BattleSettlementView2* view = show(result);
        // At 2.4 seconds the items exist but have not begun to move; a longer wait could miss the
        // starting position checked below.
        stage.stepSeconds(2.4f);
        std::vector<OpponentInfoItem*> items = all<OpponentInfoItem>(view->getSettlementGroup());
        ASSERT_EQ(items.size(), static_cast<size_t>(count));
        const float width = items[0]->getSize().width;
        // With a width of 200, say, a lone item would start at 100 + 1280 - 256 = 1124 and the
        // first of three at 1380.
        const float offset = count == 1 ? -256 : 0;
        EXPECT_FLOAT_EQ(items[0]->getPositionX(), width / 2 + 1280 + offset) << "before its move";
        EXPECT_TRUE(all<ScrollAwardCellView>(view).empty()) << "no award strip";
        if (count == 3) {
            EXPECT_FALSE(items[1]->addFriendButton()->isTouchEnabled()) << "already a friend";
            EXPECT_TRUE(items[2]->addFriendButton()->isTouchEnabled());
            // The handler gets no sender, so the press has to work from the item alone. No step
            // follows, so the button must go off within the call.
            items[2]->onTouchButtonHandler(nullptr, ui::TOUCH_EVENT_ENDED);
            EXPECT_FALSE(items[2]->addFriendButton()->isTouchEnabled()) << "asked once";
        }
        view->removeFromParent();
    }
}

TEST_F(BattleSettlementViewTest, EliteTrainingShowsOnlyThatItScoresNothing)
{
    pb::msg_BattleResultBro result = resultOf(pb::ELITE_MATCH, pb::WIN);
    // Built by hand instead of through show, so that the training flag is set before the view
    // enters the scene.
    BattleSettlementView2* view = BattleSettlementView2::create(pb::ELITE_MATCH, &result);
    view->setIsEliteTraining(true);
    stage.scene()->addChild(view);
    stage.stepSeconds(2.5f);
    EXPECT_EQ(infoTexts(view), std::vector<std::string>{LanguageManager::translate("ELIT_TRAINING_MODE_NOT_SCORE")});
}

// A counted elite match shows the season score it moved, as the server's award gives it: a win's gain, a
// loss's fall (a negative change).
TEST_F(BattleSettlementViewTest, AnEliteMatchShowsTheScoreWonOrLost)
{
    struct Case {
        pb::PlayerBattleResultType outcome;
        int score, credit;
        std::vector<std::string> texts;
    };
    // A gain is written with a plus sign and a loss with its own minus; a credit of 0 still gets
    // its glory line. The draw has an award entry too, with zeros, yet shows nothing but the
    // defeat hint.
    const Case cases[] = {
        {pb::WIN,
         30,
         5,
         {LanguageManager::translate("ELITE_MATCH_WIN_TIPS"), "+30",
          LanguageManager::translate("ELITE_MATCH_GLORY_LABEL"),
          LanguageManager::translate("ELITE_MATCH_GLORY_TEXT", 5)}},
        {pb::LOST,
         -12,
         0,
         {LanguageManager::translate("ELITE_MATCH_FAILED_TIPS"), "-12",
          LanguageManager::translate("ELITE_MATCH_GLORY_LABEL"),
          LanguageManager::translate("ELITE_MATCH_GLORY_TEXT", 0)}},
        {pb::DRAW, 0, 0, {LanguageManager::translate("BATTLE_FAILED_TIPS")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        pb::msg_BattleResultBro result = resultOf(pb::ELITE_MATCH, c.outcome);
        pb::PD_GameAwardInfo* award = result.mutable_playerresults(0)->add_awardinfo();
        award->set_elitescore(c.score);
        award->set_elitecredit(c.credit);
        BattleSettlementView2* view = show(result);
        stage.stepSeconds(2.6f);
        EXPECT_EQ(infoTexts(view), c.texts);
        view->removeFromParent();
    }
}

TEST_F(BattleSettlementViewTest, TheCharactersBarFollowsTheLevelGainedAndANeedOfNothingIsFull)
{
    struct Case {
        const char* name;
        int resultLevel, cur, next, add;
        int percent, levelUps;
    };
    // cur is the experience after the battle. In the second case 10 is less than the 20 added, so
    // a level was passed: one level-up, then 10 / 200 = 5 percent. In the third 50 covers the 20,
    // so the bar goes to 50 / 200 = 25 without one. Level 60 is full whatever the numbers, and a
    // need of 0 counts as full instead of being divided by.
    const Case cases[] = {{"top level", 60, 50, 200, 20, 100, 0},
                          {"a level gained", 20, 10, 200, 20, 5, 1},
                          {"a share gained", 20, 50, 200, 20, 25, 0},
                          {"no need to the next level", 20, 50, 0, 20, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_curexp(c.cur);
        character->set_nextlevelexp(c.next);
        pb::msg_BattleResultBro result = resultOf(pb::ROBOT_SPORTS, pb::LOST);
        result.mutable_playerresults(0)->set_level(c.resultLevel);
        result.mutable_playerresults(0)->set_commonexp(c.add);
        BattleSettlementView2* view = show(result);
        stage.stepSeconds(3.5f);
        HeadCell* cell = view->getHeadCells().at(0);
        EXPECT_EQ(cell->getTargetPercent(), c.percent);
        EXPECT_EQ(cell->progressBar()->getPercent(), c.percent);
        EXPECT_EQ(cell->levelUpsShown(), c.levelUps);
        view->removeFromParent();
    }
}

TEST_F(BattleSettlementViewTest, AGeneralHeldByTheCharactersLevelShowsTheMaxLevelFlag)
{
    GeneralData2* generals = GeneralData2::getInstance();
    // The need is stored under the level to be reached, 21, one above the record's 20.
    generals->levelNeedExpMap[21] = 400;
    pb::CharacterGeneralDef2 record;
    record.set_generalid("g0");
    // The id of the first general in resultOf, so the head finds this record.
    record.set_templateid(1001);
    // Level with the character, who is at 20 as well, so the general cannot rise further.
    record.set_level(20);
    record.set_curexp(399);
    record.set_skillid(0);
    record.set_starlevel(1);
    generals->addCharacterGeneral(record);
    BattleSettlementView2* view = show(resultOf(pb::STORY, pb::WIN, 1));
    stage.stepSeconds(2.5f);
    // Head 0 is the character's; the generals follow from 1.
    HeadCell* cell = view->getHeadCells().at(1);
    EXPECT_TRUE(cell->maxLevelFlag()->isVisible());
    EXPECT_FALSE(cell->expBase()->isVisible());
    // 399 / 400 is 99.75 percent, cut to 99 and not rounded up.
    EXPECT_EQ(cell->progressBar()->getPercent(), 99);
}

TEST_F(BattleSettlementViewTest, LevelUpFillsPlayOneArmatureASecondAndSettleAtTheFraction)
{
    // A call with 0 still plays one armature, so 0 and 2 end at counts of 1 and 2.
    for (int levelUps : {0, 2}) {
        SCOPED_TRACE(levelUps);
        HeadCell* cell = HeadCell::create();
        stage.scene()->addChild(cell);
        cell->setProgressWithLevelUps(0.4f, levelUps);
        stage.stepSeconds(0.9f);
        EXPECT_EQ(cell->levelUpsShown(), 0);
        stage.stepSeconds(0.2f);
        EXPECT_EQ(cell->levelUpsShown(), 1);
        // 3.6 seconds in all, enough for two fills of a second each and the last stretch to 0.4 of
        // the bar.
        stage.stepSeconds(2.5f);
        EXPECT_EQ(cell->levelUpsShown(), std::max(levelUps, 1));
        EXPECT_EQ(cell->progressBar()->getPercent(), 40);
        cell->removeFromParent();
    }
}

}  // namespace
}  // namespace vela::test
