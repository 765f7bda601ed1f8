#include "ClientRuns.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "platform/VLImage.h"
#include "utils/FileIOUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vela::test {
namespace {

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

}  // namespace
}  // namespace vela::test
