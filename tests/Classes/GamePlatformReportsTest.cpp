#include "GamePlatformReports.h"

#include "battle/net/RelayClients.h"

#include "FramePump.h"
#include "LocalPeer.h"
#include "ScopedFileUtils.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "common/ConfigManager.h"
#include "pb/login.pb.h"
#include "platform/PostLogManager.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace vela::test {
namespace {

int storedPoint()
{
    return VLUserDefault::sharedUserDefault()->getIntegerForKey(PostLogManager::kRemainPointKey, 0);
}

// A story section's steps are its own funnel point and the two after it; a
// section without a point of its own reports none (not the first points).
TEST(GamePlatformReportsTest, OnlyASectionWithAFunnelPointReportsItsSteps)
{
    ScopedFileUtils files;
    ConfigManager::getInstance()->host().setReportUrl("http://127.0.0.1:9");  // handed over, its failure logged
    GamePlatformReports reports;
    reports.storyBattleReached(2, 5, BattleReports::StoryStep::kReleased);
    EXPECT_EQ(storedPoint(), 0);
    reports.storyBattleReached(1, 1, BattleReports::StoryStep::kRequested);
    EXPECT_EQ(storedPoint(), 11);
    reports.storyBattleReached(1, 1, BattleReports::StoryStep::kCreated);
    EXPECT_EQ(storedPoint(), 12);
    reports.storyBattleReached(1, 1, BattleReports::StoryStep::kReleased);
    EXPECT_EQ(storedPoint(), 13);
    pumpFrame();
}

// A relayed battle's state where it went out of step goes to the report
// server, the player's id escaped in the query and the login's token in its
// header; one too large is not sent.
TEST(GamePlatformReportsTest, AnOutOfStepStateIsPostedToTheReportServer)
{
    ScopedFileUtils files;
    TempDir root;
    LocalPeer peer({python(), sourceDir() + "/tools/http_peer.py", root.path()});
    ASSERT_TRUE(peer.started());
    ConfigManager::getInstance()->host().setReportUrl(peer.url(""));
    GamePlatformReports reports([] { return std::string("t0ken"); });
    reports.outOfStepState(7, "c 1&x", 24, std::string(GamePlatformReports::kMaxOutOfStepState + 1, 's'));
    reports.outOfStepState(7, "c 1&x", 24, "frame=24\ncity 1 soldiers=12");
    const std::string expected = "battle=7&char=c%201%26x&frame=24\nt0ken\nframe=24\ncity 1 soldiers=12\n";
    std::string posted;
    EXPECT_TRUE(pumpUntil([&] {
        std::ifstream file(root.file("desync_state.log"));
        std::stringstream text;
        text << file.rdbuf();
        posted = text.str();
        return posted == expected;
    })) << posted;
}

// A client of the relay test below: the shipped configuration pointed at the
// local server, as the client's --server does, and the start-up's reports.
TEST(GamePlatformReportsRelayClient, Plays)
{
    const char* text = std::getenv("VELA_BATTLE_CLIENT");
    if (text == nullptr) {
        GTEST_SKIP() << "a client of the relay test, started by it";
    }
    const Part part = Part::parse(text);
    ScopedFileUtils files;
    files.utils->setResourceRoot(sourceDir() + "/res");
    ConfigManager::destroyInstance();
    ConfigManager::getInstance()->useServer("127.0.0.1", part.httpPort);
    // The client logs in without the login manager: the token its login was given signs its posts.
    std::string token;
    Watcher logins(messageNotice(pb::LOGIN), [&](VLObject* body) {
        pb::msg_loginRes reply;
        if (parseChecked(NetConnection::bodyOf(body), &reply) && !reply.reconnect_token().empty()) {
            token = reply.reconnect_token();
        }
    });
    GamePlatformReports reports([&] { return token; });
    Client(part, &reports).play();
}

class GamePlatformReportsRelayTest : public BattleRelayTest {
protected:
    GamePlatformReportsRelayTest() { clientCase = "GamePlatformReportsRelayClient.Plays"; }
};

// Two clients out of step: each posts the state it wrote to the server that
// relayed the battle, under the shipped report address, and the server keeps
// both, named by the players' teams.
TEST_F(GamePlatformReportsRelayTest, TwoClientsOutOfStepLeaveBothTheirStatesWithTheServer)
{
    const std::vector<Seen> seen =
        run({"--battle-tick", "0.02", "--match-wait", "60"}, {"even end=2000", "odd seed=1 end=2000"});
    std::vector<std::string> written;
    for (const Seen& client : seen) {
        ASSERT_TRUE(client.first.count("desync"));
        const std::string line = client.first.at("desync");
        written.push_back(readFile(line.substr(line.find(' ') + 1)));
    }
    const std::string kept = server->dataDir() + "/desync/battle1-frame24-team";
    std::vector<std::string> received;
    EXPECT_TRUE(pumpUntil([&] {
        received = {readFile(kept + "1.state"), readFile(kept + "2.state")};
        return !received[0].empty() && !received[1].empty();
    })) << "the server holds both states";
    std::sort(written.begin(), written.end());
    std::sort(received.begin(), received.end());
    EXPECT_TRUE(received == written) << "each state as its client wrote it";
}

}  // namespace
}  // namespace vela::test
