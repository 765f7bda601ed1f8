// The player's way into the hall against the local game server, through the
// real scenes on the view stage: the title screen's login, then the hall for
// a player past the interlude, or character creation, the interlude and the
// hall for a new one; every button of the hall pressed, and every view the
// routes know opened on it; a level reached in the running hall.
#include "scene/Hall/HallScene.h"

#include "../../model/proxy/GameServerSession.h"
#include "FaultLines.h"
#include "HallPath.h"
#include "LayoutCheck.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseView.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/login/ReconnectServerHelper.h"
#include "model/proxy/BattleModeProxy2.h"
#include "pb/battle.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "platform/SystemHelper.h"
#include "scene/Interlude/InterludeAnimationScene.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"
#include "tips/AlertBox.h"
#include "view/activity/ActivityCenter.h"
#include "view/activity/CEvaluatePanel.h"
#include "view/activity/CVIPContentActivityPanel.h"
#include "view/activity/TaskPanel.h"
#include "view/common/AsynchronousBlockView.h"
#include "view/common/CharacterLevelUpPopupPanel.h"
#include "view/elite/EliteRoutes.h"
#include "view/guide/RookieGuide.h"
#include "view/hall/HallNotices.h"
#include "view/hall/HallRoutes.h"
#include "view/hall/ShortcutBar.h"
#include "view/hall/Toolbar.h"
#include "view/mall/MallPanel.h"
#include "view/mall/MallRoutes.h"
#include "view/pve/PVESectionInfoView.h"
#include "view/pve/PVEView.h"
#include "view/pve/PveRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// The buttons a player can press on the running scene, in the tree's order:
// shown under shown parents, taking touches, their centre on the screen.
void collectButtons(VLNode* node, std::vector<ui::Button*>& buttons)
{
    if (!node->isVisible()) {
        return;
    }
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        const VLPoint centre = ViewStage::centreOf(button);
        if (button->isTouchEnabled() && centre.x > 0 && centre.x < 1280 && centre.y > 0 && centre.y < 720) {
            buttons.push_back(button);
        }
    }
    VLArray* children = node->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        collectButtons(static_cast<VLNode*>(children->objectAtIndex(at)), buttons);
    }
}

// What tells a button of the hall from the others: its widget name, or for the bars' icons, which share one,
// the bar's view name and the icon's tag ("ShortcutBar:11").
std::string keyOf(ui::Button* button)
{
    const std::string name = button->getName();
    if (name != "default") {
        return name;
    }
    for (VLNode* node = button->getParent(); node; node = node->getParent()) {
        if (auto* view = dynamic_cast<NamedView*>(node)) {
            return std::string(view->viewName()) + ":" + std::to_string(button->getTag());
        }
    }
    return name;
}

// The named views shown on the running scene, at any depth.
void collectViews(VLNode* node, std::multiset<std::string>& views)
{
    if (!node->isVisible()) {
        return;
    }
    if (auto* view = dynamic_cast<NamedView*>(node)) {
        views.insert(view->viewName());
    }
    VLArray* children = node->getChildren();
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        collectViews(static_cast<VLNode*>(children->objectAtIndex(at)), views);
    }
}

// The node's children, as they are now.
std::set<VLObject*> childrenOf(VLNode* node)
{
    std::set<VLObject*> children;
    VLArray* array = node->getChildren();
    for (unsigned int at = 0; array && at < array->count(); ++at) {
        children.insert(array->objectAtIndex(at));
    }
    return children;
}

// A lock's alert, the one view a locked button opens.
constexpr const char* kAlert = "CommonAlert";

// The view a button of the hall opens, by its name, and the tab it opens on.
struct Screen {
    static constexpr int kNoTab = -1;
    Screen(const char* opened, int shownTab = kNoTab) : view(opened), tab(shownTab) {}
    std::string view;
    int tab;
};

class HallPathServerTest : public ::testing::Test {
protected:
    explicit HallPathServerTest(const std::vector<std::string>& options = {}) : server(options) {}
    void SetUp() override { ASSERT_TRUE(server.started()); }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        InterludeAnimationScene::isFirstTimePlayOver = false;
    }

    void logInFromTheTitle(const std::string& account)
    {
        vela::test::logInFromTheTitle(stage, server.httpPort(), account);
    }
    // The account's character, past the tutorial's steps in the hall, logged in from the title to the hall.
    void enterTheHallPastTheTutorial(const std::string& account)
    {
        ASSERT_NO_FATAL_FAILURE(enterTheHall(account, "3"));
    }
    // The account's character, made by the server as its options say and at the guide's `progress` when one is
    // given, logged in from the title to the hall.
    void enterTheHall(const std::string& account, const char* progress = nullptr)
    {
        DataManager::sharedDataManager()->parseAllTemplateData();  // the update scene's work: the goods of the bag
        ASSERT_TRUE(logInNewPlayer(gamePort(server.httpPort()), account, "Walker"));
        if (progress) {
            pb::msg_newcomerGuide step;
            step.set_progress(progress);
            ASSERT_TRUE(ask(pb::UPDATE_NEWCOMER_GUIDE, &step, pb::UPDATE_NEWCOMER_GUIDE));
        }
        NetConnection::getInstance()->close();
        stage.step();
        logInFromTheTitle(account);
        ASSERT_TRUE(hallReady());
    }
    bool hallReady() { return vela::test::hallReady(stage); }
    // The blocking view of the hall's last requests, which takes every touch until their replies, is gone.
    bool requestsAnswered()
    {
        return stage.stepUntil([] {
            auto* block = running<AsynchronousBlockView>();
            return !block || !block->isVisible();
        });
    }

    // Presses every button of the hall in a fresh hall each (see the walks below): `screens` names, by the
    // button's key (keyOf), the view it must open, over the hall or on the scene it goes to, and the tab that
    // view must show; an alert counts as a screen only when `alertsOpen`.
    void pressEveryButtonOfTheHall(const std::map<std::string, Screen>& screens, bool alertsOpen = true);

    LocalGameServer server;
    ViewStage stage;
};

// The tab the view of the name shows on the running scene: the activity centre's type, the mall's tag;
// Screen::kNoTab for another view or none.
int tabShown(const std::string& view)
{
    if (view == "ActivityCenter") {
        auto* centre = running<ActivityCenter>();
        return centre && centre->selectedTab() ? centre->selectedTab()->getActivityType() : Screen::kNoTab;
    }
    if (view == MallRoutes::kMallPanel.name) {
        auto* mall = running<MallPanel>();
        return mall ? mall->currentTag() : Screen::kNoTab;
    }
    return Screen::kNoTab;
}

std::string barKey(const char* bar, int tag)
{
    return std::string(bar) + ":" + std::to_string(tag);
}

// The elite shortcut goes to the season's scene while the season runs on the server's clock (evenings), to its
// notice page otherwise.
const char* eliteSeasonScreen()
{
    return CBattleModeProxy2::getInstance()->eliteIsOpen() ? EliteRoutes::kAshvaneModeView.name
                                                           : EliteRoutes::kAshvaneEliteView.name;
}

// Every button of a level-1 hall and what it opens; the three locked ones show their lock's alert.
std::map<std::string, Screen> hallScreens()
{
    constexpr int kLoginDays = 1;
    constexpr int kFirstRecharge = 4;
    const char* shortcut = HallRoutes::kShortcutBar.name;
    const char* toolbar = HallRoutes::kToolbar.name;
    return {
        {"button_pvp", {kAlert}},
        {"button_pve", {PveRoutes::kPVEView.name}},
        {"button_card_shop", {kAlert}},
        {"button_wharf", {kAlert}},
        {"button_mall", {MallRoutes::kMallPanel.name, MALL_TAB_PROPS}},
        {"button_activity_center", {"ActivityCenter", kLoginDays}},
        {"button_unfold", {"ChatView"}},
        {"button_vip", {"ActivityCenter", ActivityCenter::kVipType}},
        {"button_sinew", {"AlertBox"}},
        {"button_recharge", {MallRoutes::kMallPanel.name, MALL_TAB_RECHARGE}},
        {barKey(shortcut, ShortcutBar::kSignIn), {"SignInPanel2"}},
        {barKey(shortcut, ShortcutBar::kPrizeCenter), {"CPrizeCenterPanel"}},
        {barKey(shortcut, ShortcutBar::kEliteSeason), {eliteSeasonScreen()}},
        {barKey(shortcut, ShortcutBar::kExchangeGold), {MallRoutes::kMallPanel.name, MALL_TAB_EXCHANGE}},
        {barKey(shortcut, ShortcutBar::kActivityCenter), {"ActivityCenter", kLoginDays}},
        {barKey(shortcut, ShortcutBar::kRecharge), {MallRoutes::kMallPanel.name, MALL_TAB_RECHARGE}},
        {barKey(shortcut, ShortcutBar::kFirstRecharge), {"ActivityCenter", kFirstRecharge}},
        {barKey(toolbar, Toolbar::kEquip), {"EquipUpgradeView"}},
        {barKey(toolbar, Toolbar::kGeneral), {"GeneralPanel"}},
        {barKey(toolbar, Toolbar::kCharacter), {"BagPanel2"}},
        {barKey(toolbar, Toolbar::kTask), {"TaskPanel"}},
        {barKey(toolbar, Toolbar::kFriend), {"FriendPanel2"}},
        {barKey(toolbar, Toolbar::kSetting), {HallRoutes::kSettingPanel.name}},
        {barKey(toolbar, Toolbar::kRanking), {"NewRankPanel"}},
    };
}

// The views the press added: those shown after it that were not before, at any depth.
std::multiset<std::string> addedViews(const std::multiset<std::string>& before, const std::multiset<std::string>& after)
{
    std::multiset<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(added, added.end()));
    return added;
}

void HallPathServerTest::pressEveryButtonOfTheHall(const std::map<std::string, Screen>& screens, bool alertsOpen)
{
    size_t pressed = 0;
    std::set<std::string> met;
    for (size_t index = 0;; ++index) {
        VLDirector::sharedDirector()->replaceScene(HallScene::scene());
        ASSERT_TRUE(hallReady());
        stage.stepSeconds(1.0f);  // the header's and the bars' replies
        ASSERT_TRUE(requestsAnswered());
        VLScene* hall = VLDirector::sharedDirector()->getRunningScene();
        std::vector<ui::Button*> buttons;
        collectButtons(hall, buttons);
        if (index >= buttons.size()) {
            break;
        }
        std::multiset<std::string> before;
        collectViews(hall, before);
        ui::Button* button = buttons[index];
        const std::string name = keyOf(button);
        SCOPED_TRACE(testing::Message() << "button " << index << " \"" << name << "\"");
        testing::internal::CaptureStdout();
        stage.tap(button);
        stage.stepSeconds(1.0f);
        stage.stepDrawing();
        const std::string logged = testing::internal::GetCapturedStdout();
        VLScene* now = VLDirector::sharedDirector()->getRunningScene();
        std::multiset<std::string> after;
        collectViews(now, after);
        std::multiset<std::string> added = addedViews(before, after);
        const auto screen = screens.find(name);
        if (screen != screens.end()) {
            met.insert(name);
            EXPECT_EQ(added.count(screen->second.view), 1u) << logged;
            if (screen->second.tab != Screen::kNoTab) {
                EXPECT_EQ(tabShown(screen->second.view), screen->second.tab) << "the button's own tab";
            }
        }
        if (!alertsOpen) {
            added.erase(kAlert);
        }
        std::vector<ui::Button*> left;
        collectButtons(now, left);
        EXPECT_TRUE(now != hall || !added.empty() || left.size() != buttons.size()) << logged;
        EXPECT_EQ(faultLines(logged), std::vector<std::string>{}) << logged;
        ++pressed;
    }
    EXPECT_GE(pressed, 20u) << "the hall's buttons were found";
    EXPECT_EQ(met.size(), screens.size()) << "the hall shows every button named";
}

TEST_F(HallPathServerTest, APlayerPastTheInterludeLogsInToTheHall)
{
    // The account's character exists and has played the interlude.
    ASSERT_TRUE(logInNewPlayer(gamePort(server.httpPort()), "hall-veteran", "Vet"));
    pb::msg_newcomerGuide progress;
    progress.set_progress("1");
    ASSERT_TRUE(ask(pb::UPDATE_NEWCOMER_GUIDE, &progress, pb::UPDATE_NEWCOMER_GUIDE));
    NetConnection::getInstance()->close();
    stage.step();

    logInFromTheTitle("hall-veteran");
    ASSERT_TRUE(hallReady());
    EXPECT_TRUE(stage.stepUntil([this] { return stage.mediator().keptView("CharacterInfoView") != nullptr; }))
        << "the hall asked for its header";
    EXPECT_EQ(running<InterludeAnimationScene>(), nullptr);
}

// The opening, the first story battle (its short count-down ends it), the
// second part brought back by its result, skipped, then the hall.
TEST_F(HallPathServerTest, ANewCharacterSeesTheInterludeTheFirstBattleAndTheSecondPartThenTheHall)
{
    DataManager::sharedDataManager()->parseAllTemplateData();  // the update scene's work: the first battle's section
    playTheNewCharactersWayIntoTheHall(stage, server.httpPort(), "hall-newcomer",
                                       [this](int seconds) { server.letTimePass(seconds); });
}

// Every button of the hall, its header, toolbar and shortcut bar, pressed in
// a fresh hall each: it opens its own view (on its own tab) or another scene,
// or folds the toolbar, and the log tells of no fault (none says its screen is not built), the
// frame after drawn. A level-1 player's PVP, wharf and card shop are locked:
// they show their lock alert and nothing else.
TEST_F(HallPathServerTest, EveryButtonOfTheHallOpensAScreenAndLogsNoFault)
{
    ASSERT_NO_FATAL_FAILURE(enterTheHallPastTheTutorial("hall-walker"));
    pressEveryButtonOfTheHall(hallScreens());
}

// A player past those locks (level 30, sections 1-1 and 1-2 won, the tutorial
// over): the same buttons open their screens, the wharf the instance-mode
// chooser and PVP its mode chooser, each a scene of its own, and the card
// shop its panel over the hall; a lock alert counts as no screen for any
// button.
class HallUnlockedServerTest : public HallPathServerTest {
protected:
    HallUnlockedServerTest()
        : HallPathServerTest(
              {"--new-character-level", "30", "--new-character-passes", "2", "--new-character-past-guides"})
    {}
};

TEST_F(HallUnlockedServerTest, EveryButtonOfAnUnlockedHallOpensItsScreenAndLogsNoFault)
{
    ASSERT_NO_FATAL_FAILURE(enterTheHall("hall-unlocked"));
    std::map<std::string, Screen> screens = hallScreens();
    screens.at("button_pvp") = {"PVPModeChooseView"};
    screens.at("button_wharf") = {PveRoutes::kTranscripModeChoseView.name};
    screens.at("button_card_shop") = {MallRoutes::kCardShopPanel.name};
    pressEveryButtonOfTheHall(screens, false);
}

// A character 50 experience into level 1 (of 100) and past the tutorial's steps in the hall, whose first
// section's win (10) accomplished the main task.
class HallLevelUpServerTest : public HallPathServerTest {
protected:
    HallLevelUpServerTest() : HallPathServerTest({"--new-character-exp", "50"})
    {
        ConfigManager::getInstance()->parseGameConfigInfo();  // the update scene's work: the shipped settings
        VLUserDefault::sharedUserDefault()->setBoolForKey(CEvaluatePanel::kRatedSetting, false);
        SystemHelper::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~HallLevelUpServerTest() override
    {
        SystemHelper::setUrlOpener(nullptr);
        VLUserDefault::sharedUserDefault()->setBoolForKey(CEvaluatePanel::kRatedSetting, false);
        ConfigManager::destroyInstance();
    }

    std::vector<std::string> opened;  // the addresses the platform layer was asked to open
};

// The task's prize (50), gained by a tap in the task panel over the hall, reaches level 2: the server's level reply
// opens the level-up pop-up over the running hall, growing past its size and settling, and the rating prompt after
// the level-up's animation.
TEST_F(HallLevelUpServerTest, ATaskPrizesLevelOpensThePopUpAndTheRatingPromptOverTheHall)
{
    DataManager::sharedDataManager()->parseAllTemplateData();  // the update scene's work: the tasks' table
    ASSERT_TRUE(logInNewPlayer(gamePort(server.httpPort()), "hall-riser", "Riser"));
    pb::msg_newcomerGuide progress;
    progress.set_progress("3");
    progress.set_guide("first_fight");  // the first fight's guide played: its level-ups are animated
    ASSERT_TRUE(ask(pb::UPDATE_NEWCOMER_GUIDE, &progress, pb::UPDATE_NEWCOMER_GUIDE));
    pb::msg_StartBattleReq first = startOf(pb::STORY);
    first.set_chapter(1);
    first.set_section(1);
    ASSERT_TRUE(fightAlone(first, pb::WIN, 1, 3, server.timePasses()));
    NetConnection::getInstance()->close();
    stage.step();
    logInFromTheTitle("hall-riser");
    ASSERT_TRUE(hallReady());
    stage.stepSeconds(1.0f);  // the header's and the bars' replies
    auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
    ASSERT_NE(bar, nullptr) << "the hall shows its toolbar";
    ASSERT_TRUE(requestsAnswered());
    stage.tap(bar->button(Toolbar::kTask));
    TaskPanel* panel = nullptr;
    ASSERT_TRUE(stage.stepUntil([&panel] { return (panel = running<TaskPanel>()) != nullptr; }));
    ASSERT_TRUE(stage.stepUntil([panel] { return !panel->rows().empty(); })) << "the main task, accomplished";
    stage.step(10);  // grown in
    ASSERT_EQ(running<CharacterLevelUpPopupPanel>(), nullptr);
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().level(), 1);
    stage.tap(panel->rows()[0]->button());
    CharacterLevelUpPopupPanel* levelUp = nullptr;
    ASSERT_TRUE(stage.stepInRealTimeUntil([&levelUp] { return (levelUp = running<CharacterLevelUpPopupPanel>()); }));
    EXPECT_NE(running<HallScene>(), nullptr);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().level(), 2);
    EXPECT_EQ(levelUp->getZOrder(), INT_MAX);
    for (const auto& [label, text] : {std::pair{"character_level_1", "1"}, std::pair{"character_level_2", "2"}}) {
        EXPECT_EQ(dynamic_cast<ui::Label*>(ViewStage::widget(levelUp, label))->getStringValue(), std::string(text));
    }
    EXPECT_LT(levelUp->getScale(), 1.0f) << "it opens from small";
    float largest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        stage.step();
        largest = std::max(largest, levelUp->getScale());
    }
    EXPECT_NEAR(largest, 1.2f, 0.05f) << "grows past its size";
    EXPECT_FLOAT_EQ(levelUp->getScale(), 1.0f) << "and settles";

    // The level-up's animation ends with the rating prompt at the shipped configuration's level 2; its rate
    // button opens the shipped address through the platform layer.
    stage.tap(ViewStage::widget(levelUp, "button_close"));
    CEvaluatePanel* prompt = nullptr;
    ASSERT_TRUE(stage.stepUntil([&prompt] { return (prompt = running<CEvaluatePanel>()) != nullptr; }));
    stage.press(ViewStage::centreOf(ViewStage::widget(prompt, "goto_btn")));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1:8080/rate"}));
    EXPECT_EQ(running<CEvaluatePanel>(), nullptr);
}

// A character the server made at level 5, with the shipped guides loaded (the update scene's work).
class HallLevelFiveServerTest : public HallPathServerTest {
protected:
    HallLevelFiveServerTest() : HallPathServerTest({"--new-character-level", "5"}) {}
    void SetUp() override
    {
        HallPathServerTest::SetUp();
        ASSERT_TRUE(RookieGuide::getInstance()->loadMainLineGuideConfig());
        ASSERT_TRUE(RookieGuide::getInstance()->loadIndependentGuideConfig());
    }
};

// In the hall at level 5, past the tutorial's steps, the VIP gift's guide shows what VIP 1 brings; the panel's
// close button passes the guide, which the server's reply confirms: the hall shows it no more.
TEST_F(HallLevelFiveServerTest, TheHallShowsTheVipGiftOnceFromLevelFive)
{
    ASSERT_NO_FATAL_FAILURE(enterTheHallPastTheTutorial("vip-guided"));
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().level(), 5) << "the server's record";
    CVIPContentActivityPanel* panel = nullptr;
    ASSERT_TRUE(stage.stepUntil([&panel] { return (panel = running<CVIPContentActivityPanel>()) != nullptr; }));
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(panel, "text2"))->getStringValue()),
              "Reach VIP 1 and receive:");
    stage.stepSeconds(1.0f);  // shown after half a second, then grown
    VLKeepAlive kept(panel);
    stage.tap(ViewStage::widget(panel, "close_btn"));
    stage.stepSeconds(0.5f);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(running<CVIPContentActivityPanel>(), nullptr) << "not shown again while the save is on its way";
    // The server's reply to the save holds the guide among the passed ones.
    ASSERT_TRUE(stage.stepInRealTimeUntil(
        [] { return !RookieGuide::getInstance()->getIndependentGuides().count("vip_gift"); }));
    EXPECT_TRUE(RookieGuideData::getInstance()->isIndependentGuidePassed("vip_gift"));
    stage.stepSeconds(2.0f);
    EXPECT_EQ(running<CVIPContentActivityPanel>(), nullptr);
}

// The first task's go-to (its section 1-1, not won yet) replaces the hall by the chapter map with the
// section's detail on it; a battle started there is not one over another screen.
TEST_F(HallPathServerTest, AStorySectionTasksGoToOpensTheSectionOnTheChapterMap)
{
    ASSERT_NO_FATAL_FAILURE(enterTheHallPastTheTutorial("task-goer"));
    stage.stepSeconds(1.0f);             // the header's and the bars' replies
    HallNotices::kShowTaskPanel.post();  // the toolbar's task button
    TaskPanel* panel = nullptr;
    ASSERT_TRUE(stage.stepUntil([&panel] { return (panel = running<TaskPanel>()) != nullptr; }));
    ASSERT_TRUE(stage.stepUntil([panel] { return !panel->rows().empty(); }));
    stage.step(10);                                  // grown in
    PVEData::getInstance()->setOverlayBattle(true);  // left by an earlier detail opened over a screen
    stage.tap(panel->rows()[0]->button());
    ASSERT_TRUE(stage.stepUntil([] { return running<PVEView>() != nullptr; })) << "the chapter map";
    stage.stepSeconds(0.6f);
    PVESectionInfoView* detail = running<PVESectionInfoView>();
    ASSERT_NE(detail, nullptr) << "the detail on the chapter map";
    ASSERT_NE(detail->currentMap(), nullptr);
    EXPECT_EQ(detail->currentMap()->chapter(), 1);
    EXPECT_EQ(detail->currentMap()->section(), 1);
    EXPECT_FALSE(PVEData::getInstance()->isOverlayBattle());
}

// The connection drops under a finger on the mall's button: the box that tells of it comes up, then the
// release opens the mall, which clears the views as the guide does, the box among them. The game reconnects as
// the box's close would have, rather than leave the player without a connection and without a word.
TEST_F(HallPathServerTest, ALostConnectionsBoxClearedByTheMallOpeningReconnects)
{
    ASSERT_NO_FATAL_FAILURE(enterTheHallPastTheTutorial("hall-dropped"));
    stage.stepSeconds(1.0f);  // the header's and the bars' replies
    ASSERT_TRUE(requestsAnswered());
    const VLPoint mallButton = ViewStage::centreOf(ViewStage::widget(running<HallScene>(), "button_mall"));
    stage.press(mallButton);
    NetConnection::getInstance()->close();
    ASSERT_NE(running<AlertBox>(), nullptr) << "the box that tells of the loss";
    ReconnectServerHelper* reconnection = ReconnectServerHelper::getInstance();
    EXPECT_FALSE(reconnection->isReconnecting());

    stage.release(mallButton);
    EXPECT_NE(running<MallPanel>(), nullptr);
    EXPECT_EQ(running<AlertBox>(), nullptr) << "the mall cleared the box";
    EXPECT_TRUE(reconnection->isReconnecting());
    EXPECT_TRUE(stage.stepUntil([reconnection] { return reconnection->isReconnectSucceed(); }));
}

// Widgets that a view's layout lays over each other on purpose (see layoutFaults): a card box's cover hides
// its prices, tips and buttons until a tap opens it, and takes the presses meant for them; the lock's picture
// hides the box it locks; a soldier card's lock hides its name and figures until the player's level opens it.
const std::vector<StackedOnPurpose> kStackedOnPurpose = {
    {"CardShopPanel", "tips_1", "button"},
    {"CardShopPanel", "tips_2", "button"},
    {"CardShopPanel", "button_one", "text"},
    {"CardShopPanel", "button_ten", "text"},
    {"CardShopPanel", "button_one", "bottom_cover"},
    {"CardShopPanel", "button_ten", "bottom_cover"},
    {"CardShopPanel", "cost", "top_cover"},
    {"CardShopPanel", "price", "top_cover"},
    {"CardShopPanel", "price_unit", "top_cover"},
    {"CardShopPanel", "remain_times", "top_cover"},
    {"CardShopPanel", "tips_1", "top_cover"},
    {"CardShopPanel", "tips_2", "top_cover"},
    {"CardShopPanel", "cost", "description"},
    {"CardShopPanel", "price", "description"},
    {"CardShopPanel", "tips_1", "activate_limit_tips"},
    {"CardShopPanel", "tips_2", "activate_limit_tips"},
    {"CardShopPanel", "remain_times", "activate_limit_tips"},
    {"SectionSoliderPanel", "name", "bg_0"},
    {"SectionSoliderPanel", "text", "bg_0"},
};

// Views whose stand-in layouts still draw a picture over a text, which the walk does not check for yet.
const std::set<std::string> kTextsLeftCovered = {"StreetOverlordView"};

// Every view a route names, opened by its name alone on the hall of a
// logged-in player, its requests answered by the local server: it is made
// and put on the scene, the log tells of no fault while it is on and
// drawn, and what it shows is laid out clear (layoutFaults: on the screen,
// texts inside their boxes, nothing over another unless listed above, each
// button taking a press at its centre). What it added to the scene goes
// before the next; a view that left the hall (for a scene of its own) gets
// a fresh hall.
TEST_F(HallPathServerTest, EveryRegisteredViewOpensOnTheHallLogsNoFaultAndLaysItsWidgetsOutClear)
{
    ASSERT_NO_FATAL_FAILURE(enterTheHallPastTheTutorial("route-walker"));
    ApplicationMediator& mediator = stage.mediator();
    const std::vector<std::string> names = mediator.viewNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (!running<HallScene>()) {
            VLDirector::sharedDirector()->replaceScene(HallScene::scene());
            ASSERT_TRUE(hallReady());
        }
        VLScene* hall = VLDirector::sharedDirector()->getRunningScene();
        const std::set<VLObject*> hallLayers = childrenOf(hall);
        testing::internal::CaptureStdout();
        VLNode* view = mediator.openNamedView(name);
        const bool opened = view && view->getParent();
        stage.stepSeconds(0.5f);
        stage.stepDrawing();
        const std::string logged = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(opened) << logged;
        EXPECT_EQ(faultLines(logged), std::vector<std::string>{}) << logged;
        if (opened && view->getParent()) {
            // What slides or fades in has come to rest, the requests' blocker gone (a view may close meanwhile).
            view->retain();
            stage.stepSeconds(1.5f);
            EXPECT_TRUE(requestsAnswered());
            if (view->getParent()) {
                EXPECT_EQ(layoutFaults(stage, view, name, kStackedOnPurpose, !kTextsLeftCovered.count(name)),
                          std::vector<std::string>{});
            }
            view->release();
        }
        if (VLDirector::sharedDirector()->getRunningScene() == hall) {
            for (VLObject* child : childrenOf(hall)) {
                if (!hallLayers.count(child)) {
                    static_cast<VLNode*>(child)->removeFromParent();
                }
            }
        }
        stage.step();
    }
}
}  // namespace
}  // namespace vela::test
