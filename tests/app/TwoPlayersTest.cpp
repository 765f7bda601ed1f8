#include "ClientRuns.h"
#include "GamePeer.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "pb/battle.pb.h"
#include "pb/client_msg.pb.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

// A player's way from a new installation into a PVP search, each tap keyed
// to the screen it presses on once the screen is up: the announcements'
// close button, the title's enter button, character creation's new name and
// its confirm (as the new player's day has them; the
// server's options below start the character at level 9, past the tutorial
// and the guided first match); the hall's PVP button, pressed again until
// the hall has its guide's answer and lets it through; the mode choice's
// find-opponent button, the search button, and in the formation panel the
// first general of the list (the starting general, who joins the line-up)
// and the start.
constexpr const char* kPvpWayIn =
    "--tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 --tap CreateCharacterScene+48:840,120 "
    "--tap CreateCharacterScene+68:640,50 --tap HallScene+60:1060,330 --tap HallScene+120:1060,330 "
    "--tap HallScene+180:1060,330 --tap HallScene+240:1060,330 --tap PVPModeChooseView+40:640,380 "
    "--tap PVPModeChooseView+90:640,120 --tap BattleFormationPanel+30:143,292 --tap PVPModeChooseView+160:1120,80";
// The run's end: two seconds into its settlement, or at 3,000 frames.
constexpr const char* kPvpRun = "--frames 3000 --end-at BattleSettlementView+60 ";
// The envelopes a battle's record holds (handlers/battle.py writes each
// tick it relays and each result report as it came in).
std::vector<pb::ClientMsg> recordedEnvelopes(const std::string& stream)
{
    std::ifstream file(stream, std::ios::binary);
    std::vector<pb::ClientMsg> envelopes;
    unsigned char length[4];
    while (file.read(reinterpret_cast<char*>(length), 4)) {
        std::string frame((size_t{length[0]} << 24) | (size_t{length[1]} << 16) | (size_t{length[2]} << 8) | length[3],
                          '\0');
        pb::ClientMsg envelope;
        if (!file.read(frame.data(), static_cast<std::streamsize>(frame.size())) || !envelope.ParseFromString(frame)) {
            break;
        }
        envelopes.push_back(std::move(envelope));
    }
    return envelopes;
}

// The result reports of a battle's record, their bytes.
std::vector<std::string> recordedReports(const std::string& stream)
{
    std::vector<std::string> reports;
    for (const pb::ClientMsg& envelope : recordedEnvelopes(stream)) {
        if (envelope.msgid() == pb::PLAYER_REPORT_BATTLE_RESULT) {
            reports.push_back(envelope.msgbody());
        }
    }
    return reports;
}

// The state checks the server relayed in a battle's ticks: frame -> each
// player's state hash at that checkpoint (the check's two halves).
std::map<int, std::map<std::string, std::pair<int, int>>> recordedStateChecks(const std::string& stream)
{
    constexpr int kStateCheck = -1;  // the check's skill id
    std::map<int, std::map<std::string, std::pair<int, int>>> checks;
    for (const pb::ClientMsg& envelope : recordedEnvelopes(stream)) {
        pb::msg_BattlePlayerActBro tick;
        if (envelope.msgid() != pb::BATTLE_ACTION || !tick.ParseFromString(envelope.msgbody())) {
            continue;
        }
        for (const pb::msg_BattlePlayerActReq& action : tick.actionlist()) {
            const pb::PlayerPropSkillOpt& check = action.propskillopt();
            if (action.has_propskillopt() && check.propskillid() == kStateCheck) {
                checks[check.execframe()][check.charid()] = {check.targetxpos(), check.targetypos()};
            }
        }
    }
    return checks;
}

// The README's two players' lines: the first's, which starts the server with the first client, and the
// second's, which points the second client at it; each without its `rm -rf ...; `.
struct TwoPlayersLines {
    std::string first, second;
};
TwoPlayersLines readmesTwoPlayersLines()
{
    TwoPlayersLines lines;
    for (const std::string& line : readmesRunLines()) {
        const size_t rest = line.find("; ");
        const std::string command = line.substr(rest == std::string::npos ? 0 : rest + 2);
        if (line.find("MATCH_WAIT=") != std::string::npos) {
            lines.first = command;
        } else if (line.find("SERVER=127.0.0.1:") != std::string::npos) {
            lines.second = command;
        }
    }
    EXPECT_NE(lines.first, "") << "the README has no line of the first player";
    EXPECT_NE(lines.second, "") << "the README has no line of the second player";
    return lines;
}

// The port the README's two players' lines fix, and a free one that a test gives them in its place.
constexpr const char* kTwoPlayersPort = "18080";
std::vector<std::pair<std::string, std::string>> aFreePortForTwoPlayers()
{
    return {{kTwoPlayersPort, std::to_string(unusedPort())}};
}

// Two players meet on one local server, each with a client of its own, and
// play the PVP battle: each takes the neutral keep above its keep, then
// both send for the keep between them; the first to hold it wins. Both
// clients report the same result and the server, the reports alike, sends
// it to both, whose settlement shows it. The guide's headless lines pasted
// as they stand: the drags' line, the run's arguments and the README's two
// players' lines with those arguments (on a free port in place of the fixed
// one), the second started once the first's server listens.
TEST(ClientTest, TwoPlayersMeetInAPvpBattleWhereEachArmyTakesACityAndBothHaveOneResult)
{
    const TwoPlayersLines readme = readmesTwoPlayersLines();
    // The first, whose end stops the server, stays four seconds longer in the settlement.
    const std::string run =
        guidesLineWith(readme.first + " ARGS=\"$PVP --end-at BattleSettlementView+180 --screenshot first.png\" &");
    EXPECT_NE(run.find(readme.second + " ARGS=\"$PVP --screenshot second.png\""), std::string::npos) << run;
    const std::string drags = guidesLineWith("DRAGS=$(");
    const std::string pvp = guidesLineWith("PVP=\"" + std::string(kPvpRun) + kPvpWayIn + " $DRAGS\"");
    TempDir folder;
    const ClientRun both = runPasted(drags + "\n" + pvp + "\n" + run, folder, aFreePortForTwoPlayers());
    ASSERT_EQ(both.exitCode, 0) << both.output;
    EXPECT_EQ(missingFileLines(both.output), std::vector<std::string>{});
    EXPECT_EQ(clientFaultLines(both.output), std::vector<std::string>{});
    for (const char* picture : {"first.png", "second.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("run/") + picture)) << picture;
    }
    const std::string settlement = "onViewShowedHandler---->viewName:BattleSettlementView";
    size_t settlements = 0;
    for (size_t at = both.output.find(settlement); at != std::string::npos; at = both.output.find(settlement, at + 1)) {
        ++settlements;
    }
    EXPECT_EQ(settlements, 2u) << "each client's settlement\n" << both.output;
    // The server's own replay of the relayed orders decided the result, and both clients' reports agree with it.
    EXPECT_NE(both.output.find("replayed: "), std::string::npos) << both.output;
    EXPECT_EQ(both.output.find("claims another end than the replay's"), std::string::npos) << both.output;
    const std::string battle = folder.file("server/battles/1.stream");
    const std::vector<std::string> reports = recordedReports(battle);
    const std::string& log = both.output;

    ASSERT_EQ(reports.size(), 2u) << log;
    // Both clients computed one battle: at every checkpoint the server relayed, one second apart from the
    // first on, both sent their state's hash, and the two are alike; only the last ones, past the end of
    // the client that stopped first, may hold one client's.
    const auto checks = recordedStateChecks(battle);
    ASSERT_GE(checks.size(), 20u) << "checkpoints relayed";
    int expectedFrame = 24;
    bool oneClientLeft = false;
    size_t compared = 0;  // checkpoints both clients sent
    for (const auto& [frame, byPlayer] : checks) {
        EXPECT_EQ(frame, expectedFrame) << "a checkpoint missing";
        expectedFrame = frame + 24;
        oneClientLeft = oneClientLeft || byPlayer.size() == 1;
        if (byPlayer.size() == 2) {
            ++compared;
            EXPECT_FALSE(oneClientLeft) << "frame " << frame << ": a checkpoint of one client before it";
            EXPECT_EQ(byPlayer.begin()->second, byPlayer.rbegin()->second) << "frame " << frame;
        }
    }
    EXPECT_GE(compared, 20u) << "checkpoints both clients sent";
    EXPECT_EQ(reports[0], reports[1]);
    pb::msg_PlayerReportBattleResultReq report;
    ASSERT_TRUE(report.ParseFromString(reports[0]));
    ASSERT_EQ(report.playerresults_size(), 2);
    std::vector<std::pair<int, int>> results;  // each side's result and the cities it held
    std::vector<std::string> generals;         // each side's general, as both clients report him
    for (const pb::PlayerBattleResult& player : report.playerresults()) {
        EXPECT_GT(player.report().sendtroopscount(), 0) << player.charid();
        results.emplace_back(player.result(), player.report().owncitycount());
        for (const pb::PlayerBattleResult::PlayerGeneralResult& general : player.generals()) {
            generals.push_back(general.generalid());
        }
    }
    // Each side brought the general its line-up named, each his own.
    ASSERT_EQ(generals.size(), 2u) << log;
    EXPECT_NE(generals[0], generals[1]);
    std::sort(results.begin(), results.end());
    // The winner holds its keep, the neutral keep it took and the keep between; the loser its two.
    EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{pb::WIN, 3}, {pb::LOST, 2}}));
}

// A new player's way into the chat, typing as a player types (the keys
// delivered as the window's keyboard delivers them): the announcements' close
// button and the title's enter button; at character creation a tap on the
// name field, the delete key over the proposed name (seven characters at
// most) and the player's own name, then one tap on the confirm button; in
// the hall (the server's options below skip the tutorial) the mini chat's
// unfold button; in the chat panel a tap on its input, the line and one tap
// on the send button. The run ends `seconds` into the chat, time for the
// other player's line.
std::string chatWayIn(const std::string& name, const std::string& line, int seconds)
{
    return "--tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 "
           "--tap CreateCharacterScene+56:640,120 --type 'CreateCharacterScene+60:\\b\\b\\b\\b\\b\\b\\b" +
           name +
           "' --tap CreateCharacterScene+70:640,50 --tap HallScene+60:44,48 --tap ChatView+30:688,60 --type "
           "'ChatView+35:" +
           line + "' --tap ChatView+45:1142,60 --end-at ChatView+" + std::to_string(seconds * 30);
}

// Whether something listens on the loopback port within a minute.
bool listensSoon(int port)
{
    for (int tries = 0; tries < 600; ++tries) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (connected) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Two new players meet in the chat by the README's two players' lines, each pasted in a shell of its own
// (the second once the first's server listens, on a free port in place of the fixed one), with the taps
// and keys of a player's hands as their ARGS: each types his name at creation and a line in the world
// chat. The server has each character under the typed name, and each client shows the other's line
// under the other's name.
TEST(ClientTest, TwoNewPlayersTypeTheirNamesAndEachReadsTheOthersChatLine)
{
    const std::vector<std::string> lines = readmesRunLines();
    const auto lineWith = [&lines](const char* part) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [part](const std::string& l) { return l.find(part) != std::string::npos; });
        return line == lines.end() ? std::string() : *line;
    };
    const std::string readme[2] = {lineWith("MATCH_WAIT="), lineWith("SERVER=127.0.0.1:")};
    ASSERT_NE(readme[0], "");
    ASSERT_NE(readme[1], "");
    const auto port = aFreePortForTwoPlayers();
    const std::pair<std::string, std::string> players[2] = {{"Ravenna", "Hail from the north"},
                                                            {"Corvina", "Well met, Ravenna"}};
    // The first client's end stops the server: it stays ten seconds longer than the second.
    const int secondsInTheChat[2] = {25, 15};
    TempDir folders[2];
    ClientRun runs[2];
    const auto play = [&](int i) {
        runs[i] = runPasted(readme[i] + " ARGS=\"--frames 4000 " +
                                chatWayIn(players[i].first, players[i].second, secondsInTheChat[i]) + "\"",
                            folders[i], port);
    };
    std::thread first(play, 0);
    const bool up = listensSoon(std::stoi(port[0].second));
    if (up) {
        play(1);
    }
    first.join();
    ASSERT_TRUE(up) << runs[0].output;
    EXPECT_EQ(storeRows(folders[0].file("server"), "select name from characters order by name"),
              (std::vector<std::string>{"Corvina", "Ravenna"}));
    for (int i = 0; i < 2; ++i) {
        const auto& [name, line] = players[i];
        const auto& [otherName, otherLine] = players[1 - i];
        SCOPED_TRACE(name);
        ASSERT_EQ(runs[i].exitCode, 0) << runs[i].output;
        EXPECT_NE(runs[i].output.find("IMProxy::sendChatMessage---->chat:0|" + line), std::string::npos)
            << runs[i].output;
        EXPECT_NE(
            runs[i].output.find("IMProxy::onGetChatMessage---->chat:0|" + otherLine + " srccharname:" + otherName),
            std::string::npos)
            << runs[i].output;
        EXPECT_EQ(clientFaultLines(runs[i].output), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vela::test
