#include "ClientProcess.h"
#include "ClientRuns.h"
#include "LocalGameServer.h"
#include "PlayersDay.h"
#include "TempDir.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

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

}  // namespace
}  // namespace vela::test
