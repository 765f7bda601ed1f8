// An elite match played through against the local game server at 19:30: two players, each a client of its own on
// the view stage (the test's own and a case of this binary in a child process, told its part through
// VELA_ELITE_MATCH_CLIENT). Each opens the elite season from the PVP mode choice by its button, sets four of the
// week's generals by taps and searches; the server pairs them, both load the matched battle and the relay runs it
// on both. The rival flees by the pause layer; at the next tick its side dies on the other client, whose battle
// ends won. The flee, and the settlement's return button on the other, bring each back to a new mode choice with
// the elite season over it, and the server's record of each shows the match: an entry taken from both, the win's
// score and honour for the one who stayed, nothing for the one who fled. After the open hours the elite button
// shows the season's ranks from the server's list, the one who stayed first, and its practice button the mode
// view again.
#include "../../battle/net/NetTestWorld.h"
#include "ChildCase.h"
#include "EliteFixtures.h"
#include "SeamStandIn.h"
#include "ServerReplies.h"
#include "StageBattles.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseButton.h"
#include "battle/BattleSession.h"
#include "battle/net/BattleNetNotices.h"
#include "battle/net/BattleRoots.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "model/proxy/RankProxy.h"
#include "pb/battle.pb.h"
#include "pb/messageId.pb.h"
#include "scene/PVP/PVPModeChooseView.h"
#include "tips/AlertBox.h"
#include "view/elite/AshvaneElitePages.h"
#include "view/elite/AshvaneEliteView.h"
#include "view/elite/AshvaneGeneralCell.h"
#include "view/elite/AshvaneModeView.h"
#include "view/settlement/BattleSettlementView2.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vela::test {
namespace {

// The logic steps each client plays before the rival flees.
constexpr unsigned int kPlayedSteps = 150;

// A client's part: "name port flees".
struct Part {
    std::string name;
    int port = 0;
    bool flees = false;

    static Part parse(const std::string& text)
    {
        Part part;
        std::istringstream(text) >> part.name >> part.port >> part.flees;
        return part;
    }
    std::string text() const { return name + " " + std::to_string(port) + " " + std::to_string(flees); }
};

// What a client's record on the server holds of the season.
struct Season {
    int entriesLeft = 0;
    int score = 0;
    int honour = 0;
    bool operator==(const Season& other) const
    {
        return entriesLeft == other.entriesLeft && score == other.score && honour == other.honour;
    }
};

std::ostream& operator<<(std::ostream& out, const Season& season)
{
    return out << season.entriesLeft << " entries, score " << season.score << ", honour " << season.honour;
}

// A new player of the season, from the mode choice's elite button to the search, and the paired battle played
// for a while.
void walkIntoTheMatch(ViewStage& stage, const Part& part)
{
    // The shipped tables (the PVP map's among them), as the start-up loads them.
    DataManager::sharedDataManager()->parseAllTemplateData();
    readTheSeasonAt(eliteDayAt(19));
    ASSERT_TRUE(logInToTheSeason(part.port, part.name + "-account", part.name));
    CBattleNet* battles = CBattleNet::sharedBattleNet();  // hears the loading start
    unsigned int steps = 0;
    battles->setStepObserver([&steps](unsigned int, uint64_t) { ++steps; });

    PVPModeChooseView* hub = PVPModeChooseView::create();
    ASSERT_NE(hub, nullptr);
    stage.scene()->addChild(hub);
    stage.stepSeconds(0.5f);  // past the entry's touch block
    stage.tap(ViewStage::widget(hub, "button_ashvane_btn"));
    stage.step(2);
    auto* view = shownOn<AshvaneModeView>(stage.scene());
    ASSERT_NE(view, nullptr) << "the elite button opens the season's mode view in its hours";
    for (int cell : {0, 4, 8, 12}) {
        stage.tap(view->poolCell(cell));
        stage.stepSeconds(AshvaneModeView::kFlightSeconds + 0.1f);
    }
    stage.tap(view->searchButton());
    ASSERT_TRUE(stage.stepUntil([&steps] { return steps >= kPlayedSteps; }, kPatience * 4))
        << "paired, loaded and relayed: " << steps << " steps";
    EXPECT_EQ(battles->getBattleMode(), pb::ELITE_MATCH);
    battles->setStepObserver(nullptr);
}

// The scene the match came back to: a new mode choice with the elite season's mode view over it.
void expectTheSeasonBack(ViewStage& stage)
{
    ASSERT_TRUE(stage.stepUntil([&stage] {
        VLScene* scene = runningScene();
        return scene != stage.scene() && shownOn<PVPModeChooseView>(scene) && shownOn<AshvaneModeView>(scene);
    })) << "the mode choice and the elite season";
}

Season storedSeason()
{
    EXPECT_TRUE(fetchPlayerRecord());
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    return {static_cast<int>(record.dailyelitematchtimes()), static_cast<int>(record.elitematchscore()),
            static_cast<int>(record.honourvalue())};
}

void leaveTheStage()
{
    NetConnection::getInstance()->close();
    CBattleNet::purgeSharedBattleNet();
    TimeData::setClock(nullptr);
}

TEST(EliteMatchClient, Flees)
{
    const char* part = std::getenv("VELA_ELITE_MATCH_CLIENT");
    if (part == nullptr) {
        GTEST_SKIP() << "the rival of the elite match test, started by it";
    }
    ViewStage stage;
    ASSERT_NO_FATAL_FAILURE(walkIntoTheMatch(stage, Part::parse(part)));
    ASSERT_NO_FATAL_FAILURE(fleeTheBattle(stage));
    expectTheSeasonBack(stage);
    EXPECT_EQ(storedSeason(), (Season{4, 0, 0})) << "a flee from a score of 0 costs nothing";
    leaveTheStage();
}

TEST(EliteMatchBattleTest, ARivalWhoFleesLosesAndBothComeBackToTheEliteSeasonWithTheServersResult)
{
    TempDir dir;
    const std::string clockFile = dir.write("clock", std::to_string(eliteDayAt(19)));
    LocalGameServer server({"--clock", clockFile, "--match-wait", "120", "--new-character-level", "30", "--battle-tick",
                            "0.05", "--battle-loading-timeout", "120"});
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.httpPort());
    ASSERT_GT(port, 0);
    const pid_t rival =
        spawnCase("EliteMatchClient.Flees", "VELA_ELITE_MATCH_CLIENT", Part{"Fleer", port, true}.text());
    ViewStage stage;
    std::vector<pb::PlayerBattleResult> results;
    const VLNotificationSubscription settled =
        BattleNetNotices::kBattleResult.observe([&results](const pb::msg_BattleResultBro* result) {
            results.assign(result->playerresults().begin(), result->playerresults().end());
        });
    ASSERT_NO_FATAL_FAILURE(walkIntoTheMatch(stage, Part{"Stayer", port, false}));
    const std::string self = PlayerInfoData::getInstance()->getCharDef().charid();

    BattleSettlementView2* settlement = nullptr;
    ASSERT_TRUE(stage.stepUntil(
        [&settlement] {
            settlement = shownOn<BattleSettlementView2>(runningScene());
            return settlement && settlement->getReturnButton();
        },
        kPatience * 4))
        << "the rival's side died and the battle ended";
    ASSERT_EQ(results.size(), 2u);
    for (const pb::PlayerBattleResult& line : results) {
        SCOPED_TRACE(line.charname());
        const bool stayed = line.charid() == self;
        EXPECT_EQ(line.result(), stayed ? pb::WIN : pb::LOST);
        ASSERT_EQ(line.awardinfo_size(), 1);
        EXPECT_EQ(line.awardinfo(0).elitescore(), stayed ? 3 : 0);
        EXPECT_EQ(line.awardinfo(0).elitecredit(), stayed ? 10 : 0);
    }
    stage.tap(ViewStage::centreOf(settlement->getReturnButton()));
    EXPECT_EQ(CBattleNet::sharedBattleNet()->getBattleRoot(), nullptr);
    expectTheSeasonBack(stage);
    auto* season = shownOn<AshvaneModeView>(runningScene());
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(ViewStage::labelText(season, "Label_komoney1"), "10") << "the win's honour";
    EXPECT_EQ(ViewStage::labelText(season, "enter_count_txt2"), "4") << "the entry the pairing took";
    EXPECT_EQ(storedSeason(), (Season{4, 3, 10}));

    // After the open hours the elite button shows the season's ranks, from the server's elite list: the stayer
    // with the win's score; the fleer, of no score, is not ranked.
    RankProxy::getInstance()->init();
    const int32_t closed = eliteDayAt(22);
    ASSERT_EQ(dir.write("clock", std::to_string(closed)), clockFile);
    TimeData::setClock([closed] { return closed; });
    stage.stepSeconds(1.0f);  // past the return's fade and the mode choice's entry block
    stage.tap(ViewStage::widget(season, "close_btn"));
    stage.step();
    EXPECT_EQ(shownOn<AshvaneModeView>(runningScene()), nullptr);
    auto* hub = shownOn<PVPModeChooseView>(runningScene());
    ASSERT_NE(hub, nullptr);
    stage.tap(ViewStage::widget(hub, "button_ashvane_btn"));
    stage.step();
    auto* ranks = shownOn<AshvaneEliteView>(runningScene());
    ASSERT_NE(ranks, nullptr) << "outside the open hours the button opens the season's information";
    ui::Widget* first = ranks->rankPage()->row(0);
    ASSERT_TRUE(stage.stepUntil([first] { return ViewStage::labelText(first, "name_txt") == "Stayer"; }));
    EXPECT_EQ(ViewStage::labelText(first, "score_txt2"), "3");
    EXPECT_EQ(ViewStage::labelText(first, "rank_name_txt"), CBattleModeProxy2::byScoreGetEliteRankName(3));
    EXPECT_EQ(ViewStage::labelText(ranks->rankPage()->row(1), "name_txt"), "------");
    // Its practice button opens the mode view at any hour, over a new mode choice.
    VLScene* informed = runningScene();
    stage.tap(ViewStage::widget(ranks, "practice_btn"));
    EXPECT_TRUE(stage.stepUntil([informed] {
        VLScene* scene = runningScene();
        return scene != informed && shownOn<PVPModeChooseView>(scene) && shownOn<AshvaneModeView>(scene);
    })) << "the practice's mode view";
    EXPECT_TRUE(waitForChild(rival, std::chrono::seconds(240))) << "the rival fled and came back";
    leaveTheStage();
}

// The first side of the controller's test battle (NetTestWorld).
class NorthSession : public BattleSession {
public:
    std::string profileCharId() const override { return "north"; }
};

// A relayed elite match that goes out of step (a tick that does not parse) comes back to a fresh elite season
// through a fade; the desync box, shown while the fade runs, stays on the season once the fade is over.
TEST(EliteMatchBattleTest, TheDesyncBoxOfAMatchStaysOnTheEliteSeasonItComesBackTo)
{
    ViewStage stage;
    DataManager::sharedDataManager()->parseAllTemplateData();
    readTheSeasonAt(eliteDayAt(19));
    NorthSession session;
    SeamStandIn<BattleSession> self{session};
    RootsOf<NetTestWorld> worlds;
    SeamStandIn<BattleRoots> roots{worlds};
    TempDir states;
    CBattleNet* battles = CBattleNet::sharedBattleNet();
    battles->setStateFolder(states.path());
    ASSERT_TRUE(battles->onRecvBattleStart(netTestSetup(pb::ELITE_MATCH), pb::MapDef()));
    pb::msg_BattlePlayerActBro tick;
    tick.set_battleid(7);
    tick.set_tickcount(1);
    deliverReply(pb::BATTLE_ACTION, tick);
    const std::string garbage = "\x0a\x05";
    deliverReply(pb::BATTLE_ACTION, &garbage);
    ASSERT_EQ(battles->getBattleRoot(), nullptr) << "out of step, released";
    stage.stepSeconds(1);
    VLScene* scene = runningScene();
    EXPECT_EQ(dynamic_cast<VLTransitionScene*>(scene), nullptr) << "the fade is over";
    EXPECT_NE(shownOn<AshvaneModeView>(scene), nullptr) << "the elite season came back";
    AlertBox* box = shownOn<AlertBox>(scene);
    ASSERT_NE(box, nullptr) << "the desync box stayed";
    const auto* text = dynamic_cast<ui::Label*>(ViewStage::widget(box, "TextArea"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getStringValue(), LanguageManager::translate("BATTLE_DESYNC"));
    leaveTheStage();
}

}  // namespace
}  // namespace vela::test
