// The arena view against the local game server: two players ranked above
// the test's own, whose view shows them as its opponents (the first on the
// right), greys none of them, shows an opponent's line-up while its card is
// pressed, and opens the formation panel on a challenge and on its line-up
// button, the arena ranking, the rules and the battle reports by its buttons;
// and a challenge played to its settlement.
#include "view/arena/RankSportsView.h"

#include "ArenaServerStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/MapView.h"
#include "battle/net/BattleLoadingNotices.h"
#include "battle/player/BattlePlayer.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/DataManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/TimeData.h"
#include "pb/general.pb.h"
#include "view/arena/ArenaViewNotices.h"
#include "view/arena/NewRankPanel.h"
#include "view/arena/RankSportsBattleReportPanel.h"
#include "view/arena/RankSportsCards.h"
#include "view/arena/RankSportsRulePanel.h"
#include "view/common/PrizePanel.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/settlement/BattleSettlementView2.h"

#include <ctime>
#include <string>
#include <vector>

namespace vela::test {
namespace {

class RankSportsViewServerTest : public ArenaServerStage {
protected:
    // A finger from each city the own side holds to the first the opponent holds, as sending troops takes.
    void dragOwnCitiesToTheOpponents(CBattleLayer& battle)
    {
        const CCity* target = nullptr;
        std::vector<const CCity*> own;
        for (const CCity* city : battle.getMapLayer()->getCitys()) {
            const CBattlePlayer* owner = city->getOwner();
            if (owner != nullptr && owner->isSelf()) {
                own.push_back(city);
            } else if (owner != nullptr && target == nullptr) {
                target = city;
            }
        }
        for (const CCity* from : own) {
            if (target != nullptr) {
                stage->press(screenOf(battle, *from));
                stage->drag(screenOf(battle, *target));
                stage->release(screenOf(battle, *target));
            }
        }
    }
    static VLPoint screenOf(CBattleLayer& battle, const CCity& city)
    {
        return battle.getMapView()->convertToWorldSpace(
            VLPoint(static_cast<float>(city.getXPos()), static_cast<float>(city.getYPos())));
    }
};

TEST_F(RankSportsViewServerTest, ShowsTheServersOpponentsAndOpensWhatItsButtonsName)
{
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(storePlayer("Ann", [] {  // Ann's generals: her line-up shows one
        pb::msg_charGenerals generals;
        return askFor(pb::CHARACTER_GENERALS, nullptr, generals);
    }));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));

    ArenaViewNotices::kShowRankSportsView.post();
    auto* view = onScene<RankSportsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return view->card(1)->getCurrentRankPlayerInfo() != nullptr; }))
        << "the server's opponents arrived";
    stage->stepSeconds(0.5f);
    EXPECT_EQ(labelText(view->card(2)->cardWidget(), "name"), "Bob") << "the first opponent on the right";
    EXPECT_EQ(labelText(view->card(1)->cardWidget(), "name"), "Ann");
    EXPECT_FALSE(view->card(0)->cardWidget()->isVisible()) << "only two players rank above";
    EXPECT_EQ(labelText(view->card(1)->cardWidget(), "rank_label"), "Place 1");
    EXPECT_TRUE(view->card(1)->challengeButton()->isTouchEnabled());
    auto* ownRank = dynamic_cast<ui::LabelAtlas*>(ViewStage::widget(view, "rank_text"));
    ASSERT_NE(ownRank, nullptr);
    EXPECT_STREQ(ownRank->getStringValue(), "3");
    EXPECT_EQ(labelText(view->layoutRoot(), "text_2"), "5") << "the day's challenges";
    EXPECT_EQ(labelText(view->layoutRoot(), "Label_time_show"), "You may challenge");
    stage->expectGolden("goldens/arena/rank_sports_view.png");

    // Pressing a card shows its line-up at once; the next touch anywhere hides it.
    const VLPoint card = ViewStage::centreOf(view->card(1)->cardWidget());
    stage->press(card);
    EXPECT_TRUE(view->generalPanel()->isVisible());
    stage->release(card);
    EXPECT_TRUE(ViewStage::widget(view->generalPanel(), "general_bg_1")->isVisible()) << "Ann's general";
    EXPECT_FALSE(ViewStage::widget(view->generalPanel(), "general_bg_2")->isVisible());
    stage->tap(ViewStage::widget(view, "Button_rank"));
    EXPECT_FALSE(view->generalPanel()->isVisible());
    EXPECT_EQ(onScene<NewRankPanel>(), nullptr) << "that touch was the mask's";

    stage->tap(ViewStage::widget(view, "Button_rank"));
    NewRankPanel* ranking = onScene<NewRankPanel>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->rankType(), pb::ARENA);
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return !ranking->rankListView()->rows().empty(); }))
        << "the ranking's lists arrived";
    ranking->close();

    // A won fight, as the settlement logs it, is a line of the reports, stamped at a local 12:00.
    std::tm noon{};
    noon.tm_year = 2027 - 1900;
    noon.tm_mday = 1;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const auto at = static_cast<int32_t>(std::mktime(&noon));
    TimeData::setClock([at] { return at; });
    TimeData::getInstance()->setOffset(0);
    RankSportsProxy::getInstance()->addWinRecordLog(view->card(1)->getCurrentRankPlayerInfo()->charid());
    stage->tap(ViewStage::widget(view, "Button_info"));
    auto* reports = onScene<RankSportsBattleReportPanel>();
    ASSERT_NE(reports, nullptr);
    ASSERT_EQ(reports->list()->getChildrenCount(), 1u);
    auto* line = dynamic_cast<ui::Widget*>(reports->list()->getChildren()->objectAtIndex(0));
    EXPECT_EQ(labelText(line, "time"), "12:00:00");
    EXPECT_EQ(labelText(line, "name_1"), "You");
    EXPECT_EQ(labelText(line, "name_2"), "Ann");
    EXPECT_EQ(labelText(line, "text_2"), "rose to");
    EXPECT_EQ(labelText(line, "rank"), "1");
    stage->stepSeconds(0.5f);  // grown in
    stage->expectGolden("goldens/arena/battle_reports.png");
    stage->tap(ViewStage::widget(reports, "button_close"));
    EXPECT_EQ(reports->getParent(), nullptr);

    // The rules close on a touch anywhere, their page too.
    stage->tap(ViewStage::widget(view, "Button_rule"));
    auto* rules = onScene<RankSportsRulePanel>();
    ASSERT_NE(rules, nullptr);
    stage->tap(ViewStage::centreOf(rules->layoutRoot()));
    EXPECT_EQ(rules->getParent(), nullptr);

    // No arena line-up yet: the strip shows the common one, the character first.
    EXPECT_TRUE(view->ownCell(0)->isVisible());
    stage->tap(ViewStage::widget(view, "button_change_squad"));
    auto* squad = onScene<BattleFormationPanel>();
    ASSERT_NE(squad, nullptr) << "the arena line-up is edited in the formation panel";
    squad->close();
    stage->step();

    stage->tap(view->card(1)->challengeButton());
    auto* formation = onScene<BattleFormationPanel>();
    EXPECT_NE(formation, nullptr) << "a challenge goes through the formation panel";
    NetConnection::getInstance()->close();
}

// A challenge as the player plays it: the opponent's challenge button, the
// formation panel's start, the battle-entry animation while the battle
// loads, the battle won by dragging from the own city to the opponent's,
// and the server's outcome, from its replay of the orders the report
// carries, in the settlement with the arena's prize money on a prize panel
// over it.
TEST_F(RankSportsViewServerTest, AChallengeWonByTapsSettlesFromTheServersReplayWithTheArenaPrize)
{
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(storePlayer("Ann"));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));
    pb::msg_charGenerals generals;
    ASSERT_TRUE(askFor(pb::CHARACTER_GENERALS, nullptr, generals));
    ASSERT_TRUE(ask(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, pb::GET_BATTLE_FORMATION_CONFIGS));
    DataManager::sharedDataManager()->parseAllTemplateData();

    ArenaViewNotices::kShowRankSportsView.post();
    auto* view = onScene<RankSportsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return view->card(2)->getCurrentRankPlayerInfo() != nullptr; }));
    stage->stepSeconds(0.5f);
    ASSERT_EQ(labelText(view->card(2)->cardWidget(), "name"), "Bob");
    stage->tap(view->card(2)->challengeButton());
    auto* formation = onScene<BattleFormationPanel>();
    ASSERT_NE(formation, nullptr);
    stage->step(10);
    bool entering = false;
    const VLNotificationSubscription loading =
        BattleLoadingNotices::kStartLoadBattle.observe([&] { entering = view->loadingLayer() != nullptr; });
    stage->tap(ViewStage::widget(formation, "start_war_btn"));

    CBattleNet* controller = CBattleNet::sharedBattleNet();
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    ASSERT_TRUE(stage->stepUntil([&] { return registry->getBattle() != nullptr && registry->getBattle()->getIsStart(); },
                                 kPatience * 2))
        << "the arena battle starts";
    const unsigned int battleId = controller->getBattleId();
    BattleSettlementView2* settlement = nullptr;
    const auto settled = [&] {
        VLArray* children = VLDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            settlement = settlement ? settlement : dynamic_cast<BattleSettlementView2*>(children->objectAtIndex(i));
        }
        return settlement && settlement->getReturnButton();
    };
    // Every second of play, a finger from each own city to the opponent's.
    ASSERT_TRUE(stage->stepUntil(
        [&] {
            if (CBattleLayer* battle = registry->getBattle(); battle != nullptr && !battle->getIsOver()) {
                dragOwnCitiesToTheOpponents(*battle);
                stage->stepSeconds(1.0f);
            }
            return settled();
        },
        kPatience * 12))
        << "the battle ends in its settlement";
    EXPECT_TRUE(entering) << "the battle-entry animation played while the battle loaded";
    EXPECT_TRUE(settlement->isWon());
    const std::string log = serverLog();
    const std::string replayed = "arena battle " + std::to_string(battleId) + " replayed: ended=1";
    EXPECT_NE(log.find(replayed), std::string::npos) << log;
    EXPECT_NE(log.find("winner=" + PlayerInfoData::getInstance()->getCharDef().charid()), std::string::npos);
    EXPECT_EQ(log.find("the report claims"), std::string::npos) << "the replay agrees with the client";
    PrizePanel* prize = nullptr;
    for (VLObject* child : *settlement->getChildren()) {
        prize = prize ? prize : dynamic_cast<PrizePanel*>(child);
    }
    ASSERT_NE(prize, nullptr) << "the arena's prize money over the settlement";
    const VLKeepAlive keepPrize(prize);
    EXPECT_EQ(prize->getKind(), PrizePanel::kArena);
    auto* money = dynamic_cast<PrizeCell*>(prize->cellRow()->getChildren()->objectAtIndex(0));
    ASSERT_NE(money, nullptr);
    EXPECT_STREQ(money->countLabel()->getStringValue(), "20");
    // The panel takes the first tap: the settlement stays until it is gone.
    stage->step(30);
    stage->tap(ViewStage::centreOf(settlement->getReturnButton()));
    EXPECT_NE(settlement->getParent(), nullptr);
    stage->tap(prize->button());
    stage->step();
    EXPECT_EQ(prize->getParent(), nullptr);
    stage->tap(ViewStage::centreOf(settlement->getReturnButton()));
    stage->step();
    EXPECT_EQ(controller->getBattleRoot(), nullptr);
    controller->releaseBattle(nullptr);
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
