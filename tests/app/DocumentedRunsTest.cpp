#include "ClientRuns.h"
#include "GamePeer.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

// The guide's way in of a new player on a server that starts new characters past the tutorial: the
// announcements' close button, the title's enter button and character creation's confirm, into the hall.
#define NEW_PLAYERS_WAY_IN \
    "--tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 --tap CreateCharacterScene+68:640,50 "

// The guide's runs of new players, each ending where its log says, on a server started for it by its
// SERVER_ARGS (and CONFIRM_RECHARGES=1 where it recharges). A name of one's own typed at creation and a
// line in the world chat. A general's equipment: the generals list dragged back to its owned generals (it
// opens at the general to activate), Rowan's card, its equipment button and the mail's strengthen button.
// The card shop's free draw: the shop, the soldier box's cover and its one-draw. A ten-card draw: the mall's recharge
// tab, the tier of 3,280 money and the box's confirm, the VIP congratulation's close button (the server confirmed the
// order), the mall's return button; the card shop, the general box's cover, its ten-draw and the price's confirm. The
// activity centre and its close button, the VIP button and the centre's close button again, the prize centre and its
// close button, the task panel and its go button. The debug battle's start, the 100 % send rate and a drag.
struct NewPlayersRun {
    const char* name;
    const char* arguments;
    const char* end;
};
// A run by its name, which its case's entry carries.
void PrintTo(const NewPlayersRun& run, std::ostream* out)
{
    *out << run.name;
}
constexpr NewPlayersRun kNewPlayersRuns[] = {
    {"Named",
     "--frames 3000 --fixed-step --paced-network --tap AnnouncementPanel+70:960,588 "
     "--tap EnterGameScene+144:640,150 --tap CreateCharacterScene+56:640,120 "
     "--type 'CreateCharacterScene+60:\\b\\b\\b\\b\\b\\b\\bRavenna' --tap CreateCharacterScene+70:640,50 "
     "--tap HallScene+60:44,48 --tap ChatView+30:688,60 --type 'ChatView+35:Hail from the north' "
     "--tap ChatView+45:1142,60 --end-at ChatView+120 --screenshot named.png",
     "IMProxy::onGetChatMessage---->chat:0|Hail from the north srccharname:Ravenna"},
    {"Equipment",
     "--frames 2400 --fixed-step --paced-network " NEW_PLAYERS_WAY_IN
     "--tap HallScene+60:919,82 --drag GeneralPanel+70:640,550:640,150 --tap GeneralPanel+130:530,495 "
     "--tap RoleAttributePanel+70:210,670 "
     "--tap EquipUpgradeView+100:833,422 --screenshot-at EquipUpgradeView+80:general.png --end-at EquipUpgradeView+160 "
     "--screenshot rowan.png",
     "viewName:EquipUpgradeView"},
    {"FreeDraw",
     "--frames 2400 --fixed-step --paced-network " NEW_PLAYERS_WAY_IN
     "--tap HallScene+60:198,330 --tap CardShopPanel+70:399,216 --tap CardShopPanel+130:309,151 "
     "--screenshot-at CardShopPanel+60:shop.png --end-at DrawCardEffectView+120 --screenshot drawn.png",
     "viewName:DrawCardEffectView"},
    {"TenDraw",
     "--frames 2400 --fixed-step --paced-steps " NEW_PLAYERS_WAY_IN
     "--tap AlertBox+8:757,240 --tap HallScene+60:199,149 --tap MallPanel+60:595,615 "
     "--drag MallPanel+100:460,200:460,520 --tap MallPanel+170:461,141 --tap 'AlertBox#2+20:757,240' "
     "--tap VipPopView+30:1010,550 --tap MallPanel+300:1220,55 --tap HallScene+430:198,330 "
     "--tap CardShopPanel+70:880,216 --tap CardShopPanel+130:970,151 --tap 'AlertBox#3+20:757,240' "
     "--screenshot-at MallPanel+290:paid.png --end-at DrawCardEffectView+700 --screenshot ten.png",
     "viewName:DrawCardEffectView"},
    {"Centres",
     "--frames 2400 --fixed-step --paced-network " NEW_PLAYERS_WAY_IN
     "--tap HallScene+60:740,661 --tap ActivityCenter+120:1210,630 --tap HallScene+240:430,660 "
     "--tap 'ActivityCenter#2+120:1210,630' --tap HallScene+420:1081,661 --tap CPrizeCenterPanel+120:1069,611 "
     "--tap HallScene+600:658,81 --tap TaskPanel+120:963,504 --screenshot-at ActivityCenter+90:centre.png "
     "--screenshot-at 'ActivityCenter#2+90:vip.png' --screenshot-at CPrizeCenterPanel+90:prizes.png "
     "--screenshot-at TaskPanel+90:taskpanel.png --end-at PVEView+80 --screenshot go.png",
     "viewName:PVEView"},
    {"DebugBattle",
     "--debug-battle --fixed-step --tap DebugBattle+3:1100,360 --tap CBattleLayer+107:50,550 "
     "--drag CBattleLayer+117:290,360:680,520 --frames 1200 --end-at CBattleLayer+997 --screenshot taken.png",
     "create battle!"},
};
// The arena's two players on one server: the first opens the arena by the hall's PVP button and the rank
// sports card; the second does the same, challenges the place above and starts the battle.
constexpr const char* kArenaServerArgs = "--new-character-level 7 --new-character-past-guides";
constexpr const char* kArenaRuns[] = {
    "--frames 2000 --fixed-step --paced-network " NEW_PLAYERS_WAY_IN
    "--tap HallScene+60:1059,330 --tap HallScene+120:1059,330 --tap PVPModeChooseView+60:259,379 "
    "--end-at RankSportsView+100 --screenshot arena.png",
    "--frames 4000 --fixed-step --paced-network " NEW_PLAYERS_WAY_IN
    "--tap HallScene+60:1059,330 --tap HallScene+120:1059,330 --tap PVPModeChooseView+60:259,379 "
    "--tap RankSportsView+100:1070,212 --tap RankSportsView+160:1120,80 --end-at BattleSettlementView+60 "
    "--screenshot settlement.png",
};

// The pictures a documented line names (`--screenshot shot.png`, `--screenshot-at STAGE+N:shot.png`), each
// of which a run that passes has written.
std::vector<std::string> picturesOf(const std::string& line)
{
    std::vector<std::string> pictures;
    for (size_t end = line.find(".png"); end != std::string::npos; end = line.find(".png", end + 4)) {
        const size_t start = line.find_last_of(" :'\"", end) + 1;
        pictures.push_back(line.substr(start, end + 4 - start));
    }
    return pictures;
}

// A documented line pasted as a reader pastes it (runPasted): it passes, writes each picture it names into
// the run's folder, logs `says` and no fault.
ClientRun expectPastedLinePlays(const std::string& line, const TempDir& folder, const std::string& says)
{
    SCOPED_TRACE(line);
    const ClientRun run = runPasted(line, folder);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(says), std::string::npos) << run.output;
    EXPECT_EQ(clientFaultLines(run.output), std::vector<std::string>{});
    for (const std::string& picture : picturesOf(line)) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("run/" + picture))) << picture;
    }
    return run;
}

// The README's lines that play the game, as they stand: each is the guide's too, so that the guide's
// tests play its copies; those that end after a count of frames play pasted, through `make run` and the
// server it starts, each to what the README says it shows (the zone list of the update, the adviser's
// welcome read and the tutorial's first arrow up, the window on a virtual X server). The bare `make run`,
// which plays until its window is closed, is left out; the two players' lines are the two players' tests'
// below, which give them the taps a player's hands give.
TEST(ClientTest, TheReadmesRunLinesAreTheGuidesAndPlayAsPasted)
{
    const std::vector<std::string> lines = readmesRunLines();
    ASSERT_FALSE(lines.empty());
    expectTheGuideHolds(lines);
    // The first entry whose part the line holds says what it shows.
    const std::pair<const char*, const char*> says[] = {{"xvfb-run ", "surface size: 1136x640 (window)"},
                                                        {"--frames 240 ", "zone list: 3 zones from 127.0.0.1:"},
                                                        {"--frames 1700 ", "guide progress 2 stored"}};
    for (const std::string& line : lines) {
        if (line.find("--frames") == std::string::npos ||
            (line.find("xvfb-run ") != std::string::npos && !XvfbServer::installed())) {
            continue;
        }
        const auto end = std::find_if(std::begin(says), std::end(says),
                                      [&line](const auto& run) { return line.find(run.first) != std::string::npos; });
        ASSERT_NE(end, std::end(says)) << "what does this line show?\n" << line;
        TempDir folder;
        expectPastedLinePlays(line, folder, end->second);
    }
}

// The guide's runs of new players pasted as they stand there, each on the server its line starts and each a
// case of its own, which CTest runs beside the others: each ends where its log says (every keyed shot taken,
// or the run fails); the typed name is the server's character, and the ten-card draw spends 2,680 of the
// 6,660 money the confirmed recharge brought.
class NewPlayersRunTest : public ::testing::TestWithParam<NewPlayersRun> {};

TEST_P(NewPlayersRunTest, EndsWhereItsLogSays)
{
    const std::string line = guidesLineWith(std::string("ARGS=\"") + GetParam().arguments + "\"");
    if (line.empty()) {
        return;
    }
    TempDir folder;
    const ClientRun run = expectPastedLinePlays(line, folder, GetParam().end);
    if (line.find("CONFIRM_RECHARGES=1") != std::string::npos) {
        EXPECT_EQ(storeRows(folder.file("server"), "select money from characters"), std::vector<std::string>{"3980"});
    }
    if (line.find("Ravenna") != std::string::npos) {
        EXPECT_NE(run.output.find("game_server: created Ravenna in zone 1"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(TheGuide, NewPlayersRunTest, ::testing::ValuesIn(kNewPlayersRuns));

// The guide's arena lines pasted as they stand (the server's fixed port a free one, its tree the test's):
// the server started by hand, the first player opening the arena, the second challenging it, the server
// stopped; the server's replay of that battle decides it, and each run ends on its screen.
TEST(ClientTest, TheDocumentedArenaChallengeIsReplayedByTheServer)
{
    std::string lines = guidesLineWith(std::string(kArenaServerArgs) + " &");
    for (const char* arguments : kArenaRuns) {
        lines += "\n" + guidesLineWith("ARGS=\"" + std::string(arguments) + "\"");
    }
    lines += "\n" + guidesLineWith("kill %1");
    TempDir folder;
    const ClientRun run =
        runPasted(lines, folder, {{"18081", std::to_string(unusedPort())}, {"build/debug/", binaryDir() + "/"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(clientFaultLines(run.output), std::vector<std::string>{});
    for (const char* end : {"viewName:RankSportsView", "viewName:BattleSettlementView", "arena battle 1 replayed"}) {
        EXPECT_NE(run.output.find(end), std::string::npos) << end << "\n" << run.output;
    }
    for (const char* picture : {"arena.png", "settlement.png"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("run/") + picture)) << picture;
    }
}

}  // namespace
}  // namespace vela::test
