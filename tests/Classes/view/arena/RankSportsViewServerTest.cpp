// The arena view against the local game server: two players ranked above
// the test's own, whose view shows them as its opponents (the first on the
// right), greys none of them, shows an opponent's line-up while its card is
// pressed, and opens the formation panel on a challenge (also before the
// server told the own place) and on its line-up button, the arena ranking,
// the rules and the battle reports by its buttons; a challenge played to its
// settlement, which the server's replay of it reproduces; cards that keep
// their opponents through a refresh; a fight lost to another client,
// which the loser's open reports show; and the player ranked first, told
// why no opponent shows.
#include "view/arena/RankSportsView.h"

#include "ArenaServerStage.h"
#include "ChildCase.h"
#include "LayoutCheck.h"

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
#include "battle/net/BattleNet.h"
#include "battle/player/BattlePlayer.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "manager/DataManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/CharacterProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/SoldierProxy.h"
#include "pb/general.pb.h"
#include "platform/PostLogManager.h"
#include "support/user_default/VLUserDefault.h"
#include "view/arena/NewRankPanel.h"
#include "view/arena/RankSportsBattleReportPanel.h"
#include "view/arena/RankSportsCards.h"
#include "view/arena/RankSportsRulePanel.h"
#include "view/common/PrizePanel.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/settlement/BattleSettlementView2.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// The server's seed for the arena battles played to their end: who wins is
// the seed's (with some seeds Bob holds his keep to the time-over); with
// this one Cid beats Bob, Bob in the other client beats Ann, then Cid Ann.
constexpr const char* kBattleSeed = "20";
// The longest arena battle with its opening and time-over, in the server's seconds.
constexpr long kArenaBattleSeconds = 700;

class RankSportsViewServerTest : public ArenaServerStage {
protected:
    // Ann and Bob stored, Cid logged in with his starting general, the
    // arena view opened and Bob challenged, with a count-down of a second
    // or, `wholeCountdown`, the arena's own (`drag`: challenge's). The
    // settlement, or null (a failure reported) when none came.
    BattleSettlementView2* playChallenge(bool drag, bool wholeCountdown = false)
    {
        EXPECT_TRUE(storePlayer("Ann") && storePlayer("Bob") && logInChallenger("Cid", Account::kNew, wholeCountdown));
        RankSportsView* view = openArenaFromThePvpHub();
        if (view == nullptr || !opponentShown(*view, 2)) {
            ADD_FAILURE() << "the arena view shows its opponents";
            return nullptr;
        }
        EXPECT_EQ(ViewStage::labelText(view->card(2)->cardWidget(), "name"), "Bob");
        return challenge(*view, 2, drag);
    }

    // The player of the test logged in with what the line-up needs, the battle's count-down a second or,
    // `wholeCountdown`, the arena's own.
    bool logInChallenger(const std::string& name, Account account = Account::kNew, bool wholeCountdown = false)
    {
        if (!logInViewer(name, account)) {
            return false;
        }
        DataManager::sharedDataManager()->parseAllTemplateData();
        receiveTheLoginsRecords();
        ConfigManager* config = ConfigManager::getInstance();
        countdown = config->battleStartCountdownTime;
        config->battleStartCountdownTime = wholeCountdown ? countdown : 1;
        return true;
    }

    // Whether the card came to show an opponent; the view slid in.
    bool opponentShown(RankSportsView& view, int card)
    {
        const bool shown =
            stage->stepInRealTimeUntil([&] { return view.card(card)->getCurrentRankPlayerInfo() != nullptr; });
        stage->stepSeconds(0.5f);
        return shown;
    }

    // The names the three cards show, the left one first.
    static std::vector<std::string> cardNames(RankSportsView& view)
    {
        std::vector<std::string> names;
        for (int card = 0; card < 3; ++card) {
            names.push_back(ViewStage::labelText(view.card(card)->cardWidget(), "name"));
        }
        return names;
    }

    // The card's opponent challenged and the battle played to its settlement, with the count-down
    // logInChallenger set; `drag`: a finger from the own city to the opponent's as the battle starts. The
    // settlement, or null (a failure reported) when none came. The battle's last logic step and its state
    // hash go to lastFrame and lastHash.
    BattleSettlementView2* challenge(RankSportsView& view, int card, bool drag)
    {
        EXPECT_TRUE(awaitAnswers());
        stage->tap(view.card(card)->challengeButton());
        auto* formation = onScene<BattleFormationPanel>();
        if (formation == nullptr) {
            ADD_FAILURE() << "a challenge goes through the formation panel";
            return nullptr;
        }
        stage->step(10);
        bool entering = false;
        const VLNotificationSubscription loading =
            BattleLoadingNotices::kStartLoadBattle.observe([&] { entering = view.loadingLayer() != nullptr; });
        CBattleNet::sharedBattleNet()->setStepObserver([this](unsigned int frame, uint64_t hash) {
            lastFrame = frame;
            lastHash = hash;
        });
        stage->tap(ViewStage::widget(formation, "start_war_btn"));
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        bool dragged = !drag;
        bool begun = false;
        BattleSettlementView2* settlement = nullptr;
        const bool settled = stage->stepUntil(
            [&] {
                CBattleLayer* battle = registry->getBattle();
                if (!begun && battle != nullptr && battle->getIsStart()) {
                    begun = true;
                    advanceServerClock(kArenaBattleSeconds);
                }
                if (!dragged && battle != nullptr && battle->getIsStart()) {
                    battleId = CBattleNet::sharedBattleNet()->getBattleId();
                    dragOwnCityToTheOpponents(*battle);
                    dragged = true;
                }
                VLArray* children = VLDirector::sharedDirector()->getRunningScene()->getChildren();
                for (unsigned int i = 0; children && i < children->count(); ++i) {
                    settlement =
                        settlement ? settlement : dynamic_cast<BattleSettlementView2*>(children->objectAtIndex(i));
                }
                return settlement && settlement->getReturnButton();
            },
            kPatience * 8);
        EXPECT_TRUE(settled) << "the battle ends in its settlement";
        EXPECT_TRUE(entering) << "the battle-entry animation played while the battle loaded";
        return settled ? settlement : nullptr;
    }

    // The settlement's prize panel, or null.
    static PrizePanel* prizeOver(BattleSettlementView2& settlement)
    {
        PrizePanel* prize = nullptr;
        for (VLObject* child : *settlement.getChildren()) {
            prize = prize ? prize : dynamic_cast<PrizePanel*>(child);
        }
        return prize;
    }

    // A won challenge's prize taken and its settlement left, as a player does: the arena view that comes
    // back, once its own card shows the place `rank`; null when it did not.
    RankSportsView* backInTheArena(BattleSettlementView2& won, const std::string& rank)
    {
        PrizePanel* prize = prizeOver(won);
        if (prize == nullptr) {
            ADD_FAILURE() << "the arena's prize money over the settlement";
            return nullptr;
        }
        stage->step(30);
        stage->tap(prize->button());
        stage->step();
        stage->tap(ViewStage::centreOf(won.getReturnButton()));
        RankSportsView* arena = nullptr;
        const bool back = stage->stepInRealTimeUntil([&] {
            arena = onScene<RankSportsView>();
            auto* shown = arena ? dynamic_cast<ui::LabelAtlas*>(ViewStage::widget(arena, "rank_text")) : nullptr;
            return shown != nullptr && shown->getStringValue() == rank;
        });
        return back ? arena : nullptr;
    }

    // Another client, a case of this binary in a child process (ArenaChallenger): `name` logged in, the
    // opponent on its arena's `card` challenged and beaten, while this client's frames go on when it has a
    // stage. Whether it won.
    bool anotherClientWins(const std::string& name, Account account, int card)
    {
        const std::string won = logs.file("won_by_" + name);
        const std::string part = std::to_string(port) + " " + name + " " + std::to_string(account == Account::kStored) +
                                 " " + std::to_string(card) + " " + won + " " + clockFile;
        const pid_t child = spawnCase("ArenaChallenger.BeatsTheOpponentOfItsCard", "VELA_ARENA_CHALLENGER", part);
        const auto beaten = [&] { return std::ifstream(won).good(); };
        // A child that failed writes nothing: its end stops the wait.
        const bool stepped =
            !stage || stage->stepInRealTimeUntil([&] { return beaten() || childEnded(child); }, kPatience * 8);
        return waitForChild(child, std::chrono::seconds(120)) && stepped && beaten();
    }

    // What the client's login asks for the line-up after the player's
    // record (logInViewer's), received by the model's own handlers over the
    // loaded tables: the leader's skill counts in the fighting power they
    // give, as in the server's replay.
    static void receiveTheLoginsRecords()
    {
        GoodsProxy::getInstance();
        SoldierProxy::getInstance();
        GeneralProxy2::getInstance();
        EquipProxy::getInstance();
        CharacterProxy::getInstance();
        for (int request : {pb::CHARACTER_GOODS_ITEMS, pb::CHARACTER_SOLDIERS, pb::CHARACTER_GENERALS,
                            pb::GET_EQUIP_LIST, pb::GET_BATTLE_FORMATION_CONFIGS, pb::GET_HIRE_INNATE_ABILITY_INFO}) {
            EXPECT_TRUE(ask(request, nullptr, request)) << request;
        }
    }

    void finishChallenge()
    {
        CBattleNet::sharedBattleNet()->setStepObserver(nullptr);
        ConfigManager::getInstance()->battleStartCountdownTime = countdown;
        CBattleNet::sharedBattleNet()->releaseBattle(nullptr);
        NetConnection::getInstance()->close();
    }

    // A finger from the own side's city to the first the opponent holds, as sending troops takes.
    void dragOwnCityToTheOpponents(CBattleLayer& battle)
    {
        CCity* own = nullptr;
        CCity* target = nullptr;
        for (CCity* city : battle.getMapLayer()->getCitys()) {
            const CBattlePlayer* owner = city->getOwner();
            if (owner != nullptr && owner->isSelf()) {
                own = own ? own : city;
            } else if (owner != nullptr) {
                target = target ? target : city;
            }
        }
        ASSERT_TRUE(own != nullptr && target != nullptr);
        stage->press(screenOf(battle, *own));
        stage->drag(screenOf(battle, *target));
        stage->release(screenOf(battle, *target));
    }
    static VLPoint screenOf(CBattleLayer& battle, CCity& city)
    {
        return battle.getMapView()->convertToWorldSpace(
            VLPoint(static_cast<float>(city.getXPos()), static_cast<float>(city.getYPos())));
    }

    static std::string ownId() { return PlayerInfoData::getInstance()->getCharDef().charid(); }

    unsigned int battleId = 0;
    int countdown = 0;
    unsigned int lastFrame = 0;
    uint64_t lastHash = 0;
};

TEST_F(RankSportsViewServerTest, ShowsTheServersOpponentsAndOpensWhatItsButtonsName)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", kBattleSeed}));
    ASSERT_TRUE(storePlayer("Ann", [] {  // Ann's generals: her line-up shows one
        pb::msg_charGenerals generals;
        return askFor(pb::CHARACTER_GENERALS, nullptr, generals);
    }));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));

    auto* view = openArenaFromThePvpHub();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return view->card(1)->getCurrentRankPlayerInfo() != nullptr; }))
        << "the server's opponents arrived";
    stage->stepSeconds(0.5f);
    EXPECT_EQ(ViewStage::labelText(view->card(2)->cardWidget(), "name"), "Bob") << "the first opponent on the right";
    EXPECT_EQ(ViewStage::labelText(view->card(1)->cardWidget(), "name"), "Ann");
    EXPECT_FALSE(view->card(0)->cardWidget()->isVisible()) << "only two players rank above";
    EXPECT_FALSE(ViewStage::widget(view, RankSportsView::kFirstPlaceLine)->isVisible()) << "Cid is not first";
    EXPECT_EQ(ViewStage::labelText(view->card(1)->cardWidget(), "rank_label"), "Place 1");
    EXPECT_TRUE(view->card(1)->challengeButton()->isTouchEnabled());
    auto* ownRank = dynamic_cast<ui::LabelAtlas*>(ViewStage::widget(view, "rank_text"));
    ASSERT_NE(ownRank, nullptr);
    EXPECT_STREQ(ownRank->getStringValue(), "3");
    EXPECT_EQ(ViewStage::labelText(view->layoutRoot(), "text_2"),
              std::to_string(ConfigManager::getInstance()->dailyTotalRankSportsTimes))
        << "the day's challenges, as many on the server as the shipped configuration says";
    EXPECT_EQ(ViewStage::labelText(view->layoutRoot(), "Label_time_show"), "You may challenge");
    stage->expectGolden("goldens/arena/rank_sports_view.png");

    // The score's tips show on a press and go on the next, press after press.
    for (int press = 0; press < 4; ++press) {
        stage->tap(ViewStage::widget(view, "Button_showtips"));
        EXPECT_EQ(view->scoreTips()->getParent() == view, press % 2 == 0) << "press " << press;
    }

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
    ASSERT_TRUE(awaitAnswers()) << "its spinner is gone, so the next tap is not lost under it";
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
    EXPECT_EQ(ViewStage::labelText(line, "time"), "12:00:00");
    EXPECT_EQ(ViewStage::labelText(line, "name_1"), "You");
    EXPECT_EQ(ViewStage::labelText(line, "name_2"), "Ann");
    EXPECT_EQ(ViewStage::labelText(line, "text_2"), "rose to");
    EXPECT_EQ(ViewStage::labelText(line, "rank"), "1");
    stage->stepSeconds(0.5f);  // grown in
    stage->expectGolden("goldens/arena/battle_reports.png");
    stage->tap(ViewStage::widget(reports, "button_close"));
    EXPECT_EQ(reports->getParent(), nullptr);

    // The rules close on a touch anywhere, their page too.
    stage->tap(ViewStage::widget(view, "Button_rule"));
    auto* rules = onScene<RankSportsRulePanel>();
    ASSERT_NE(rules, nullptr);
    stage->expectGolden("goldens/arena/rank_sports_rule_panel.png");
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

// The opponents come before the server tells the own place (here held
// back): their challenges are open meanwhile, and a tap on one goes to the
// formation panel.
TEST_F(RankSportsViewServerTest, AChallengeIsOpenBeforeTheServerTellsTheOwnPlace)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--self-rank-delay", "60"}));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(logInViewer("Cid"));
    RankSportsView* view = openArenaFromThePvpHub();
    ASSERT_TRUE(view != nullptr && opponentShown(*view, 2));
    EXPECT_TRUE(view->card(2)->challengeButton()->isTouchEnabled());
    stage->tap(view->card(2)->challengeButton());
    EXPECT_NE(onScene<BattleFormationPanel>(), nullptr) << "a challenge goes through the formation panel";
    NetConnection::getInstance()->close();
}

// The only player on the server is first in the arena: no one ranks above
// to challenge, and a line in the cards' empty place says so.
TEST_F(RankSportsViewServerTest, ThePlayerRankedFirstIsToldWhyNoOneIsThereToChallenge)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7"}));
    ASSERT_TRUE(logInViewer("Cid"));
    RankSportsView* view = openArenaFromThePvpHub();
    ASSERT_NE(view, nullptr);
    ui::Widget* line = ViewStage::widget(view, RankSportsView::kFirstPlaceLine);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return line->isVisible(); })) << "the own place arrived";
    stage->stepSeconds(0.5f);  // slid in
    EXPECT_EQ(RankProxy::getInstance()->getSelfSportsRank(), 1);
    EXPECT_EQ(ViewStage::labelText(view->layoutRoot(), RankSportsView::kFirstPlaceLine),
              "You are first: no one ranks above you.");
    for (int card = 0; card < RankSportsView::kCards; ++card) {
        EXPECT_FALSE(view->card(card)->cardWidget()->isVisible()) << card;
    }
    stage->expectGolden("goldens/arena/rank_sports_view_first.png");
    // The check presses every button, the score's tips button too, whose tips then stay shown.
    EXPECT_EQ(layoutFaults(*stage, view, "RankSportsView"), std::vector<std::string>{});
    NetConnection::getInstance()->close();
}

// Entering the arena after the hall's point sends the report server (the
// local server's) the arena's point of the start funnel.
TEST_F(RankSportsViewServerTest, EnteringTheArenaReportsItsFunnelPoint)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", kBattleSeed}));
    ASSERT_TRUE(logInViewer("Cid"));
    ConfigHost& host = ConfigManager::getInstance()->host();
    const std::string configured = host.reportUrl();
    host.setReportUrl("http://127.0.0.1:" + std::to_string(server->httpPort()));
    constexpr int kHallPoint = 9;
    VLUserDefault::sharedUserDefault()->setIntegerForKey(PostLogManager::kRemainPointKey, kHallPoint);
    const std::string point = "\"reportInfo\":\"" + std::to_string(RankSportsView::kFunnelPoint) + "\"";
    const auto reported = [&] {
        const std::vector<std::string> reports = server->clientReports();
        return std::any_of(reports.begin(), reports.end(), [&](const std::string& report) {
            return report.find("\"reportType\":\"10\"") != std::string::npos && report.find(point) != std::string::npos;
        });
    };
    const bool opened = openArenaFromThePvpHub() != nullptr;
    const bool sent = stage->stepInRealTimeUntil(reported);
    host.setReportUrl(configured);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(sent) << "the funnel report of the arena";
    NetConnection::getInstance()->close();
}

// A challenge as the player plays it: the opponent's challenge button, the
// formation panel's start, the battle-entry animation while the battle
// loads, the battle to its end, and the server's outcome, its replay's, in
// the settlement: Cid's starting general makes him the stronger, a win,
// with the arena's prize money on a prize panel over it.
TEST_F(RankSportsViewServerTest, AChallengeWonInTheServersReplayShowsTheArenaPrize)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", kBattleSeed}));
    BattleSettlementView2* settlement = playChallenge(false, true);
    ASSERT_NE(settlement, nullptr);
    EXPECT_TRUE(settlement->isWon());
    const std::string log = serverLog();
    EXPECT_NE(log.find("replayed: "), std::string::npos) << log;
    EXPECT_NE(log.find(" winner=" + ownId() + " winner_team=1"), std::string::npos) << log;
    PrizePanel* prize = prizeOver(*settlement);
    ASSERT_NE(prize, nullptr) << "the arena's prize money over the settlement";
    const VLKeepAlive keepPrize(prize);
    EXPECT_EQ(prize->getKind(), PrizePanel::kArena);
    auto* money = dynamic_cast<PrizeCell*>(prize->cellRow()->getChildren()->objectAtIndex(0));
    ASSERT_NE(money, nullptr);
    EXPECT_STREQ(money->countLabel()->getStringValue(), "20");
    // The panel takes the first tap: the settlement stays until it is gone.
    stage->step(30);
    // The battle's last frame shows under the settlement, its figures where the loaded machine's timing left
    // them: a few pixels of it may differ.
    const GoldenTolerance underTheSettlement{24, 40};
    stage->expectGolden("goldens/arena/settlement_prize_panel.png", underTheSettlement);
    stage->tap(ViewStage::centreOf(settlement->getReturnButton()));
    EXPECT_NE(settlement->getParent(), nullptr);
    stage->tap(prize->button());
    stage->step();
    EXPECT_EQ(prize->getParent(), nullptr);
    stage->expectGolden("goldens/arena/arena_settlement.png", underTheSettlement);
    stage->tap(ViewStage::centreOf(settlement->getReturnButton()));
    stage->step();
    EXPECT_EQ(CBattleNet::sharedBattleNet()->getBattleRoot(), nullptr);
    finishChallenge();
}

// The same challenge with the build's battle runner and a drag from the own
// city to Bob's, which sends no troops (an arena battle takes none by
// touch): the report carries the orders and the line-up, and the server
// replays the battle from its seed over the arena's whole count-down, in
// which both sides' automatic play sends troops and Cid, the stronger, takes
// Bob's keep. The client's count-down, shortened to a second, ended its
// battle at the time-over, a loss; the report's claim differs from the
// replay, so the server records the loss and keeps both places.
TEST_F(RankSportsViewServerTest, AReportThatDiffersFromTheServersReplayIsRecordedAsLost)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", kBattleSeed}));
    BattleSettlementView2* settlement = playChallenge(true);
    ASSERT_NE(settlement, nullptr);
    EXPECT_FALSE(settlement->isWon());
    const std::string log = serverLog();
    const size_t replayed = log.find("arena battle " + std::to_string(battleId) + " replayed: ");
    ASSERT_NE(replayed, std::string::npos) << log;
    EXPECT_NE(log.find(" ended=1 ", replayed), std::string::npos) << log;
    EXPECT_NE(log.find("winner=" + ownId(), replayed), std::string::npos) << "the challenger wins the replay";
    EXPECT_NE(log.find("the report claims"), std::string::npos) << log;
    EXPECT_EQ(prizeOver(*settlement), nullptr) << "no prize for a loss";
    stage->step(30);
    stage->tap(ViewStage::centreOf(settlement->getReturnButton()));
    stage->step();
    EXPECT_EQ(CBattleNet::sharedBattleNet()->getBattleRoot(), nullptr);
    finishChallenge();
}

// The challenge played on the screen over the arena's whole count-down,
// with the finger from Cid's city: both sides' automatic play sends troops,
// and Cid, whose starting general makes him the stronger, takes Bob's keep.
// The server's replay of it, from its seed, Cid's line-up built from the
// server's own replies, Bob's record and the orders the report carries, ends
// as the battle on the screen did, at the same logic step, in the same logic
// state (at every checkpoint of the screen's record), with the same winner;
// the server pays the prize and swaps the two places, which the arena view
// shows when the player comes back to it, with the fighting power the server
// reports.
TEST_F(RankSportsViewServerTest, AChallengePlayedOnTheScreenEndsAlikeInTheServersReplay)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", kBattleSeed}));
    BattleSettlementView2* settlement = playChallenge(true, true);
    ASSERT_NE(settlement, nullptr);
    EXPECT_TRUE(settlement->isWon());
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, lastHash);
    const std::string log = serverLog();
    const size_t at = log.find("arena battle " + std::to_string(battleId) + " replayed: ");
    ASSERT_NE(at, std::string::npos) << log;
    const std::string replayed = log.substr(at, log.find('\n', at) - at);
    // The same end, and every checkpoint of the screen's record the replay's own.
    for (const std::string& ending :
         {" digest=" + std::string(digest) + " ended=1 ", std::string(" first_difference=- "),
          " frames=" + std::to_string(lastFrame) + " "}) {
        EXPECT_NE(replayed.find(ending), std::string::npos) << ending << "\n" << log;
    }
    EXPECT_NE(log.find(" winner=" + ownId() + " winner_team=1"), std::string::npos) << log;
    EXPECT_EQ(log.find("the report claims"), std::string::npos) << "the report claims what the replay shows";

    RankSportsView* arena = backInTheArena(*settlement, "2");
    ASSERT_NE(arena, nullptr) << "back in the arena, Cid holds the place Bob held";

    // The line-up, asked for again, comes with the fighting power the server ranks and matches by: the count
    // the own card shows, the model's.
    LoginManager::getInstance();
    ASSERT_TRUE(ask(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, pb::FIGHTING_POWER));
    stage->step();
    const int reported = PlayerInfoData::getInstance()->getFightingPower().fightingpower();
    EXPECT_GT(reported, 0);
    EXPECT_EQ(ViewStage::labelText(arena->layoutRoot(), "self_power_text"), std::to_string(reported));
    finishChallenge();
}

// The cards keep their own opponents: Ann, Bob and Dan rank above Cid, his
// arena shows them, and Bob, in another client, beats Ann meanwhile. The
// refresh button brings the server's new list, in which the two have
// swapped: each card shows whom the new list puts there, and the challenge
// on Bob's old card, now Ann's, is fought against her (Bob, whose starting
// general matches Cid's, would hold): the win gives Cid Ann's new place.
TEST_F(RankSportsViewServerTest, ARefreshThatSwapsTwoOpponentsLeavesEachCardChallengingWhomItShows)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", kBattleSeed}));
    ASSERT_TRUE(storePlayer("Ann") && storePlayer("Bob") && storePlayer("Dan"));
    ASSERT_TRUE(logInChallenger("Cid", Account::kNew, true));
    RankSportsView* view = openArenaFromThePvpHub();
    ASSERT_TRUE(view != nullptr && opponentShown(*view, 0));
    const int opened = TimeData::getInstance()->getNowTimeStamp();
    EXPECT_EQ(cardNames(*view), (std::vector<std::string>{"Ann", "Bob", "Dan"}));
    ASSERT_TRUE(anotherClientWins("Bob", Account::kStored, 2)) << "Bob beat Ann";
    EXPECT_EQ(cardNames(*view), (std::vector<std::string>{"Ann", "Bob", "Dan"})) << "until the refresh";

    EXPECT_TRUE(awaitAnswers());
    // The list may be asked for again two seconds after the last time, sooner it only says so.
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return TimeData::getInstance()->getNowTimeStamp() - opened >= 2; },
                                           std::chrono::seconds(5)));
    stage->tap(ViewStage::widget(view, "button_refresh"));
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return cardNames(*view)[0] == "Bob"; })) << "the new list came";
    EXPECT_EQ(cardNames(*view), (std::vector<std::string>{"Bob", "Ann", "Dan"}));
    EXPECT_EQ(view->card(1)->getCurrentRankPlayerInfo()->charname(), "Ann");
    EXPECT_EQ(view->card(1)->getCurrentRankPlayerInfo()->rank(), 2);
    BattleSettlementView2* settlement = challenge(*view, 1, false);
    ASSERT_TRUE(settlement != nullptr && settlement->isWon()) << "Ann was fought, not Bob";
    EXPECT_NE(backInTheArena(*settlement, "2"), nullptr);
    finishChallenge();
}

// The other client of the cases around it, in a child process of its own:
// told the server's port, its player's name, whether that player is stored,
// the card and the file to write through VELA_ARENA_CHALLENGER.
class ArenaChallenger : public RankSportsViewServerTest {};

TEST_F(ArenaChallenger, BeatsTheOpponentOfItsCard)
{
    const char* given = std::getenv("VELA_ARENA_CHALLENGER");
    if (given == nullptr) {
        GTEST_SKIP() << "the other client of the arena's two-client cases, started by them";
    }
    std::string name;
    std::string won;
    bool stored = false;
    int card = 0;
    std::istringstream(given) >> port >> name >> stored >> card >> won >> clockFile;
    ASSERT_TRUE(logInChallenger(name, stored ? Account::kStored : Account::kNew, true));
    RankSportsView* view = openArenaFromThePvpHub();
    ASSERT_TRUE(view != nullptr && opponentShown(*view, card));
    BattleSettlementView2* settlement = challenge(*view, card, false);
    ASSERT_TRUE(settlement != nullptr && settlement->isWon());
    std::ofstream(won) << "won";
    finishChallenge();
}

// A fight lost to another client while the arena's reports are open: Bob
// has them open over his arena when Cid, in another client, challenges him
// and wins; the server's word of the lost fight comes as it is settled and
// the open reports show it: Cid beat Bob, who fell to Cid's old place.
TEST_F(RankSportsViewServerTest, AFightLostToAnotherClientShowsInTheOpenReports)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", kBattleSeed}));
    ASSERT_TRUE(logInViewer("Bob"));
    RankSportsView* view = openArenaFromThePvpHub();
    ASSERT_NE(view, nullptr);
    stage->stepSeconds(0.5f);
    stage->tap(ViewStage::widget(view, "Button_info"));
    auto* reports = onScene<RankSportsBattleReportPanel>();
    ASSERT_NE(reports, nullptr);
    const VLKeepAlive keepReports(reports);
    EXPECT_EQ(reports->list()->getChildrenCount(), 0u);

    ASSERT_TRUE(anotherClientWins("Cid", Account::kNew, 2)) << "Cid beat Bob";
    ASSERT_TRUE(stage->stepInRealTimeUntil([&] { return reports->list()->getChildrenCount() == 1u; }))
        << "the lost fight reached the open reports";
    EXPECT_EQ(reports->getParent(), stage->scene());
    auto* line = dynamic_cast<ui::Widget*>(reports->list()->getChildren()->objectAtIndex(0));
    EXPECT_EQ(ViewStage::labelText(line, "name_1"), "Cid");
    EXPECT_EQ(ViewStage::labelText(line, "name_2"), "You");
    EXPECT_EQ(ViewStage::labelText(line, "text_2"), "fell to");
    EXPECT_EQ(ViewStage::labelText(line, "rank"), "2");
    NetConnection::getInstance()->close();
}

// A fight lost while away: Cid, in another client, beats Bob, who is not
// logged in; Bob's next visit to the arena hears of it with the opponents
// and his reports show it.
TEST_F(RankSportsViewServerTest, AFightLostWhileAwayShowsInTheReportsOfTheNextVisit)
{
    ASSERT_TRUE(startServer({"--new-character-level", "7", "--draw-seed", kBattleSeed}));
    ASSERT_TRUE(storePlayer("Bob"));
    ASSERT_TRUE(anotherClientWins("Cid", Account::kNew, 2)) << "Cid beat Bob";
    ASSERT_TRUE(logInViewer("Bob", Account::kStored));
    RankSportsView* view = openArenaFromThePvpHub();
    ASSERT_TRUE(view != nullptr && opponentShown(*view, 2));
    EXPECT_EQ(ViewStage::labelText(view->card(2)->cardWidget(), "name"), "Cid") << "Cid holds Bob's place";
    stage->tap(ViewStage::widget(view, "Button_info"));
    auto* reports = onScene<RankSportsBattleReportPanel>();
    ASSERT_NE(reports, nullptr);
    ASSERT_EQ(reports->list()->getChildrenCount(), 1u);
    auto* line = dynamic_cast<ui::Widget*>(reports->list()->getChildren()->objectAtIndex(0));
    EXPECT_EQ(ViewStage::labelText(line, "name_1"), "Cid");
    EXPECT_EQ(ViewStage::labelText(line, "name_2"), "You");
    EXPECT_EQ(ViewStage::labelText(line, "rank"), "2");
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
