#include "FaultLines.h"
#include "GamePeer.h"
#include "Goldens.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "XvfbServer.h"
#include "pb/battle.pb.h"
#include "pb/client_msg.pb.h"
#include "pb/messageId.pb.h"
#include "platform/VLImage.h"
#include "utils/FileIOUtil.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

struct ClientRun {
    int exitCode = -1;
    std::string output;  // standard output and error
};

// A shell command's exit status and output.
ClientRun runCommand(const std::string& command)
{
    ClientRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the client headless (no DISPLAY), or in a window on `display`,
// without a sound device, with its writable folder in `home`; in `folder`
// (the files its arguments name relative to it there), or in the test's.
ClientRun runClient(const std::string& arguments, const std::string& home, const std::string& display = "",
                    const std::string& folder = "")
{
    const std::string screen = display.empty() ? "-u DISPLAY" : "DISPLAY='" + display + "'";
    const std::string into = folder.empty() ? "" : "cd '" + folder + "' && ";
    return runCommand(into + "env " + screen + " ALSOFT_DRIVERS=null XDG_DATA_HOME='" + home + "' '" + binaryDir() +
                      "/app/vela_client' " + arguments + " 2>&1");
}

// The lines of a run's log that name a file the resources lack: a figure, a picture or a file not read.
std::vector<std::string> missingFileLines(const std::string& output)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        for (const char* mark : {"soldier figure", "city picture", "cannot load", "cannot read", "cannot open"}) {
            if (line.find(mark) != std::string::npos) {
                lines.push_back(line);
                break;
            }
        }
        start = end + 1;
    }
    return lines;
}

// The resource folder the build makes for the program.
std::string resources()
{
    return binaryDir() + "/app/res";
}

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

struct Rgb {
    int r, g, b;
};

// The screenshot's pixel at (x, y) from the top left.
Rgb pixelAt(VLImage& image, int x, int y)
{
    const int channels = image.hasAlpha() ? 4 : 3;
    const unsigned char* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * channels;
    return {p[0], p[1], p[2]};
}

// Within what the RGB565 surface rounds colours to.
bool near(Rgb a, Rgb b)
{
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

std::string describe(Rgb c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The client writes the last of `frames` frames; frame numbers count from 0.
class ClientFrames : public ::testing::Test {
protected:
    bool shoot(unsigned int frames, const std::string& extra, VLImage& image)
    {
        return shoot(frames, extra, image, resources()).exitCode == 0;
    }
    // The same on another resource folder, and in a window on `display`
    // unless it is empty; the run's output too.
    ClientRun shoot(unsigned int frames, const std::string& extra, VLImage& image, const std::string& root,
                    const std::string& display = "")
    {
        const std::string file = home.file("frame" + std::to_string(frames) + ".png");
        ClientRun run = runClient("--res '" + root + "' --fixed-step --frames " + std::to_string(frames) +
                                      " --screenshot '" + file + "' " + extra,
                                  home.path(), display);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        if (run.exitCode == 0 && !image.initWithImageFile(file.c_str())) {
            run.exitCode = -1;
        }
        return run;
    }

    // See TheDebugBattlePlaysToItsEndAndItsSceneComesBack.
    void playDebugBattle(const std::string& display);

    TempDir home;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLogo{30, 60, 140};            // the maker's logo plate
constexpr Rgb kAfterLogo{8, 24, 33};         // the resource update scene after the logo, as the surface shows it
constexpr int kWidth = 1136, kHeight = 640;  // the headless surface
constexpr Rgb kDebugButton{60, 110, 60};     // the debug battle's button, right of the middle
// Half the headless surface, for the long runs that read no pixel finer than
// the goldens' 160 x 90: filling the pixels is most of a client's work. The
// day keeps the whole surface its goldens were taken on.
constexpr const char* kHalfSurface = "--size 568x320";
// The debug battle's map, city picture (a keep's stone wall) and HUD skill panel.
constexpr Rgb kBattleMap{41, 89, 66}, kCityPicture{160, 152, 138}, kSkillPanel{49, 40, 57};
// A frame of the debug battle's scene again after a battle of 1 s (its
// time-over, the result's delay and the release end near frame 140).
constexpr unsigned int kDebugBattleEnd = 200;

TEST_F(ClientFrames, LogoFadesInAndOutOnWhiteThenHandsOverToTheNextScene)
{
    // Frame 0 shows the scene; its fade takes its first step in frame 1.
    // At 30 frames a second the logo is in by frame 46 (1.5 s) and out by
    // frame 91 (3 s), when the switch begins: the next scene is in 0.5 s later
    // (and its version check, which fails here, takes three frames at least).
    const struct {
        unsigned int frame;
        Rgb centre;
        Rgb corner;
    } cases[] = {
        {0, kWhite, kWhite},
        {46, kLogo, kWhite},
        {91, kWhite, kWhite},
        {107, {}, kAfterLogo},
    };
    for (const auto& c : cases) {
        VLImage image;
        ASSERT_TRUE(shoot(c.frame + 1, "", image)) << "frame " << c.frame;
        ASSERT_EQ(image.getWidth(), kWidth);
        // Just above the logo's middle (its orange bar lies below), and a corner.
        const Rgb centre = pixelAt(image, kWidth / 2, kHeight / 2 - 30);
        const Rgb corner = pixelAt(image, 20, 20);
        if (c.frame < 107) {
            EXPECT_TRUE(near(centre, c.centre)) << "frame " << c.frame << ": " << describe(centre);
        }
        EXPECT_TRUE(near(corner, c.corner)) << "frame " << c.frame << ": " << describe(corner);
    }
}

// Paced steps keep fixed steps' frames and give each at least its 1/30 s of
// real time: the logo's 92 frames, at its switch to the transition, have
// taken three seconds or more.
TEST_F(ClientFrames, PacedStepsLastTheirIntervalOfRealTime)
{
    VLImage image;
    const ClientRun run = shoot(100, "--paced-steps --draw-only-shots --stats", image, resources());
    ASSERT_EQ(run.exitCode, 0);
    double logo = 0, transition = 0;
    const size_t from = run.output.find("stats: stage LogoScene from frame 0 at monotonic ");
    const size_t to = run.output.find("stats: stage a transition from frame 92 at monotonic ");
    ASSERT_NE(from, std::string::npos) << run.output;
    ASSERT_NE(to, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + from, "stats: stage LogoScene from frame 0 at monotonic %lf", &logo), 1);
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + to, "stats: stage a transition from frame 92 at monotonic %lf", &transition),
        1);
    EXPECT_GE(transition - logo, 92.0 / 30 - 0.01);
}

// Frames written in one run: by number, by a stage's start (the logo's is
// frame 0), the last one among them; a frame the run never reaches fails it.
// Drawing only the frames shots take writes the same pictures.
TEST_F(ClientFrames, ScheduledScreenshotsWriteTheirFramesAndOnesNeverReachedFailTheRun)
{
    const struct {
        const char* at;
        const char* file;
        bool written;
        Rgb centre;
    } shots[] = {
        {"0", "first.png", true, kWhite},
        {"46", "last.png", true, kLogo},
        {"LogoScene+46", "stage.png", true, kLogo},
        {"LogoScene+0", "start.png", true, kWhite},
        {"47", "after.png", false, {}},
        {"HallScene+0", "hall.png", false, {}},
    };
    for (const char* drawing : {"", " --draw-only-shots"}) {
        SCOPED_TRACE(drawing);
        std::string arguments = "--res '" + resources() + "' --fixed-step --frames 47" + drawing;
        for (const auto& shot : shots) {
            std::filesystem::remove(home.file(shot.file));
            arguments += std::string(" --screenshot-at '") + shot.at + ":" + home.file(shot.file) + "'";
        }
        const ClientRun run = runClient(arguments, home.path());
        EXPECT_EQ(run.exitCode, 1) << run.output;
        for (const auto& shot : shots) {
            VLImage image;
            const bool read = image.initWithImageFile(home.file(shot.file).c_str());
            ASSERT_EQ(read, shot.written) << shot.at;
            EXPECT_EQ(run.output.find("screenshot not written to " + home.file(shot.file)) == std::string::npos,
                      shot.written)
                << shot.at << "\n"
                << run.output;
            if (read) {
                const Rgb centre = pixelAt(image, kWidth / 2, kHeight / 2 - 30);
                EXPECT_TRUE(near(centre, shot.centre)) << shot.at << ": " << describe(centre);
            }
        }
    }
}

// A run that ends at a stage's frame stops there, long before its frame
// count: the logo's eleventh frame is its last, written as the screenshot.
TEST_F(ClientFrames, AnEndAtAStagesFrameStopsTheRunThere)
{
    VLImage image;
    const ClientRun run = shoot(300, "--end-at LogoScene+10 --stats", image, resources());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stats: stage LogoScene from frame 0"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("stats: stage a transition"), std::string::npos) << run.output;
    EXPECT_EQ(image.getWidth(), kWidth);
}

TEST_F(ClientFrames, StatisticsDrawInTheBottomLeftCornerAtTheDesignScale)
{
    VLImage image;
    ASSERT_TRUE(shoot(121, "--stats", image));
    // Light glyphs on the dark title screen after the logo.
    auto inked = [&image](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb c = pixelAt(image, x, y);
                if (c.r + c.g + c.b > 600) {
                    return true;
                }
            }
        }
        return false;
    };
    // Three lines scaled to the design height of 722 points: the frame
    // rate's four glyphs reach past 84 pixels and the top line past 104 up
    // (labels left at the frame's height would end near 81 and 100).
    EXPECT_TRUE(inked(84, kHeight - 30, 100, kHeight));
    EXPECT_TRUE(inked(0, kHeight - 120, 130, kHeight - 105));
    EXPECT_FALSE(inked(0, 0, 130, kHeight - 120));
}

// The debug battle's switch starts on its scene, in place of the logo: its
// button right of the middle over black, the cross through the centre.
TEST_F(ClientFrames, TheDebugBattleSwitchStartsOnTheDebugBattleScene)
{
    VLImage image;
    ASSERT_TRUE(shoot(2, "--debug-battle", image));
    const Rgb button = pixelAt(image, 930, kHeight / 2 + 15);
    EXPECT_TRUE(near(button, kDebugButton)) << describe(button);
    EXPECT_TRUE(near(pixelAt(image, 20, 20), Rgb{0, 0, 0})) << describe(pixelAt(image, 20, 20));
    EXPECT_TRUE(near(pixelAt(image, 20, kHeight / 2), kWhite)) << describe(pixelAt(image, 20, kHeight / 2));
}

// A copy of the resources whose battles last 1 s.
void cutFightTimeToOneSecond(const TempDir& root)
{
    root.linkTree(resources(), "");
    const std::string constants = "battle/config/T_BattleDef.xml";
    std::string text = readFile(root.file(constants));
    // The build's data files may be stored scrambled; the same call undoes and redoes it.
    auto toggleScramble = [&text] {
        if (FileIOUtil::shippedFilesScrambled()) {
            FileIOUtil::encode(FileIOUtil::m_sPassword.c_str(), text.data(), static_cast<unsigned int>(text.size()));
        }
    };
    toggleScramble();
    const std::string fightTime = "<Conf_PVP_FIGHT_TIME>300</Conf_PVP_FIGHT_TIME>";
    const size_t at = text.find(fightTime);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, fightTime.size(), "<Conf_PVP_FIGHT_TIME>1</Conf_PVP_FIGHT_TIME>");
    toggleScramble();
    root.write(constants, text);
}

// A frame of the battle shows its map where the debug battle's scene has
// its button, a city and the HUD.
void ClientFrames::playDebugBattle(const std::string& display)
{
    TempDir root;
    ASSERT_NO_FATAL_FAILURE(cutFightTimeToOneSecond(root));
    const std::string battleShot = home.file("battle.png");
    VLImage end;
    const ClientRun run =
        shoot(kDebugBattleEnd, "--debug-battle --tap 3:1100,360 --screenshot-at 'CBattleLayer+20:" + battleShot + "'",
              end, root.path(), display);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(display.empty() ? "(headless)" : "(window)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("create battle!"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("debug battle 1: debug-self lost"), std::string::npos) << run.output;
    EXPECT_EQ(missingFileLines(run.output), std::vector<std::string>{});
    VLImage battle;
    ASSERT_TRUE(battle.initWithImageFile(battleShot.c_str())) << run.output;
    const struct {
        int x, y;
        Rgb colour;
    } battlePoints[] = {
        {1030, kHeight / 2 + 20, kBattleMap},  // where the debug battle's scene has its button
        {630, 185, kCityPicture},              // the wall of the city at the top
        {720, 587, kSkillPanel},               // the HUD's skill panel, above its trough
    };
    for (const auto& point : battlePoints) {
        const Rgb shown = pixelAt(battle, point.x, point.y);
        EXPECT_TRUE(near(shown, point.colour)) << point.x << "," << point.y << ": " << describe(shown);
    }
    const Rgb button = pixelAt(end, 1030, kHeight / 2 + 20);
    EXPECT_TRUE(near(button, kDebugButton)) << describe(button);
}

// The debug battle played out, headless or in a window on a private X
// server: its button (tapped at frame 3) starts it, its count-down, cut to
// 1 s in a copy of the resources, runs out and the defenders win; the
// result is logged, not sent, and the battle's release brings the debug
// battle's scene back for the next.
TEST_F(ClientFrames, TheDebugBattlePlaysToItsEndAndItsSceneComesBack)
{
    playDebugBattle("");
}

// The debug battle is left as a player leaves it: the HUD's pause button,
// the pause layer's flee and its box's confirm; the release brings the
// debug battle's scene back, long before the battle's fight time is out.
TEST_F(ClientFrames, ThePauseLayersFleeLeavesTheDebugBattleForItsScene)
{
    VLImage end;
    const ClientRun run = shoot(120,
                                "--debug-battle --tap 3:1100,360 --tap CBattleLayer+10:1230,668 "
                                "--tap CBattleLayer+25:845,360 --tap CBattleLayer+45:757,241",
                                end, resources());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("create battle!"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("viewName:CBattlePauseLayer"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("BATTLE_FLEE_RESULT"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("debug battle 1: debug-self"), std::string::npos) << "no result: " << run.output;
    const Rgb button = pixelAt(end, 1030, kHeight / 2 + 20);
    EXPECT_TRUE(near(button, kDebugButton)) << describe(button);
}

TEST_F(ClientFrames, TheDebugBattlePlaysToItsEndInAWindow)
{
    if (!XvfbServer::installed()) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    XvfbServer screen;
    ASSERT_TRUE(screen.start("1280x800x24"));
    playDebugBattle(std::getenv("DISPLAY"));
}

// The playing guide, docs/playing.md, whose run lines the tests here play as they stand.
std::string playingGuide()
{
    std::ifstream file(sourceDir() + "/docs/playing.md");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The README's command lines that run the game: its lines indented as code that hold `make run`, but for
// the commands' list, whose lines say what each does after a `#`.
std::vector<std::string> readmesRunLines()
{
    std::istringstream readme(readFile(sourceDir() + "/README.md"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("    ", 0) == 0 && line.find("make run") != std::string::npos &&
            line.find(" # ") == std::string::npos) {
            lines.push_back(line.substr(4));
        }
    }
    return lines;
}

// The guide's whole line that holds `part`, without its indent; empty, and a failure, when none does.
std::string guidesLineWith(const std::string& part)
{
    const std::string guide = playingGuide();
    const size_t at = guide.find(part);
    if (at == std::string::npos) {
        ADD_FAILURE() << "docs/playing.md lacks\n" << part;
        return "";
    }
    const size_t start = guide.rfind('\n', at) + 1;
    const std::string line = guide.substr(start, guide.find('\n', at) - start);
    return line.substr(line.find_first_not_of(' '));
}

// Shell lines pasted into a shell in the checkout, as a reader pastes a document's lines: each `make run`
// of them plays the tree the tests run in as it stands (NO_BUILD=1), headless and without a sound device,
// writes its pictures into `folder`'s run/ (RUN_DIR), has the server it starts keep its players in
// `folder`'s server/ (SERVER_DATA), and plays the installation in `folder`'s home/ unless the line names
// its own. A /tmp/ the lines name is `folder`'s tmp/; each of `replaced` is swapped after it (a fixed port
// for a free one, the build tree's path, which may itself lie under /tmp/).
ClientRun runPasted(std::string lines, const TempDir& folder,
                    const std::vector<std::pair<std::string, std::string>>& replaced = {})
{
    std::filesystem::create_directories(folder.file("tmp"));
    const std::string tmp = folder.file("tmp") + "/";
    for (size_t at = lines.find("/tmp/"); at != std::string::npos; at = lines.find("/tmp/", at + tmp.size())) {
        lines.replace(at, 5, tmp);
    }
    for (const auto& [from, to] : replaced) {
        for (size_t at = lines.find(from); at != std::string::npos; at = lines.find(from, at + to.size())) {
            lines.replace(at, from.size(), to);
        }
    }
    const std::string script = folder.write("pasted.sh", lines + "\n");
    return runCommand("cd '" + sourceDir() + "' && env -u DISPLAY -u MAKEFLAGS -u MFLAGS -u MAKELEVEL " +
                      "ALSOFT_DRIVERS=null NO_BUILD=1 BUILD='" + binaryDir() + "' RUN_DIR='" + folder.file("run") +
                      "' SERVER_DATA='" + folder.file("server") + "' XDG_DATA_HOME='" + folder.file("home") +
                      "' bash '" + script + "' 2>&1");
}

// Fails for each of the lines the guide does not hold as it stands.
void expectTheGuideHolds(const std::vector<std::string>& lines)
{
    const std::string guide = playingGuide();
    ASSERT_FALSE(guide.empty());
    for (const std::string& line : lines) {
        EXPECT_NE(guide.find(line), std::string::npos) << "docs/playing.md lacks\n" << line;
    }
}

// The guide's walk-through: its runs of a new player's day, each tap keyed
// to the scene or view it presses on (its frames not waiting for the server
// counted: its answers come when the machine lets them). The way in: the
// announcements' close button, the title's enter button, character
// creation's new name (the first one's answer may come after its scene, with
// no wait view up) and its confirm, which waits for it; then the skip button
// of the interlude's second part, which the first battle's result brings
// back; in the hall the tutorial's welcome read (two taps anywhere, then the
// arrow is up on the general button).
constexpr const char* kWayIntoTheHall =
    "--tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 --tap CreateCharacterScene+48:840,120 "
    "--tap CreateCharacterScene+68:640,50 --tap 'InterludeAnimationScene#2+364:1168,672' "
    "--tap HallScene+42:640,360 --tap HallScene+57:640,360";
// Then, once the hall's shots are taken, the tutorial's last step, each tap on what its arrow points at: the
// general button, the adviser's word on the generals read, the first general's card, its panel's skill tab,
// the word on skills read, the panel's return button and the generals' return button.
constexpr const char* kTutorialsEnd =
    "--tap HallScene+162:919,82 --tap GeneralPanel+60:640,360 --tap GeneralPanel+120:640,482 "
    "--tap RoleAttributePanel+60:960,450 --tap RoleSkillInfoView+60:640,360 "
    "--tap RoleAttributePanel+180:1190,60 --tap GeneralPanel+360:1190,60";
// Then the mall, "Daily supply"'s buy button and the purchase dialog's
// confirm, the mall's return button; the task panel and its close button;
// the chapter map, section 1-1's detail, its challenge button and the
// line-up's start button, into the section's battle. From there each tap
// counts from that battle's first frame (the second time a battle came on:
// its loading takes what the machine takes): the 100 % send rate and a drag
// of the whole keep (left) to the border camp's keep (top), which falls; the
// settlement's return button to the chapter map, the first star box and its
// open button (ten sweep vouchers), section 1-1's detail and its sweep
// button, the sweep's gain button and the detail's close button; the map's
// task button and the first task's gain button, the task panel's close
// button, the map's return button into the hall. There the shortcut bar's
// sign-in icon, the calendar's glowing first cell and its close button; the
// toolbar's equipment button into the workshop, its fashion tab, the scout
// cap the task gave, the tips' wear button, the strengthening tab, the cap's
// strengthen button and the workshop's return button into the hall. The
// shots: the purchase, the task panel, the section's battle, its
// settlement, the star box, the sweep's prizes, the sign-in, the
// strengthened cap and the hall at the end.
constexpr const char* kRestOfTheDay =
    "--tap HallScene+582:199,152 --tap MallPanel+60:457,280 --tap PaymentPanel+60:530,199 --tap MallPanel+180:1190,60 "
    "--tap HallScene+822:659,82 --tap TaskPanel+80:1160,630 "
    "--tap HallScene+962:1093,152 --tap PVEView+42:349,394 --tap PVESectionInfoView+60:1000,132 "
    "--tap BattleFormationPanel+60:1120,80 "
    "--tap 'CBattleLayer#2+39:50,550' --drag 'CBattleLayer#2+49:290,360:680,520' --tap 'CBattleLayer#2+739:1217,63' "
    "--tap 'PVEView#2+101:606,669' --tap 'PVEView#2+151:642,215' --tap 'PVEView#2+201:349,394' "
    "--tap 'PVEView#2+251:630,132' --tap 'PVEView#2+321:520,141' --tap 'PVEView#2+361:1093,625' "
    "--tap 'PVEView#2+411:659,78' --tap 'PVEView#2+471:964,501' --tap 'PVEView#2+561:1160,630' "
    "--tap 'PVEView#2+611:1208,69' "
    "--tap 'HallScene#2+40:1193,661' --tap 'HallScene#2+70:274,474' --tap 'HallScene#2+120:1050,620' "
    "--tap 'HallScene#2+160:1049,82' --tap 'HallScene#2+220:1165,620' --tap 'HallScene#2+260:627,513' "
    "--tap 'HallScene#2+300:780,181' --tap 'HallScene#2+360:655,620' --tap 'HallScene#2+410:832,422' "
    "--tap 'HallScene#2+470:1220,50' "
    "--screenshot-at MallPanel+150:bought.png --screenshot-at TaskPanel+50:tasks.png "
    "--screenshot-at 'CBattleLayer#2+300:section.png' --screenshot-at 'CBattleLayer#2+700:won.png' "
    "--screenshot-at 'CBattleLayer#2+900:box.png' --screenshot-at 'CBattleLayer#2+1060:swept.png' "
    "--screenshot-at 'HallScene#2+110:signed.png' --screenshot-at 'HallScene#2+460:strengthened.png' "
    "--screenshot evening.png";
// The returning player's chapter map, once it has settled.
constexpr const char* kReturningPlayersMap = "PVEView+60";
// The run's arguments as a `make run ARGS="..."` line of the guide holds them. The day ends in the hall by
// frame 4660, and later by as many frames as it waited for the server and the second battle's loading.
std::string newPlayersDay()
{
    return std::string("--frames 5300 --fixed-step --paced-network ") + kWayIntoTheHall + " " + kTutorialsEnd + " " +
           kRestOfTheDay;
}
// The returning player's run of the same installation, the hall from about frame 300: the announcements'
// close button and the title's enter button into the hall; the chapter map and its return button; the
// shortcut bar's sign-in icon and the calendar's close button; the toolbar's equipment button and the
// workshop's return button, in the hall again by about frame 700. The shots: the map, the calendar, the
// workshop and the hall at the end.
std::string returningPlayersRun()
{
    return std::string(
               "--frames 900 --fixed-step --paced-network --tap AnnouncementPanel+70:960,588 "
               "--tap EnterGameScene+144:640,150 --tap HallScene+30:1093,152 --tap PVEView+70:1208,69 "
               "--tap 'HallScene#2+40:1193,661' --tap 'HallScene#2+120:1050,620' --tap 'HallScene#2+160:1049,82' "
               "--tap 'HallScene#2+260:1220,50' --screenshot-at ") +
           kReturningPlayersMap +
           ":map.png --screenshot-at 'HallScene#2+110:calendar.png' "
           "--screenshot-at 'HallScene#2+250:workshop.png' --screenshot back.png";
}
// The guide's runs after the day, on its installation, each with the stage it ends on: the bag's fourth
// tab and the "Daily supply"'s tips, their use button (the gift opened), the gems tab and the return
// button; the mall's exchange tab and its exchange button. The generals list, the leader's card, its
// equipment button into the workshop, the change-fashion tab, the worn cap's tips closed by a tap beside
// them, the strengthening tab. The mini chat unfolded and folded back, the friends panel opened and
// closed, the ranking panel.
constexpr struct {
    const char* arguments;
    const char* end;
} kAfterTheDay[] = {
    {"--frames 1500 --fixed-step --paced-network --tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 "
     "--tap HallScene+60:789,82 --tap HallScene+120:1184,676 --tap HallScene+180:487,515 --tap ItemTips+60:323,201 "
     "--tap HallScene+300:760,676 --tap HallScene+360:1220,55 --tap HallScene+440:199,149 --tap MallPanel+60:439,615 "
     "--tap MallPanel+120:299,121 --screenshot-at ItemTips+30:tips.png --screenshot-at HallScene+330:gems.png "
     "--end-at MallPanel+190 --screenshot exchanged.png",
     "MallPanel"},
    {"--frames 1500 --fixed-step --paced-network --tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 "
     "--tap HallScene+60:919,82 --tap GeneralPanel+60:200,495 --tap RoleAttributePanel+80:210,670 "
     "--tap EquipUpgradeView+120:1165,621 --tap EquipUpgradeView+200:626,513 --tap ItemTips+60:780,180 "
     "--tap EquipUpgradeView+320:655,621 --screenshot-at ItemTips+40:cap.png --end-at EquipUpgradeView+460 "
     "--screenshot leader.png",
     "EquipUpgradeView"},
    {"--frames 1500 --fixed-step --paced-network --tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 "
     "--tap HallScene+60:45,49 --tap ChatView+60:1172,569 --tap HallScene+180:528,82 --tap FriendPanel2+80:1173,650 "
     "--tap HallScene+320:1207,372 --screenshot-at ChatView+50:chat.png --screenshot-at FriendPanel2+60:friends.png "
     "--end-at NewRankPanel+120 --screenshot ranking.png",
     "NewRankPanel"},
};

// The hall's ground, no arrow dimming it.
constexpr Rgb kHallGround{41, 89, 66};

// Whether the run's log has the stage (a scene or a view) coming on.
bool cameOn(const ClientRun& run, const std::string& stage)
{
    return run.output.find("stats: stage " + stage + " from") != std::string::npos ||
           run.output.find("stats: view " + stage + " from") != std::string::npos;
}

// One documented run against `server`, on the installation in `home`, its pictures in `folder`: it passes,
// its `end` stage comes on and it logs no fault.
void playDocumentedRun(const LocalGameServer& server, const std::string& arguments, const char* end,
                       const std::string& home, const std::string& folder)
{
    SCOPED_TRACE(arguments);
    const ClientRun client = runClient(
        "--res '" + resources() + "' --server " + server.address() + " --stats --draw-only-shots " + arguments, home,
        "", folder);
    EXPECT_EQ(client.exitCode, 0) << client.output;
    EXPECT_TRUE(cameOn(client, end)) << client.output;
    EXPECT_EQ(faultLines(client.output), std::vector<std::string>{});
}

// The new player's way in as goldens: each shot keyed to the first frame of a
// stage (as --stats logs them), since the server's answers move the stages
// by a few frames; within a stage the run is at fixed step. The title's is
// taken before the announcements' tap, the character creation's before its
// tap, the battle's while its count-down runs. The server's random name
// (proposed at creation, the home city's label, then the hall header's) is
// blanked: a box of golden pixels, left, top, right and bottom (exclusive),
// black in both pictures. So is the frame-stats overlay in every shot: its
// draw count changes whenever a screen gains a sprite.
struct GoldenBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};
constexpr GoldenBox kFrameStats{0, 72, 18, 90};
constexpr struct {
    const char* at;
    const char* golden;
    GoldenBox blank;
    GoldenTolerance tolerance;
} kNewPlayersShots[] = {
    {"LogoScene+46", "goldens/app/logo.png", {}, {}},
    {"AssetsUpdateScene+20", "goldens/app/update.png", {}, {}},
    {"EnterGameScene+120", "goldens/app/title.png", {}, {}},
    {"CreateCharacterScene+40", "goldens/app/create_character.png", {66, 71, 94, 80}, {}},
    {"InterludeAnimationScene+25", "goldens/app/interlude.png", {}, {}},
    {"CBattleLayer+150", "goldens/app/first_battle.png", {34, 45, 43, 50}, {}},
    {"HallScene+40", "goldens/app/hall_welcome.png", {28, 5, 46, 9}, {}},
    // The ring on the arrow's spot plays from the server's reply on, a few frames either way on a loaded machine.
    {"HallScene+150", "goldens/app/hall.png", {28, 5, 46, 9}, {8, 64}},
};

// The rows a query reads from the local server's store, their columns
// joined by spaces, a line each; the server's players kept in `data`.
std::vector<std::string> storeRows(const std::string& data, const std::string& query)
{
    const std::string command = python() +
                                " -c 'import sqlite3, sys; "
                                "[print(*row) for row in sqlite3.connect(sys.argv[1]).execute(sys.argv[2])]' '" +
                                data + "/players.db' \"" + query + "\"";
    std::vector<std::string> rows;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return rows;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        rows.emplace_back(line, std::strcspn(line, "\n"));
    }
    pclose(pipe);
    return rows;
}

std::vector<std::string> storeRows(const LocalGameServer& server, const std::string& query)
{
    return storeRows(server.dataDir(), query);
}

// Blacks out the screenshot's pixels that shrink into the box of golden pixels
// (expectGoldenScreenshot's 160 x 90 cells).
void blank(VLImage& shot, GoldenBox box)
{
    const int width = shot.getWidth(), height = shot.getHeight();
    const int channels = shot.hasAlpha() ? 4 : 3;
    for (int y = box.top * height / 90; y < box.bottom * height / 90; ++y) {
        for (int x = box.left * width / 160; x < box.right * width / 160; ++x) {
            std::fill_n(shot.getData() + (static_cast<size_t>(y) * width + x) * channels, 3, 0);
        }
    }
}

// A lit star box below a section on the chapter map (the map's picture), an unlit one.
constexpr Rgb kLitStar{247, 211, 41}, kUnlitStar{24, 28, 57};
// The "signed" stamp on a calendar cell.
constexpr Rgb kSignedStamp{57, 190, 90};

// Section 1-1's three star boxes lit on the chapter map's picture from the server's record, section 1-2's not.
void expectSectionOneWonOnTheMap(const std::string& picture)
{
    VLImage map;
    ASSERT_TRUE(map.initWithImageFile(picture.c_str())) << picture;
    // The points on the whole surface; the window's half-size picture has them at half.
    const double scale = map.getWidth() / 1136.0;
    for (const auto& [x, lit] : {std::pair{229, true}, {291, true}, {354, true}, {520, false}}) {
        const Rgb star = pixelAt(map, int(x * scale), int(405 * scale));
        EXPECT_TRUE(near(star, lit ? kLitStar : kUnlitStar)) << x << ": " << describe(star);
    }
}

// The month's calendar (its picture) with its first cell stamped signed, or not yet.
void expectTheFirstDaySigned(const std::string& picture, bool signedIn)
{
    VLImage calendar;
    ASSERT_TRUE(calendar.initWithImageFile(picture.c_str())) << picture;
    const double scale = calendar.getWidth() / 1136.0;
    // On the stamp's green, clear of its text at either scale.
    const Rgb stamp = pixelAt(calendar, int(242 * scale), int(231 * scale));
    EXPECT_EQ(near(stamp, kSignedStamp), signedIn) << picture << ": " << describe(stamp);
}

// What the server stored of the day's sign-in and workshop: signed in once, the cap worn at +1.
void expectSignedInAndTheCapStrengthened(const LocalGameServer& server)
{
    EXPECT_EQ(storeRows(server, "select total from sign_ins"), std::vector<std::string>{"1"});
    EXPECT_EQ(
        storeRows(server, "select slot, strengthen_level from worn_fashions join equip_pieces using (number, item)"),
        std::vector<std::string>{"hat 1"});
}

// Where the text comes in `in` at or after `from`; npos when it does not, or when `from` is npos.
size_t after(const std::string& text, const std::string& in, size_t from)
{
    return from == std::string::npos ? from : in.find(text, from);
}

// Each `make run ARGS="..."` line of the guide the day's runs and the runs after it pass as they stand,
// and its lines of the way into the hall and the tutorial's end, which are the day's first taps.
void expectTheGuideHoldsTheDaysRuns()
{
    std::vector<std::string> lines = {
        "make run ARGS=\"" + newPlayersDay() + "\"", "make run ARGS=\"" + returningPlayersRun() + "\"",
        "make run ARGS=\"--frames 1700 --fixed-step --paced-network --screenshot hall.png " +
            std::string(kWayIntoTheHall) + " --screenshot-at HallScene+100:arrow.png\"",
        "make run ARGS=\"--frames 2100 --fixed-step " + std::string(kWayIntoTheHall) + " " + kTutorialsEnd +
            " --screenshot-at GeneralPanel+110:card.png\""};
    for (const auto& run : kAfterTheDay) {
        lines.push_back("make run ARGS=\"" + std::string(run.arguments) + "\"");
    }
    expectTheGuideHolds(lines);
}

// A new player's day: the tutorial leads on from the first battle, its step
// stored on the server at each check point (1 after the battle, 2 after the
// hall's welcome, 3 back in the hall from the generals, a general's panel and
// its skill tab), the arrow standing on the general button in between; the mall's purchase is charged and recorded by
// the server, the task panel opens, section 1-1's battle starts through its
// detail and the line-up and is won by a drag with three stars, whose box
// gives the vouchers of a sweep; the accomplished first task is collected,
// back in the hall the player signs in, wears the cap the task gave and
// strengthens it in the workshop, and the day ends in the hall. The next run
// of the installation goes straight to the hall, the tutorial over: no
// arrow, nothing stored again; the chapter map shows the stars the server
// holds, the calendar today's sign-in, and the player is in the hall again.
// Both runs are the guide's lines as they stand, and so are the runs after the day, which end where they
// say: the gift used and 10 money exchanged, the leader's workshop, the ranking.
TEST(ClientTest, ANewPlayersDayWinsASectionSweepsItCollectsATaskAndEndsInTheHall)
{
    expectTheGuideHoldsTheDaysRuns();
    TempDir home;
    const std::string serverLog = home.file("server.log");
    LocalGameServer server({"--log", serverLog});
    ASSERT_TRUE(server.started());
    const std::string day = binaryDir() + "/day";
    std::filesystem::remove_all(day);
    std::filesystem::create_directories(day);
    // The first run creates the installation's character and fights its first battle; the second
    // logs it in again, and the server, which took that battle's report, sends it to the hall.
    // Frames keep real time while the network is under way (--paced-network), so the server's replies come
    // after as many frames as on screen; the battles and the views between requests run at once.
    const struct {
        const char* run;
        std::string arguments;
        bool firstBattle;
        const char* end;  // the run's last frame, in the hall
    } kRuns[] = {{"new", newPlayersDay(), true, "evening.png"}, {"again", returningPlayersRun(), false, "back.png"}};
    for (const auto& [run, arguments, firstBattle, end] : kRuns) {
        SCOPED_TRACE(run);
        const std::string shot = day + "/" + end;
        std::string shots;
        for (size_t i = 0; firstBattle && i < std::size(kNewPlayersShots); ++i) {
            shots += std::string(" --screenshot-at '") + kNewPlayersShots[i].at + ":" +
                     home.file("shot" + std::to_string(i) + ".png") + "'";
        }
        // In the day/ folder, where the guide's shots land.
        const ClientRun client = runClient("--res '" + resources() + "' --server " + server.address() +
                                               " --stats --draw-only-shots " + arguments + shots,
                                           home.path(), "", day);
        ASSERT_EQ(client.exitCode, 0) << client.output;
        // The hall's memory figures: the bare process's, read before the game started, is part of the whole.
        const size_t line = client.output.find("stats: hall first frame");
        ASSERT_NE(line, std::string::npos) << client.output;
        // The game's heap, counted by the program's operator new, is some of what the game added.
        unsigned long long textures = 0, resident = 0, bare = 0, heap = 0;
        ASSERT_EQ(std::sscanf(client.output.c_str() + line,
                              "stats: hall first frame %*u at monotonic %*f s, textures %llu bytes, resident %llu "
                              "bytes, bare %llu bytes, game heap %llu bytes",
                              &textures, &resident, &bare, &heap),
                  4)
            << client.output.substr(line, 200);
        EXPECT_GT(textures, 0u);
        EXPECT_GT(bare, 0u);
        EXPECT_LT(bare, resident);
        EXPECT_GT(heap, 0u);
        EXPECT_LT(heap, resident);
        if (!firstBattle) {
            // The start's stages, each logged once as it comes on, in the returning player's order.
            size_t at = 0;
            size_t lastFade = 0;
            for (const char* stage : {"LogoScene", "a transition", "AssetsUpdateScene", "a transition",
                                      "EnterGameScene", "a transition", "HallScene"}) {
                at = client.output.find(std::string("stats: stage ") + stage + " from frame", at);
                ASSERT_NE(at, std::string::npos) << stage << "\n" << client.output;
                lastFade = std::string_view(stage) == "a transition" ? at : lastFade;
                ++at;
            }
            // The fade into the hall draws the hall in its second half, before the hall is on its own.
            EXPECT_LT(lastFade, line) << "the hall's first frame comes in the fade into it";
            EXPECT_GT(at, line) << "the hall's first frame comes in the fade into it";
        }
        // Every request of the start-up has an answer of the server's, and every answer parses.
        std::ifstream logFile(serverLog);
        const std::string log{std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>()};
        EXPECT_NE(log.find("login zone 1"), std::string::npos) << log;
        EXPECT_EQ(log.find("no such request"), std::string::npos) << log;
        EXPECT_EQ(client.output.find("parseReply: parse"), std::string::npos) << client.output;
        EXPECT_EQ(missingFileLines(client.output), std::vector<std::string>{})
            << "the interlude, the first battle, the hall";
        EXPECT_EQ(faultLines(client.output), std::vector<std::string>{});
        EXPECT_EQ(client.output.find("onMovementEventHandler COMPLETE") != std::string::npos, firstBattle)
            << "the opening's end";
        EXPECT_EQ(client.output.find("CBattleUILayer is remove") != std::string::npos, firstBattle)
            << "the first battle's end";
        const std::string& out = client.output;
        const size_t welcome = out.find("executeAction key:<ShowDialogGroup> value:<welcome>");
        EXPECT_EQ(welcome != std::string::npos, firstBattle) << out;
        const size_t arrow = after("executeAction key:<ShowArrowView> value:<general_button>", out, welcome);
        EXPECT_EQ(arrow != std::string::npos, firstBattle) << out;
        size_t led = arrow;
        for (const char* on : {"ShowDialogGroup> value:<generals>", "ShowArrowView> value:<general_card>",
                               "ShowArrowView> value:<skill_tab>", "ShowDialogGroup> value:<skills>",
                               "ShowArrowView> value:<attribute_return>", "ShowArrowView> value:<list_return>"}) {
            led = after(std::string("executeAction key:<") + on, out, led);
            EXPECT_EQ(led != std::string::npos, firstBattle) << on << "\n" << out;
        }
        const size_t first = log.find("guide progress 1 stored");
        const size_t last = after("guide progress 3 stored", log, after("guide progress 2 stored", log, first));
        EXPECT_NE(last, std::string::npos) << log;
        EXPECT_EQ(after("guide progress", log, last == std::string::npos ? last : last + 1), std::string::npos)
            << "the returning run stores no step again\n"
            << log;
        VLImage image;
        ASSERT_TRUE(image.initWithImageFile(shot.c_str()));
        if (firstBattle) {
            // One "Daily supply" (401002) bought for 10 of the new character's 100 money.
            EXPECT_EQ(storeRows(server, "select template_id, count from buy_records"),
                      std::vector<std::string>{"401002 1"});
            EXPECT_EQ(storeRows(server, "select money from characters"), std::vector<std::string>{"90"});
            for (const char* view : {"MallPanel", "PaymentPanel", "TaskPanel", "BattleSettlementView", "PveReward",
                                     "CBattlefieldRaidsPrizePanel", "SignInPanel2", "ItemTips", "EquipUpgradeView",
                                     "EquipStrengthenView"}) {
                EXPECT_NE(out.find(std::string("VIEW_SHOWED> value:<") + view + ">"), std::string::npos) << view;
            }
            // Section 1-1 won with its three stars and swept once (a voucher of the star box's ten), the first
            // task's prize collected, signed in, the cap worn and strengthened once, and the hall again at the end.
            EXPECT_EQ(storeRows(server, "select chapter, section, stars from pve_passes"),
                      std::vector<std::string>{"1 1 3"});
            EXPECT_EQ(storeRows(server, "select count from goods_items where template_id = 426001"),
                      std::vector<std::string>{"9"});
            EXPECT_EQ(storeRows(server, "select task_item_id from task_claims"), std::vector<std::string>{"1001"});
            expectSignedInAndTheCapStrengthened(server);
            expectTheFirstDaySigned(day + "/signed.png", true);
            EXPECT_NE(after("stats: stage HallScene", out, out.find("stats: stage CBattleLayer")), std::string::npos)
                << out;
        } else {
            for (const char* view : {"PVEView", "SignInPanel2", "EquipUpgradeView"}) {
                EXPECT_NE(out.find(std::string("VIEW_SHOWED> value:<") + view + ">"), std::string::npos) << view;
            }
            // What the day stored, shown and kept: the stars on the map, today signed on the calendar, no
            // second sign-in, the cap still at +1; the hall again at the end.
            expectSectionOneWonOnTheMap(day + "/map.png");
            expectTheFirstDaySigned(day + "/calendar.png", true);
            expectSignedInAndTheCapStrengthened(server);
            EXPECT_NE(after("stats: stage HallScene", out, out.find("stats: stage PVEView")), std::string::npos) << out;
        }
        // Both runs end in the hall: its ground below the shortcut bar, right of the header, no arrow dimming it.
        const Rgb between = pixelAt(image, 700, 200);
        EXPECT_TRUE(near(between, kHallGround)) << describe(between);
        for (size_t i = 0; firstBattle && i < std::size(kNewPlayersShots); ++i) {
            VLImage stage;
            ASSERT_TRUE(stage.initWithImageFile(home.file("shot" + std::to_string(i) + ".png").c_str()))
                << kNewPlayersShots[i].at;
            blank(stage, kNewPlayersShots[i].blank);
            blank(stage, kFrameStats);
            expectGoldenScreenshot(stage, kNewPlayersShots[i].golden, kNewPlayersShots[i].tolerance);
        }
    }
    for (const auto& [arguments, end] : kAfterTheDay) {
        playDocumentedRun(server, arguments, end, home.path(), day);
    }
    // The day's 90 money less the 10 exchanged.
    EXPECT_EQ(storeRows(server, "select money from characters"), std::vector<std::string>{"80"});
}

// The guide's way in of a new player on a server that starts new characters past the tutorial: the
// announcements' close button, the title's enter button and character creation's confirm, into the hall.
#define NEW_PLAYERS_WAY_IN \
    "--tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 --tap CreateCharacterScene+68:640,50 "

// The guide's runs of new players, each ending where its log says, on a server started for it by its
// SERVER_ARGS (and CONFIRM_RECHARGES=1 where it recharges). A name of one's own typed at creation and a
// line in the world chat. A general's equipment: the generals list, Rowan's card, its equipment button
// and the mail's strengthen button. The card shop's free draw: the shop, the soldier box's cover and its
// one-draw. A ten-card draw: the mall's recharge tab, the tier of 3,280 money and the box's confirm, the
// VIP congratulation's close button (the server confirmed the order), the mall's return button; the card
// shop, the general box's cover, its ten-draw and the price's confirm. The activity centre and its close
// button, the VIP button and the centre's close button again, the prize centre and its close button, the
// task panel and its go button. The debug battle's start, the 100 % send rate and a drag.
constexpr struct {
    const char* arguments;
    const char* end;
} kNewPlayersRuns[] = {
    {"--frames 3000 --fixed-step --paced-network --tap AnnouncementPanel+70:960,588 "
     "--tap EnterGameScene+144:640,150 --tap CreateCharacterScene+56:640,120 "
     "--type 'CreateCharacterScene+60:\\b\\b\\b\\b\\b\\b\\bRavenna' --tap CreateCharacterScene+70:640,50 "
     "--tap HallScene+60:44,48 --tap ChatView+30:688,60 --type 'ChatView+35:Hail from the north' "
     "--tap ChatView+45:1142,60 --end-at ChatView+120 --screenshot named.png",
     "IMProxy::onGetChatMessage---->chat:0|Hail from the north srccharname:Ravenna"},
    {"--frames 2400 --fixed-step --paced-network " NEW_PLAYERS_WAY_IN
     "--tap HallScene+60:919,82 --tap GeneralPanel+70:530,495 --tap RoleAttributePanel+70:210,670 "
     "--tap EquipUpgradeView+100:833,422 --screenshot-at EquipUpgradeView+80:general.png --end-at EquipUpgradeView+160 "
     "--screenshot rowan.png",
     "viewName:EquipUpgradeView"},
    {"--frames 2400 --fixed-step --paced-network " NEW_PLAYERS_WAY_IN
     "--tap HallScene+60:198,330 --tap CardShopPanel+70:399,216 --tap CardShopPanel+130:309,151 "
     "--screenshot-at CardShopPanel+60:shop.png --end-at DrawCardEffectView+120 --screenshot drawn.png",
     "viewName:DrawCardEffectView"},
    {"--frames 2400 --fixed-step --paced-steps " NEW_PLAYERS_WAY_IN
     "--tap HallScene+60:199,149 --tap MallPanel+60:595,615 --drag MallPanel+100:460,200:460,520 --tap "
     "MallPanel+170:461,141 --tap AlertBox+20:757,240 "
     "--tap VipPopView+30:1010,550 --tap MallPanel+300:1220,55 --tap HallScene+430:198,330 "
     "--tap CardShopPanel+70:880,216 --tap CardShopPanel+130:970,151 --tap 'AlertBox#2+20:757,240' "
     "--screenshot-at MallPanel+290:paid.png --end-at DrawCardEffectView+300 --screenshot ten.png",
     "viewName:DrawCardEffectView"},
    {"--frames 2400 --fixed-step --paced-network " NEW_PLAYERS_WAY_IN
     "--tap HallScene+60:740,661 --tap ActivityCenter+120:1210,630 --tap HallScene+240:430,660 "
     "--tap 'ActivityCenter#2+120:1210,630' --tap HallScene+420:1081,661 --tap CPrizeCenterPanel+120:1069,611 "
     "--tap HallScene+600:658,81 --tap TaskPanel+120:963,504 --screenshot-at ActivityCenter+90:centre.png "
     "--screenshot-at 'ActivityCenter#2+90:vip.png' --screenshot-at CPrizeCenterPanel+90:prizes.png "
     "--screenshot-at TaskPanel+90:taskpanel.png --end-at PVEView+80 --screenshot go.png",
     "viewName:PVEView"},
    {"--debug-battle --fixed-step --tap DebugBattle+3:1100,360 --tap CBattleLayer+107:50,550 "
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

// The fault lines of a pasted run's log, but the local server's, which logs a refusal as its answer.
std::vector<std::string> clientFaultLines(const std::string& output)
{
    std::vector<std::string> faults = faultLines(output);
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [](const std::string& line) { return line.rfind("game_server: ", 0) == 0; }),
                 faults.end());
    return faults;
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

// The guide's runs of new players pasted as they stand there, each on the server its line starts: each
// ends where its log says (every keyed shot taken, or the run fails); the typed name is the server's
// character, and the ten-card draw spends 2,680 of the 6,660 money the confirmed recharge brought.
TEST(ClientTest, TheDocumentedRunsOfNewPlayersEndWhereTheySay)
{
    for (const auto& [arguments, end] : kNewPlayersRuns) {
        const std::string line = guidesLineWith(std::string("ARGS=\"") + arguments + "\"");
        if (line.empty()) {
            continue;
        }
        TempDir folder;
        const ClientRun run = expectPastedLinePlays(line, folder, end);
        if (line.find("CONFIRM_RECHARGES=1") != std::string::npos) {
            EXPECT_EQ(storeRows(folder.file("server"), "select money from characters"),
                      std::vector<std::string>{"3980"});
        }
        if (line.find("Ravenna") != std::string::npos) {
            EXPECT_NE(run.output.find("game_server: created Ravenna in zone 1"), std::string::npos) << run.output;
        }
    }
}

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

// The client as a child process whose output is read as it comes.
// It runs `frames` frames at the real frame rate (30 a second).
// The client as a process of its own, its output read as it comes: with
// its frames paced and without a display, or in a window on `display`.
class ClientProcess {
public:
    ClientProcess(const std::vector<std::string>& arguments, const std::string& home, const std::string& display = "")
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        std::vector<std::string> command = {"env", display.empty() ? "-u" : "DISPLAY=" + display};
        if (display.empty()) {
            command.push_back("DISPLAY");
        }
        command.insert(command.end(), {"XDG_DATA_HOME=" + home, "ALSOFT_DRIVERS=null", binaryDir() + "/app/vela_client",
                                       "--res", resources()});
        command.insert(command.end(), arguments.begin(), arguments.end());
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            std::vector<char*> argv;
            for (std::string& word : command) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            execv("/usr/bin/env", argv.data());
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
    }
    ~ClientProcess()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) {
            close(out);
        }
    }

    // Reads until the text has come (true) or the time has passed or the output ended.
    bool waitFor(const std::string& text, std::chrono::seconds within = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !readSome()) {
                return false;
            }
        }
        return true;
    }
    // The same for text that comes after what the last call of this found.
    bool waitForNext(const std::string& text, std::chrono::seconds within = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        size_t at = std::string::npos;
        while ((at = output.find(text, mark)) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !readSome()) {
                return false;
            }
        }
        mark = at + text.size();
        return true;
    }
    // Reads on until the file exists (true), the time has passed or the output ended.
    bool waitForFile(const std::string& path, std::chrono::seconds within = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (!std::filesystem::exists(path)) {
            if (std::chrono::steady_clock::now() > deadline || !readSome(20)) {
                return false;
            }
        }
        return true;
    }
    // The exit code once the output has ended.
    int exitCode()
    {
        while (readSome()) {
        }
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool stopped()
    {
        int status = 0;
        return waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
    }

    pid_t pid = -1;
    std::string output;

private:
    bool readSome(int waitMilliseconds = 1000)
    {
        pollfd ready{out, POLLIN, 0};
        if (poll(&ready, 1, waitMilliseconds) <= 0) {
            return ready.revents == 0;  // nothing yet: keep waiting
        }
        char buffer[4096];
        const ssize_t got = read(out, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        output.append(buffer, static_cast<size_t>(got));
        return true;
    }

    int out = -1;
    size_t mark = 0;  // where waitForNext looks from
};

// A click of the window run: at the design point, pressed until `then` comes in the client's output. Once
// `ready` (a --screenshot-at key: the client writes that frame as a picture) has been drawn, its view's
// opening has played; after a tutorial dialog it waits out the guide's touch mask; with neither, the scene
// below a view that went takes it at once.
struct WindowStep {
    int x, y;
    const char* then;
    const char* ready = nullptr;
    bool afterDialog = false;
};

// The window client's pictures of its ready frames, in `folder`, and the options that ask for them.
class ReadyFrames {
public:
    explicit ReadyFrames(std::string folder) : folder(std::move(folder))
    {
        std::filesystem::create_directories(this->folder);
    }

    std::string file(const std::string& key) const
    {
        std::string name = key;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c == '#' || c == '+'; }, '_');
        return folder + "/" + name + ".png";
    }
    std::vector<std::string> options(const std::vector<std::string>& keys) const
    {
        std::vector<std::string> shots;
        for (const std::string& key : keys) {
            shots.insert(shots.end(), {"--screenshot-at", key + ":" + file(key)});
        }
        return shots;
    }
    // The keys of the walks' ready frames, after more.
    static std::vector<std::string> keysOf(std::initializer_list<std::vector<WindowStep>> walks,
                                           std::initializer_list<const char*> more)
    {
        std::vector<std::string> keys(more.begin(), more.end());
        for (const std::vector<WindowStep>& walk : walks) {
            for (const WindowStep& step : walk) {
                if (step.ready) {
                    keys.emplace_back(step.ready);
                }
            }
        }
        return keys;
    }

private:
    std::string folder;
};

// The tutorial lays a touch block over the scene for 0.4 s of game time as a dialog ends: a click on what its
// arrow then points at waits until the client says the block is off, however long a loaded machine takes.
void waitOutTheGuidesMask(ClientProcess& client)
{
    client.waitForNext("BaseDelayAutoRemoveTouchLayer: touches pass again", std::chrono::seconds(30));
}

// Whether the client, since `from` in its output, put up the view that blocks touches while it waits for the
// server's answer and has not taken it down: a press it took then is not pressed again.
bool waitsOnTheServerSince(const ClientProcess& client, size_t from)
{
    const size_t shown = client.output.rfind("onViewShowedHandler---->viewName:AsynchronousBlockView");
    const size_t hid = client.output.rfind("onViewHidHandler---->viewName:AsynchronousBlockView");
    return shown != std::string::npos && shown >= from && (hid == std::string::npos || hid < shown);
}

// The new player's day as the headless run's taps (newPlayersDay), a click each once the one before has
// shown or taken down its view: the hall's general button the welcome points at, the tutorial through the
// generals and back, the mall's purchase, the task panel, and section 1-1 through its detail and the line-up.
const std::vector<WindowStep> kWindowWayToTheSection = {
    {919, 82, "executeAction key:<ShowDialogGroup> value:<generals>", nullptr, true},
    {640, 360, "executeAction key:<ShowArrowView> value:<general_card>", "GeneralPanel+12"},
    {640, 482, "executeAction key:<ShowArrowView> value:<skill_tab>", nullptr, true},
    {960, 450, "executeAction key:<ShowDialogGroup> value:<skills>", "RoleAttributePanel+12"},
    {640, 360, "executeAction key:<ShowArrowView> value:<attribute_return>", "RoleSkillInfoView+12"},
    {1190, 60, "executeAction key:<ShowArrowView> value:<list_return>", nullptr, true},
    {1190, 60, "onUpdateGuideInfo mainLineGuide:<3>"},  // the step stored, the blocker gone
    {199, 152, "onViewShowedHandler---->viewName:MallPanel"},
    {457, 280, "onViewShowedHandler---->viewName:PaymentPanel", "MallPanel+12"},
    {530, 199, "onViewHidHandler---->viewName:PaymentPanel", "PaymentPanel+12"},
    {1190, 60, "onViewHidHandler---->viewName:MallPanel"},
    {659, 82, "onViewShowedHandler---->viewName:TaskPanel"},
    {1160, 630, "onViewHidHandler---->viewName:TaskPanel", "TaskPanel+12"},
    {1093, 152, "onViewShowedHandler---->viewName:PVEView"},
    {349, 394, "onViewShowedHandler---->viewName:PVESectionInfoView", "PVEView+12"},
    {1000, 132, "onViewShowedHandler---->viewName:BattleFormationPanel", "PVESectionInfoView+12"},
    {1120, 80, "onViewShowedHandler---->viewName:CPveLoadingView", "BattleFormationPanel+12"},
};
// The section's battle as the headless run's: the 100 % send rate once its count-down is up, then the
// keep's soldiers dragged to the border camp's keep.
constexpr const char* kWindowSendRateReady = "CBattleLayer#2+39";
constexpr const char* kWindowDragReady = "CBattleLayer#2+49";
// The calendar's ready frame: each run's own shows its first cell as the server has it.
constexpr const char* kWindowCalendarReady = "SignInPanel2+12";
// The settlement's return button to the chapter map, its first star box and the box's open button, the
// section's sweep and its gain button, the detail's close button, the map's task button, the first task's
// gain button, the task panel's close button and the map's return button into the hall; there the sign-in
// and the cap worn and strengthened in the workshop, back to the hall.
const std::vector<WindowStep> kWindowEvening = {
    // The settlement's buttons take touches once its stars have come, the sweep's panel once its prizes have.
    {1217, 63, "onViewShowedHandler---->viewName:PVEView", "BattleSettlementView+60"},
    {606, 669, "onViewShowedHandler---->viewName:PveReward", "PVEView#2+12"},
    {642, 215, "onViewHidHandler---->viewName:PveReward", "PveReward+12"},
    {349, 394, "onViewShowedHandler---->viewName:PVESectionInfoView"},
    {630, 132, "onViewShowedHandler---->viewName:CBattlefieldRaidsPrizePanel", "PVESectionInfoView#2+12"},
    {520, 141, "onViewHidHandler---->viewName:CBattlefieldRaidsPrizePanel", "CBattlefieldRaidsPrizePanel+45"},
    {1093, 625, "onViewHidHandler---->viewName:PVESectionInfoView"},
    {659, 78, "onViewShowedHandler---->viewName:TaskPanel"},
    {964, 501, "GAIN_TASK_PRIZE_1001", "TaskPanel#2+12"},
    {1160, 630, "onViewHidHandler---->viewName:TaskPanel"},
    {1208, 69, "onViewShowedHandler---->viewName:HallView"},
    {1193, 661, "onViewShowedHandler---->viewName:SignInPanel2", "HallScene#2+15"},
    {274, 474, "SignInProxy::onGainSignInPrizeRes", kWindowCalendarReady},
    {1050, 620, "onViewHidHandler---->viewName:SignInPanel2"},
    {1049, 82, "onViewShowedHandler---->viewName:EquipUpgradeView"},
    {1165, 620, "BasePageableCellTableModel::onEnter", "EquipUpgradeView+12"},
    {627, 513, "onViewShowedHandler---->viewName:ItemTips"},
    {780, 181, "collocateFashion---->fashion:Scout cap", "ItemTips+12"},
    {655, 620, "onViewShowedHandler---->viewName:EquipStrengthenView"},
    // The workshop opened on its strengthening view: the tab shows it a second time.
    {832, 422, "onCheckGuideConditionWithKeyword---->HANDLE_EQUIP_STRENGTHEN", "EquipStrengthenView#2+12"},
    {1220, 50, "onViewHidHandler---->viewName:EquipUpgradeView"},
};
// The returning player's, as the headless returning run (returningPlayersRun): the chapter map (its
// picture taken) once the hall's entry has let go of touches; then its return button, the calendar and
// its close button, the workshop and its return button, back to the hall.
const std::vector<WindowStep> kWindowReturnToTheMap = {
    {1093, 152, "onViewShowedHandler---->viewName:PVEView", "HallScene+30"}};
const std::vector<WindowStep> kWindowReturningDay = {
    {1208, 69, "onViewShowedHandler---->viewName:HallView"},
    {1193, 661, "onViewShowedHandler---->viewName:SignInPanel2", "HallScene#2+15"},
    {1050, 620, "onViewHidHandler---->viewName:SignInPanel2", kWindowCalendarReady},
    {1049, 82, "onViewShowedHandler---->viewName:EquipUpgradeView"},
    {1220, 50, "onViewHidHandler---->viewName:EquipUpgradeView", "EquipUpgradeView+12"},
};
// The announcements' close button once its panel has opened; the title's enter button once it has gone.
constexpr const char* kWindowAnnouncementsReady = "AnnouncementPanel+12";
// Character creation's confirm button, pressed from when its scene has settled.
constexpr const char* kWindowCreationReady = "CreateCharacterScene+40";

// A new player's day by mouse clicks on the game's window under a private
// X server, at the game's own pace: the announcements' close button, the
// title's enter button, character creation's confirm button, the first
// battle, the interlude's second part's skip button on to the hall, the
// tutorial's welcome read there and the general button the arrow then
// points at; then the rest of the headless run's day, section 1-1's battle
// won by a drag of the mouse, the sign-in and the cap's strengthening, to
// the hall at its end; and the returning player's run of the same
// installation. The window is the PVP run's half
// size and draws only the frames it writes (its ready frames and the map):
// the clicks land on the game's touch handling as on a full one.
TEST(ClientTest, ANewPlayerLogsInByMouseClicksOnTheWindow)
{
    if (!XvfbServer::installed()) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    XvfbServer screen;
    ASSERT_TRUE(screen.start("640x400x24"));
    const std::string display = std::getenv("DISPLAY");
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    TempDir home;
    // Each run's ready frames in a folder of its own: both key the announcements.
    const ReadyFrames newReady(home.file("new")), againReady(home.file("again"));
    const ReadyFrames* ready = &newReady;
    // The options of a window run with its ready frames and more.
    const auto windowRun = [&](const ReadyFrames& frames, const std::vector<std::string>& keys,
                               std::vector<std::string> more) {
        std::vector<std::string> options = {"--frames", "9000",    "--server",         server.address(),
                                            "--size",   "568x320", "--draw-only-shots"};
        const std::vector<std::string> shots = frames.options(keys);
        options.insert(options.end(), shots.begin(), shots.end());
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    ClientProcess client(windowRun(newReady,
                                   ReadyFrames::keysOf({kWindowWayToTheSection, kWindowEvening},
                                                       {kWindowAnnouncementsReady, kWindowCreationReady,
                                                        kWindowSendRateReady, kWindowDragReady}),
                                   {}),
                         home.path(), display);
    ASSERT_GT(client.pid, 0);
    ASSERT_TRUE(xdotool("search --sync --onlyvisible --name Vela"));
    // A design point (1280 x 720, y up) on the 568 x 320 window.
    const auto onWindow = [](int x, int y) {
        constexpr double kScale = 568.0 / 1280;
        return std::to_string(int(x * kScale)) + " " + std::to_string(int((720 - y) * kScale));
    };
    const auto click = [&onWindow](int x, int y) {
        return xdotool("search --name Vela mousemove --window %1 " + onWindow(x, y) + " click 1");
    };
    // Pressed, moved in ten steps a frame or two apart (as a finger is seen), released.
    const auto drag = [&onWindow](int fromX, int fromY, int toX, int toY) {
        std::string moves = "search --name Vela mousemove --window %1 " + onWindow(fromX, fromY) + " mousedown 1";
        for (int step = 1; step <= 10; ++step) {
            moves += " sleep 0.05 mousemove --window %1 " +
                     onWindow(fromX + (toX - fromX) * step / 10, fromY + (toY - fromY) * step / 10);
        }
        return xdotool(moves + " sleep 0.1 mouseup 1");
    };
    // The client the steps wait on: the returning run's later.
    ClientProcess* on = &client;
    // Presses the point until `then` comes after the press, up to `presses` times `apart` seconds apart; a
    // press the client took to the server is waited on (up to a minute) and not pressed again, which would
    // land on what its answer brings.
    const auto pressUntil = [&](int x, int y, const char* then, int presses,
                                std::chrono::seconds apart = std::chrono::seconds(5)) {
        for (int press = 0; press < presses; ++press) {
            const size_t from = on->output.size();
            if (!click(x, y)) {
                return false;
            }
            const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            bool done = on->waitForNext(then, apart);
            while (!done && waitsOnTheServerSince(*on, from) && std::chrono::steady_clock::now() < patience) {
                done = on->waitForNext(then, apart);
            }
            if (done) {
                return true;
            }
        }
        return false;
    };
    const auto drawn = [&](const char* key) { return on->waitForFile(ready->file(key), std::chrono::seconds(90)); };
    // The announcements' close button, then the title's enter button, which logs the zone's answer.
    const auto enter = [&]() {
        ASSERT_TRUE(on->waitFor("AnnouncementInfoItem::init", std::chrono::seconds(90))) << on->output;
        ASSERT_TRUE(drawn(kWindowAnnouncementsReady)) << on->output;
        ASSERT_TRUE(pressUntil(960, 588, "onViewHidHandler---->viewName:AnnouncementPanel", 6)) << on->output;
        // The login's answer may take the server a while on a loaded machine: pressed again only after 20 s.
        ASSERT_TRUE(pressUntil(640, 150, "login: zone 1 answered", 3, std::chrono::seconds(20))) << on->output;
    };
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(client.waitFor("answered 4", std::chrono::seconds(60))) << client.output;
    // Character creation's confirm button comes when its scene is up: press
    // it until the interlude's opening part has played.
    ASSERT_TRUE(drawn(kWindowCreationReady)) << client.output;
    bool created = false;
    for (int press = 0; press < 30 && !created; ++press) {
        ASSERT_TRUE(click(640, 50));
        created = client.waitFor("onMovementEventHandler COMPLETE", std::chrono::seconds(2));
    }
    ASSERT_TRUE(created) << client.output;
    // The first battle plays to its end; the interlude's second part then
    // waits for its skip button.
    ASSERT_TRUE(client.waitFor("COperateLayer is remove", std::chrono::seconds(120))) << client.output;
    // The skip button comes when the part's armature is up: press it until the hall's toolbar shows.
    bool hall = false;
    for (int press = 0; press < 30 && !hall; ++press) {
        ASSERT_TRUE(click(1168, 672));
        hall = client.waitFor("Toolbar::onEnableButtonMainHandler", std::chrono::seconds(2));
    }
    ASSERT_TRUE(hall) << client.output;
    // The welcome's lines, a click anywhere each (the hall's bare ground here),
    // until the server has stored the step and the arrow is up.
    ASSERT_TRUE(client.waitFor("executeAction key:<ShowDialogGroup> value:<welcome>")) << client.output;
    bool arrow = false;
    for (int press = 0; press < 10 && !arrow; ++press) {
        ASSERT_TRUE(click(640, 400));
        arrow = client.waitForNext("executeAction key:<ShowArrowView> value:<general_button>", std::chrono::seconds(2));
    }
    ASSERT_TRUE(arrow) << client.output;
    // Each pressed until what it does has come: a button may answer only once its view's animation has
    // played, or the machine's load has let the view take touches.
    const auto walk = [&](const std::vector<WindowStep>& steps) {
        for (const WindowStep& step : steps) {
            SCOPED_TRACE(step.then);
            if (step.ready) {
                ASSERT_TRUE(drawn(step.ready)) << step.ready << "\n" << on->output;
            } else if (step.afterDialog) {
                waitOutTheGuidesMask(*on);
            }
            ASSERT_TRUE(pressUntil(step.x, step.y, step.then, 12)) << on->output;
        }
    };
    ASSERT_NO_FATAL_FAILURE(walk(kWindowWayToTheSection));
    // The battle: once its count-down is up, the 100 % send rate and the keep's soldiers dragged to the
    // border camp's keep, which falls; the settlement comes within the battle's first minute.
    ASSERT_TRUE(client.waitForNext("onViewShowedHandler---->viewName:CountDownTimeView", std::chrono::seconds(90)))
        << client.output;
    ASSERT_TRUE(drawn(kWindowSendRateReady)) << client.output;
    ASSERT_TRUE(click(50, 550));
    ASSERT_TRUE(drawn(kWindowDragReady)) << client.output;
    ASSERT_TRUE(drag(290, 360, 680, 520));
    ASSERT_TRUE(client.waitForNext(") pvestar(3)", std::chrono::seconds(120))) << client.output;
    ASSERT_TRUE(client.waitForNext("onViewShowedHandler---->viewName:BattleSettlementView")) << client.output;
    ASSERT_NO_FATAL_FAILURE(walk(kWindowEvening));
    // The calendar came before the day's sign-in; the server has it and the cap at +1.
    expectTheFirstDaySigned(newReady.file(kWindowCalendarReady), false);
    expectSignedInAndTheCapStrengthened(server);

    // The installation again, as the headless returning run (returningPlayersRun): straight from the zone's
    // login to the hall, the tutorial over; the chapter map where the server has the player (its picture
    // taken), the calendar and the workshop, back to the hall.
    kill(client.pid, SIGKILL);
    client.exitCode();
    const std::string map = home.file("map.png");
    ClientProcess again(
        windowRun(againReady,
                  ReadyFrames::keysOf({kWindowReturnToTheMap, kWindowReturningDay}, {kWindowAnnouncementsReady}),
                  {"--screenshot-at", std::string(kReturningPlayersMap) + ":" + map}),
        home.path(), display);
    ASSERT_GT(again.pid, 0);
    on = &again;
    ready = &againReady;
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(again.waitForNext("onViewShowedHandler---->viewName:HallView", std::chrono::seconds(60)))
        << again.output;
    ASSERT_NO_FATAL_FAILURE(walk(kWindowReturnToTheMap));
    // The map's return button once its picture is taken.
    ASSERT_TRUE(again.waitForFile(map, std::chrono::seconds(30))) << again.output;
    ASSERT_NO_FATAL_FAILURE(walk(kWindowReturningDay));
    EXPECT_EQ(again.output.find("ShowDialogGroup> value:<welcome>"), std::string::npos) << "the tutorial is over";
    EXPECT_EQ(faultLines(client.output), std::vector<std::string>{});
    EXPECT_EQ(faultLines(again.output), std::vector<std::string>{});
    expectSectionOneWonOnTheMap(map);
    expectTheFirstDaySigned(againReady.file(kWindowCalendarReady), true);
    expectSignedInAndTheCapStrengthened(server);
    screen.stop();
}

// A player's way from a new installation into a PVP search, each tap keyed
// to the screen it presses on once the screen is up: the announcements'
// close button, the title's enter button, character creation's new name and
// its confirm (as the new player's day has them; the
// server's options below start the character at level 9, past the tutorial
// and the guided first match); the hall's PVP button, pressed again until
// the hall has its guide's answer and lets it through; the mode choice's
// find-opponent button, the search button and the formation panel's start.
constexpr const char* kPvpWayIn =
    "--tap AnnouncementPanel+70:960,588 --tap EnterGameScene+144:640,150 --tap CreateCharacterScene+48:840,120 "
    "--tap CreateCharacterScene+68:640,50 --tap HallScene+60:1060,330 --tap HallScene+120:1060,330 "
    "--tap HallScene+180:1060,330 --tap HallScene+240:1060,330 --tap PVPModeChooseView+40:640,380 "
    "--tap PVPModeChooseView+90:640,120 --tap PVPModeChooseView+140:1120,80";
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

// Two players meet on one local server, each with a client of its own, and
// play the PVP battle: each takes the neutral keep above its keep, then
// both send for the keep between them; the first to hold it wins. Both
// clients report the same result and the server, the reports alike, sends
// it to both, whose settlement shows it.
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
    EXPECT_NE(both.output.find("results reported alike"), std::string::npos) << both.output;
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
    for (const pb::PlayerBattleResult& player : report.playerresults()) {
        EXPECT_GT(player.report().sendtroopscount(), 0) << player.charid();
        results.emplace_back(player.result(), player.report().owncitycount());
    }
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

// The same typing on the game's window under a private X server, keys and
// clicks as a player's: the name typed over the proposed one at creation
// and the confirm clicked once; a chat line typed in the hall's chat and its
// send button clicked once; the chat folded again, and in the friends panel
// the signature typed and saved with one click, then a number typed on the
// search tab and searched with one click; the panel closed, and in the
// prize centre (the shortcut bar's) a gift code typed and redeemed with one
// click. Each click after typing presses its button: the first click is not
// spent on ending the typing.
TEST(ClientTest, TheFieldsTypedInOnTheWindowReachTheServerAndOneClickSendsEach)
{
    if (!XvfbServer::installed()) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    XvfbServer screen;
    ASSERT_TRUE(screen.start("640x400x24"));
    TempDir codes;
    LocalGameServer server({"--new-character-level", "9", "--new-character-past-guides", "--gift-codes",
                            codes.write("codes.json", R"([{"code": "WELCOME", "kind": "welcome", "title": "Welcome",
                                                           "content": "A gift", "from": "The keep",
                                                           "prize": {"gold": 100}}])")});
    ASSERT_TRUE(server.started());
    TempDir home;
    const ReadyFrames ready(home.file("ready"));
    constexpr const char* kChatReady = "ChatView+30";
    constexpr const char* kFriendsReady = "FriendPanel2+30";
    constexpr const char* kPrizesReady = "CPrizeCenterPanel+30";
    std::vector<std::string> options = {"--frames", "9000",    "--server",         server.address(),
                                        "--size",   "568x320", "--draw-only-shots"};
    const std::vector<std::string> shots =
        ready.options({kWindowAnnouncementsReady, kWindowCreationReady, kChatReady, kFriendsReady, kPrizesReady});
    options.insert(options.end(), shots.begin(), shots.end());
    ClientProcess client(options, home.path(), std::getenv("DISPLAY"));
    ASSERT_GT(client.pid, 0);
    ASSERT_TRUE(xdotool("search --sync --onlyvisible --name Vela"));
    const auto click = [](int x, int y) {
        constexpr double kScale = 568.0 / 1280;  // a design point (1280 x 720, y up) on the window
        return xdotool("search --name Vela mousemove --window %1 " + std::to_string(int(x * kScale)) + " " +
                       std::to_string(int((720 - y) * kScale)) + " click 1");
    };
    const auto drawn = [&](const char* key) { return client.waitForFile(ready.file(key), std::chrono::seconds(90)); };
    // Pressed until `then` has come, for buttons whose views may still be opening.
    const auto press = [&](int x, int y, const std::string& then) {
        bool done = false;
        for (int tries = 0; tries < 12 && !done; ++tries) {
            EXPECT_TRUE(click(x, y));
            done = client.waitForNext(then, std::chrono::seconds(5));
        }
        return done;
    };
    // A click on a field, the keys typed, then one click on its button.
    const auto typeThenClick = [&](int fieldX, int fieldY, const std::string& keys, int buttonX, int buttonY) {
        return click(fieldX, fieldY) && xdotool("search --name Vela type --window %1 '" + keys + "'") &&
               click(buttonX, buttonY);
    };
    // Whether the server's store comes to hold just that row within ten seconds.
    const auto stored = [&](const std::string& query, const std::string& row) {
        for (int wait = 0; wait < 40; ++wait) {
            if (storeRows(server, query) == std::vector<std::string>{row}) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        return false;
    };
    ASSERT_TRUE(drawn(kWindowAnnouncementsReady)) << client.output;
    ASSERT_TRUE(press(960, 588, "onViewHidHandler---->viewName:AnnouncementPanel")) << client.output;
    ASSERT_TRUE(press(640, 150, "viewName:CreateCharacterScene")) << client.output;
    ASSERT_TRUE(drawn(kWindowCreationReady)) << client.output;
    // The proposed name is in the field by the ready frame: seven deletes take it.
    ASSERT_TRUE(click(640, 120));
    ASSERT_TRUE(
        xdotool("search --name Vela key --window %1 BackSpace BackSpace BackSpace BackSpace BackSpace "
                "BackSpace BackSpace type --window %1 Ravenna"));
    ASSERT_TRUE(click(640, 50));
    ASSERT_TRUE(client.waitForNext("onViewShowedHandler---->viewName:HallView", std::chrono::seconds(60)))
        << "one click on the confirm creates the character\n"
        << client.output;
    EXPECT_EQ(storeRows(server, "select name from characters"), std::vector<std::string>{"Ravenna"});

    ASSERT_TRUE(press(44, 48, "onViewShowedHandler---->viewName:ChatView")) << client.output;
    ASSERT_TRUE(drawn(kChatReady)) << client.output;
    ASSERT_TRUE(typeThenClick(688, 60, "Typed on the window", 1142, 60));
    ASSERT_TRUE(client.waitForNext("IMProxy::sendChatMessage---->chat:0|Typed on the window", std::chrono::seconds(30)))
        << "one click on send sends the line\n"
        << client.output;

    ASSERT_TRUE(press(1172, 570, "onViewHidHandler---->viewName:ChatView")) << client.output;
    ASSERT_TRUE(press(530, 82, "onViewShowedHandler---->viewName:FriendPanel2")) << client.output;
    ASSERT_TRUE(drawn(kFriendsReady)) << client.output;
    ASSERT_TRUE(typeThenClick(169, 565, "Out riding", 631, 565));
    EXPECT_TRUE(stored("select text from signatures", "Out riding")) << "one click on save saves the signature\n"
                                                                     << client.output;
    ASSERT_TRUE(press(381, 650, "IMProxy::sendRandomFindPlayerReq")) << client.output;
    ASSERT_TRUE(typeThenClick(400, 555, "1", 771, 555));
    EXPECT_TRUE(client.waitForNext("IMProxy::onFindPlayerResult", std::chrono::seconds(30)))
        << "one click on search sends the number\n"
        << client.output;

    ASSERT_TRUE(press(1172, 650, "onViewHidHandler---->viewName:FriendPanel2")) << client.output;
    ASSERT_TRUE(press(1080, 662, "onViewShowedHandler---->viewName:CPrizeCenterPanel")) << client.output;
    ASSERT_TRUE(drawn(kPrizesReady)) << client.output;
    ASSERT_TRUE(typeThenClick(520, 160, "WELCOME", 840, 160));
    EXPECT_TRUE(stored("select title from prize_mails", "Welcome")) << "one click on redeem sends the code\n"
                                                                    << client.output;
    EXPECT_EQ(faultLines(client.output), std::vector<std::string>{});
    screen.stop();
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
