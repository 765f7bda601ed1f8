#include "ClientProcess.h"
#include "ClientRuns.h"
#include "LocalGameServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vela::test {
namespace {

TEST(ClientTest, CommandLineAnswersHelpUnknownOptionsAndMissingFolders)
{
    TempDir home;
    const struct {
        const char* arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--help", 0, "usage:"},
        {"--bogus", 2, "unknown option: --bogus"},
        {"--frames", 2, "--frames needs a value"},
        {"--frames 0", 2, "--frames needs a positive count"},
        {"--frames -3", 2, "usage:"},
        {"--res /nonexistent/res", 1, "no resource folder at /nonexistent/res"},
        {"--server", 2, "--server needs a value"},
        {"--server 127.0.0.1", 2, "--server needs host:port, not 127.0.0.1"},
        {"--server 127.0.0.1:99999", 2, "--server needs host:port"},
        {"--tap 40", 2, "--tap needs frame:x,y, not 40"},
        {"--tap 40:1,2x", 2, "--tap needs frame:x,y"},
        {"--tap -1:1,2", 2, "--tap needs frame:x,y"},
        {"--drag 40:1,2", 2, "--drag needs frame:x1,y1:x2,y2, not 40:1,2"},
        {"--drag 40:1,2:3,4x", 2, "--drag needs frame:x1,y1:x2,y2"},
        {"--drag +40:1,2:3,4", 2, "--drag needs frame:x1,y1:x2,y2"},
        {"--tap HallScene+:1,2", 2, "--tap needs frame:x,y"},
        // Keys: none, an escape of nothing and one of a character that needs none.
        {"--type 40:", 2, "--type needs frame:keys, not 40:"},
        {"--type '40:ab\\'", 2, "--type needs frame:keys"},
        {"--type '40:a\\qb'", 2, "--type needs frame:keys"},
        {"--screenshot-at 40", 2, "--screenshot-at needs frame:file or stage+frame:file, not 40"},
        {"--screenshot-at 40:", 2, "--screenshot-at needs"},
        {"--screenshot-at HallScene:a.png", 2, "--screenshot-at needs"},
        {"--screenshot-at +3:a.png", 2, "--screenshot-at needs"},
        {"--screenshot-at HallScene+-3:a.png", 2, "--screenshot-at needs"},
        {"--size 0x640", 2, "--size needs WxH from 1x1 to 4096x4096, not 0x640"},
        {"--size 640x-1", 2, "--size needs WxH"},
        {"--size 5000x640", 2, "--size needs WxH"},
        {"--size 640x320x", 2, "--size needs WxH"},
        {"--end-at", 2, "--end-at needs a value"},
        {"--end-at 40", 2, "--end-at needs stage+frame, not 40"},
        {"--end-at HallScene+", 2, "--end-at needs stage+frame"},
        {"--end-at HallScene+40:", 2, "--end-at needs stage+frame"},
    };
    for (const auto& c : cases) {
        const ClientRun run = runClient(c.arguments, home.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

// Paced as a person sees it (the logo's 3 s are 90 frames), so the zone
// list's reply has the last second to arrive.
TEST(ClientTest, AfterTheLogoTheUpdateInstallsTheServersPackageThenTheClientAsksForTheZones)
{
    TempDir home;
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    const std::string address = server.address();
    // The logo (3.5 s), the update scene installing the server's package, a
    // second's poll, then the zone list's request.
    const ClientRun run = runClient("--res '" + resources() + "' --frames 240 --server " + address, home.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t installed = run.output.find("download ok");
    const size_t zones = run.output.find("zone list: 3 zones from " + address);
    ASSERT_NE(installed, std::string::npos) << run.output;
    EXPECT_NE(zones, std::string::npos) << run.output;
    EXPECT_LT(installed, zones) << "the update comes before the login's requests";

    // The start and exit statistics reports reached the server the run was pointed at.
    const std::vector<std::string> reports = server.clientReports();
    const auto sent = [&reports](const char* type) {
        return std::count_if(reports.begin(), reports.end(), [type](const std::string& report) {
            return report.rfind("/report ", 0) == 0 &&
                   report.find("\"reportType\":\"" + std::string(type) + "\"") != std::string::npos;
        });
    };
    EXPECT_EQ(sent("1"), 1) << ::testing::PrintToString(reports);
    EXPECT_EQ(sent("2"), 1) << ::testing::PrintToString(reports);
    EXPECT_EQ(run.output.find("form post to"), std::string::npos) << run.output;
}

TEST(ClientTest, BrokenLanguagePackageEndsTheStartWithoutFrames)
{
    TempDir home;
    TempDir root;
    root.linkTree(resources(), "");
    root.write("Language/ChineseTraditional.json", "{ not json");
    const std::string shot = home.file("shot.png");
    const ClientRun run =
        runClient("--res '" + root.path() + "' --fixed-step --frames 5 --screenshot '" + shot + "'", home.path());
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Language package parse failed!"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// The friends panel's two fields typed in: from the hall (the tutorial
// skipped) the toolbar's friends button; on the friend list page a tap on
// the signature field, the signature and one tap on its save button; once
// the saved notice has gone, the search tab, a tap on the number field, the
// player's own number (the server's only character) and one tap on search.
// The server keeps the signature as typed, and answers the search, which a
// field left empty never sends.
TEST(ClientTest, ASignatureAndANumberTypedInTheFriendsPanelReachTheServer)
{
    TempDir home;
    LocalGameServer server({"--new-character-level", "9", "--new-character-past-guides"});
    ASSERT_TRUE(server.started());
    const ClientRun run = runClient(
        "--res '" + resources() + "' --draw-only-shots " + kHalfSurface +
            " --frames 3000 --fixed-step --paced-network --stats --server " + server.address() +
            " --tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 --tap CreateCharacterScene+68:640,50 "
            "--tap HallScene+60:530,82 --tap FriendPanel2+30:169,565 --type 'FriendPanel2+32:Out riding, back soon' "
            "--tap FriendPanel2+40:631,565 --tap FriendPanel2+120:381,650 --tap FriendPanel2+140:400,555 "
            "--type FriendPanel2+142:1 --tap FriendPanel2+150:771,555 --end-at FriendPanel2+180",
        home.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(storeRows(server, "select text from signatures"), std::vector<std::string>{"Out riding, back soon"});
    const size_t batch = run.output.find("IMProxy::sendRandomFindPlayerReq");
    ASSERT_NE(batch, std::string::npos) << "the search tab opened\n" << run.output;
    EXPECT_NE(run.output.find("IMProxy::onFindPlayerResult", batch), std::string::npos) << run.output;
    EXPECT_EQ(faultLines(run.output), std::vector<std::string>{});
}

// The firm store channel (its channel name in the installation's update configuration): the title's switch
// button opens the firm's login scene, whose first account kind's button logs in through the stand-in of the
// firm's SDK; the title again, its enter button, character creation, and the hall. The server verifies the
// account the firm's login names.
TEST(ClientTest, TheFirmChannelsLoginSceneRunsToTheHall)
{
    TempDir home;
    const std::string serverLog = home.file("server.log");
    LocalGameServer server({"--new-character-level", "9", "--new-character-past-guides", "--log", serverLog});
    ASSERT_TRUE(server.started());
    std::string config = readFile(resources() + "/unique_update_config.json");
    const std::string noChannel = "\"channel\": \"\"";
    const size_t at = config.find(noChannel);
    ASSERT_NE(at, std::string::npos);
    config.replace(at, noChannel.size(), "\"channel\": \"kavrine_zql\"");
    home.write("vela_client/unique_update_config.json", config);
    const ClientRun run = runClient(
        "--res '" + resources() + "' --draw-only-shots " + kHalfSurface +
            " --frames 3000 --end-at HallScene+60 --server " + server.address() +
            " --tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:1180,660 --tap KavrineLoginScene+30:400,150"
            " --tap 'AnnouncementPanel#2+70:960,588' --tap 'EnterGameScene#2+144:640,150'"
            " --tap CreateCharacterScene+48:840,120"
            " --tap CreateCharacterScene+68:640,50",
        home.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("LocalFirmStore: logged in with vb"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("viewName:HallView"), std::string::npos) << run.output;
    EXPECT_EQ(faultLines(run.output), std::vector<std::string>{});
    const std::string log = readFile(serverLog);
    EXPECT_NE(log.find("verify kavrine_zql_"), std::string::npos) << log;
    EXPECT_EQ(log.find(": refused"), std::string::npos) << log;
}

TEST(ClientTest, AStopRequestTakesTheGameToTheBackgroundAndContinuingBringsItBack)
{
    TempDir home;
    // Paced frames: 90 of them last at least 3 s, long after the stop request
    // arrives, and end soon after the game comes back.
    ClientProcess client({"--frames", "90"}, home.path());
    ASSERT_GT(client.pid, 0);
    // The store starts after the stop request is handled.
    ASSERT_TRUE(client.waitFor("LocalStore: application")) << client.output;
    kill(client.pid, SIGTSTP);
    ASSERT_TRUE(client.waitFor("AppController: in the background")) << client.output;
    ASSERT_TRUE(client.stopped());
    kill(client.pid, SIGCONT);
    EXPECT_TRUE(client.waitFor("AppController: back in the foreground")) << client.output;
    EXPECT_EQ(client.exitCode(), 0) << client.output;
}

}  // namespace
}  // namespace vela::test
