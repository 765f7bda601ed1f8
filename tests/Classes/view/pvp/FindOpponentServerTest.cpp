// The find-opponent view against the local game server's matching: a
// second player (tests/tools/match_rival.py, a process of its own)
// searches, this client searches too, the server pairs them, and the view
// shows the rival as the opponent until the battle's loading starts; or
// this client, having found nobody, invites anyone and the rival accepts.
#include "view/pvp/PVPFindOpponentModeView.h"

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "battle/net/BattleNet.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/proxy/PVPProxy.h"
#include "pb/battle.pb.h"
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "view/formation/FormationNotices.h"
#include "view/pvp/MatchPlayerSelfIngView.h"
#include "view/pvp/PVPFirstGuide.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace vela::test {
namespace {

class FindOpponentServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()); }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        CBattleNet::purgeSharedBattleNet();
    }
    // The rival's exit status, once its process has written it; -1 before.
    int rivalStatus() const
    {
        std::ifstream in(rivalDone);
        int status = -1;
        in >> status;
        return status;
    }
    // The rival searches too, or (mode "accept") waits in play for an invitation and accepts it.
    void startRival(int port, const std::string& mode = "")
    {
        const std::string command = python() + " " + sourceDir() + "/tests/tools/match_rival.py " + binaryDir() +
                                    "/python " + std::to_string(port) + " rival-account Rival " + rivalSearching + " " +
                                    mode + "; echo $? > " + rivalDone;
        ASSERT_EQ(std::system(("(" + command + ") > /dev/null 2>&1 &").c_str()), 0);
    }

    // The search waits long enough for the rival's process to start and log in; both players start at
    // the mode's level, from which the server pairs them.
    LocalGameServer server{{"--match-wait", "30", "--new-character-level", "9"}};
    TempDir dir;
    std::string rivalDone = dir.file("rival.status");
    std::string rivalSearching = dir.file("rival.searching");
    ViewStage stage;
};

TEST_F(FindOpponentServerTest, TwoSearchingPlayersArePairedAndTheViewShowsTheRival)
{
    const int port = gamePort(server.httpPort());
    ASSERT_TRUE(logInNewPlayer(port, "finder-account", "Finder"));
    PVPProxy::getInstance()->init();
    CBattleNet* battles = CBattleNet::sharedBattleNet();  // hears the loading start

    auto* view = dynamic_cast<PVPFindOpponentModeView*>(stage.open("PVPFindOpponentModeView"));
    ASSERT_NE(view, nullptr);
    stage.step(2);
    startRival(port);
    ASSERT_TRUE(stage.stepUntil([this] { return std::ifstream(rivalSearching).good(); })) << "the rival searches";
    FormationNotices::kStartMatchBattle.post();  // as the formation panel does when the player starts

    ui::Label* name = static_cast<ui::Label*>(ViewStage::widget(view, "opponent_name"));
    // The guide comes after a few seconds of searching: the frames keep to the wall clock, as in the game.
    ASSERT_TRUE(stage.stepInRealTimeUntil([name] { return std::string(name->getStringValue()) == "Rival"; }))
        << "the server paired the two searches";
    EXPECT_TRUE(ViewStage::widget(view, "opponent_name_base")->isVisible());
    EXPECT_FALSE(ViewStage::widget(view, "button_search")->isVisible());
    EXPECT_EQ(view->searchingAnimation(), nullptr);
    EXPECT_TRUE(stage.stepUntil([battles] { return battles->getBattleMode() == pb::MATCH_SPORTS; }))
        << "the battle's loading started for both";
    EXPECT_TRUE(stage.stepUntil([this] { return rivalStatus() >= 0; }));
    EXPECT_EQ(rivalStatus(), 0) << "the rival was paired and saw the loading start";
    stage.stepSeconds(PVPFindOpponentModeView::kGuideDelaySeconds);
    EXPECT_EQ(CPVPFirstGuide::running(), nullptr) << "a real opponent, no guide";
}

// The invitation reaches the rival in play, whose acceptance pairs the two: the waiting panel says so and
// the battle's loading starts.
TEST_F(FindOpponentServerTest, ASearchThatFindsNobodyOffersToSearchAgainOrToInviteAnyoneAndAnAcceptancePairs)
{
    LocalGameServer quick({"--match-wait", "0.3", "--new-character-level", "9"});
    ASSERT_TRUE(quick.started());
    ASSERT_TRUE(logInNewPlayer(gamePort(quick.httpPort()), "lonely-account", "Lonely"));
    PVPProxy::getInstance()->init();
    CBattleNet* battles = CBattleNet::sharedBattleNet();
    startRival(gamePort(quick.httpPort()), "accept");
    ASSERT_TRUE(stage.stepUntil([this] { return std::ifstream(rivalSearching).good(); })) << "the rival is in play";
    auto* view = dynamic_cast<PVPFindOpponentModeView*>(stage.open("PVPFindOpponentModeView"));
    ASSERT_NE(view, nullptr);
    stage.step(2);
    const auto box = [this]() -> AlertBox* {
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int at = 0; children && at < children->count(); ++at) {
            if (auto* found = dynamic_cast<AlertBox*>(children->objectAtIndex(at))) {
                return found;
            }
        }
        return nullptr;
    };
    FormationNotices::kStartMatchBattle.post();
    // Frames keep to the wall clock, as in the game: the guide's delay runs meanwhile.
    ASSERT_TRUE(stage.stepInRealTimeUntil([&box] { return box() != nullptr; })) << "the server found nobody";
    AlertBox* offer = box();
    EXPECT_LT(offer->confirmButton()->getPositionX(), offer->cancelButton()->getPositionX())
        << "the buttons change places: searching again is on the left";
    stage.stepSeconds(0.5f);
    stage.tap(offer->cancelButton());  // invite anyone
    ASSERT_TRUE(stage.stepInRealTimeUntil([view] { return view->waitingPanel() != nullptr; }));
    MatchPlayerSelfIngView* waiting = view->waitingPanel();
    waiting->retain();
    ASSERT_TRUE(stage.stepInRealTimeUntil([waiting] {
        return waiting->firstText() == LanguageManager::translate("PVP_FIGHT_INVATED_SUCCESS");
    })) << "the rival accepted";
    EXPECT_EQ(waiting->secondText(), LanguageManager::translate("PVP_FIGHTING_ACCEPTED", "Rival"));
    EXPECT_EQ(waiting->countdownText(), "");
    waiting->release();
    EXPECT_TRUE(stage.stepUntil([battles] { return battles->getBattleMode() == pb::MATCH_SPORTS; }));
    EXPECT_TRUE(stage.stepUntil([this] { return rivalStatus() >= 0; }));
    EXPECT_EQ(rivalStatus(), 0) << "the rival was paired and saw the loading start";
}

}  // namespace
}  // namespace vela::test
