#include "ClientRuns.h"
#include "Goldens.h"
#include "LocalGameServer.h"
#include "PlayersDay.h"
#include "TempDir.h"
#include "platform/VLImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vela::test {
namespace {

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
    "--tap HallScene+582:199,152 --tap MallPanel+60:457,280 --tap PaymentPanel+60:750,199 --tap MallPanel+180:1190,60 "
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
// button; the mall's exchange tab and its exchange button. The generals list dragged back to its owned
// generals (it opens at the general the day's pieces activate), the leader's card, its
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
     "--tap HallScene+60:919,82 --drag GeneralPanel+60:640,550:640,150 --tap GeneralPanel+120:200,495 "
     "--tap RoleAttributePanel+80:210,670 "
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

// The gallery's pictures are at the design size; the goldens were shrunk from the client's own.
std::string galleryShotsSize()
{
    return golden_detail::galleryFolder().empty() ? "" : "--size 1280x720 ";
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

// Where the text comes in `in` at or after `from`; npos when it does not, or when `from` is npos.
// The lines of the server's log that refuse something.
std::string refusedLines(const std::string& log)
{
    std::string refused;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("refused") != std::string::npos) {
            refused += line + "\n";
        }
    }
    return refused;
}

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
                                               " --stats --draw-only-shots " + galleryShotsSize() + arguments + shots,
                                           home.path(), "", day);
        // Every request of the start-up has an answer of the server's, and every answer parses.
        std::ifstream logFile(serverLog);
        const std::string log{std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>()};
        // A run that ends short of its end shows what the server refused it (a battle's report among them).
        ASSERT_EQ(client.exitCode, 0) << client.output << "\nthe server's refusals:\n" << refusedLines(log);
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
            // The server's runner replays the client's own records of the first fight, lost at its
            // count-down's time-over, and of 1-1's win to the client's last frame and state hash, through
            // every checkpoint of the records: no digest differs and no report is refused.
            for (const char* battle : {"(100-100) replayed: ", "(1-1) replayed: "}) {
                const size_t at = log.find(battle);
                ASSERT_NE(at, std::string::npos) << battle << "\n" << log;
                EXPECT_NE(log.substr(at, log.find('\n', at) - at).find(" first_difference=- "), std::string::npos)
                    << log;
            }
            EXPECT_EQ(log.find("digest mismatch"), std::string::npos) << log;
            EXPECT_EQ(log.find("result report refused"), std::string::npos) << log;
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
            if (keptForTheGallery(stage, kNewPlayersShots[i].golden)) {
                continue;
            }
            blank(stage, kNewPlayersShots[i].blank);
            blank(stage, kFrameStats);
            expectGoldenScreenshot(stage, kNewPlayersShots[i].golden, kNewPlayersShots[i].tolerance);
        }
    }
    // The client reports' funnel, at the shipped report address's path: each point of the new player's way
    // once, in rising order, from the start to the tutorial's skills (the chapter map's 10 and section 1-1's,
    // reached after them, are not sent); the returning run reached none above them.
    EXPECT_EQ(server.funnelPoints("/report/client_report"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "19"}));
    for (const auto& [arguments, end] : kAfterTheDay) {
        playDocumentedRun(server, arguments, end, home.path(), day);
    }
    // The day's 90 money less the 10 exchanged.
    EXPECT_EQ(storeRows(server, "select money from characters"), std::vector<std::string>{"80"});
}

}  // namespace
}  // namespace vela::test
