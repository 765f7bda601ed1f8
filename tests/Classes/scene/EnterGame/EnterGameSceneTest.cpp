// The title screen on the view stage against the local game server: the
// zone chosen after a refused zone list, the title's fade, the alerts of a
// picked zone under repair or not yet open, and the way on to the login.
#include "scene/EnterGame/EnterGameScene.h"

#include "../../model/SeamFakes.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "LocalGameServer.h"
#include "LocalPeer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/ViewNotices.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/CacheManager.h"
#include "manager/LanguageManager.h"
#include "model/ModelNotices.h"
#include "model/login/LoginManager.h"
#include "model/login/LoginNotices.h"
#include "model/login/ZoneManager.h"
#include "pb/login.pb.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"
#include "tips/AlertBox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vela::test {
namespace {

// The list of events, once the game's views the stage installed are withdrawn.
std::vector<std::string>& withGameViewsWithdrawn(std::vector<std::string>& events)
{
    ModelViews::install(nullptr);
    return events;
}

// Records the model's alerts, boxes and scene switches in place of the game's views (`game`, which the
// stage installed); the armatures preload as the game's views preload them.
class SceneViews : public BoxRecordedViews {
public:
    SceneViews(std::vector<std::string>& events, ModelViews& game)
        : BoxRecordedViews(withGameViewsWithdrawn(events)), game(game)
    {}
    void replaceScene(SceneName scene) override { events.push_back(std::string("scene ") + scene.name); }
    void preloadArmatures() override { game.preloadArmatures(); }

private:
    ModelViews& game;
};

class EnterGameSceneTest : public ::testing::Test {
protected:
    explicit EnterGameSceneTest(const std::vector<std::string>& serverOptions = {"--fail-zone-lists", "1"})
        : server(serverOptions)
    {}
    void SetUp() override
    {
        ASSERT_TRUE(server.started());
        ConfigManager::getInstance()->useServer("127.0.0.1", server.httpPort());
        ZoneManager::getInstance()->init();  // refused with 500 on demand: the scene asks again
        scene = EnterGameScene::create();
        ASSERT_NE(scene, nullptr);
        stage.scene()->addChild(scene);
    }
    std::string zoneText() const { return static_cast<ui::Label*>(ViewStage::widget(scene, "zone"))->getStringValue(); }
    bool saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    void pick(int zoneId)
    {
        LoginManager::getInstance()->setZoneId(zoneId);
        LoginManager::getInstance()->setZoneName("picked");
        LoginNotices::kUpdateEnterGameSceneLabelInfo.post();
    }

    LocalGameServer server;
    ViewStage stage;
    std::vector<std::string> events;
    SceneViews views{events, ModelViews::current()};
    EnterGameScene* scene = nullptr;
};

TEST_F(EnterGameSceneTest, TheTitleChoosesTheRecommendedZoneOnceTheListArrivesAndFadesIn)
{
    ui::Widget* enter = ViewStage::widget(scene, "enter_game");
    EXPECT_EQ(zoneText(), LanguageManager::translate("LOAD_ZONE_INFO"));
    stage.tap(enter);  // in the first second: nothing
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(stage.stepUntil([this] { return zoneText() == LanguageManager::translate("SERVER_CONNECT_FAILED"); }))
        << "the refused list is shown as failed";
    ASSERT_TRUE(stage.stepUntil([this] {
        return zoneText() == LanguageManager::translate("CURRENT_ZONE_INFO", "Local");
    })) << "the list asked again every 2 s";
    EXPECT_EQ(LoginManager::getInstance()->getZoneId(), 1);
    EXPECT_EQ(LoginManager::getInstance()->getZoneName(), "Local");

    stage.stepSeconds(3.0f);  // the title (its end at the latest 2 s after it starts), its fade, the announcements
    ViewNotices::kRookieGuideAutoRemoveView.post();
    stage.step();
    EXPECT_EQ(enter->getOpacity(), 255);
    stage.expectGolden("goldens/login/enter_game.png");
}

TEST_F(EnterGameSceneTest, APickedZoneUnderRepairOrNotOpenYetIsNotEntered)
{
    ASSERT_TRUE(
        stage.stepUntil([this] { return zoneText() == LanguageManager::translate("CURRENT_ZONE_INFO", "Local"); }));
    stage.stepSeconds(3.0f);
    ViewNotices::kRookieGuideAutoRemoveView.post();  // the announcements
    ui::Widget* enter = ViewStage::widget(scene, "enter_game");
    SdkWrapper::getInstance()->loginSucceed("titled", "t1");
    pick(2);
    stage.tap(enter);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "alert " + LanguageManager::translate("SERVER_REPAIR_ALERT"));
    pick(3);
    stage.tap(enter);
    EXPECT_EQ(events.back(), "alert " + LanguageManager::translate("ZONE_OPEN_FORENOTICE"))
        << "the login's zone is the one picked";

    pick(1);
    stage.tap(enter);
    EXPECT_TRUE(stage.stepUntil([this] { return saw("scene createCharacter"); }))
        << "connected, verified, no character";
    EXPECT_EQ(VLUserDefault::sharedUserDefault()->getIntegerForKey(LoginManager::kLastLoginZoneKey), 1);
}

// A server that lets in no more connections, or no more accounts from the
// player's address: the verify is refused, which the title shows, and the
// player stays on it with no lost-connection box and no scene changed.
class EnterGameRefusedTest : public EnterGameSceneTest, public ::testing::WithParamInterface<std::vector<std::string>> {
protected:
    EnterGameRefusedTest() : EnterGameSceneTest(GetParam()) {}
};

TEST_P(EnterGameRefusedTest, ARefusedVerifyIsShownAndThePlayerStaysOnTheTitle)
{
    ASSERT_TRUE(
        stage.stepUntil([this] { return zoneText() == LanguageManager::translate("CURRENT_ZONE_INFO", "Local"); }));
    stage.stepSeconds(3.0f);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    SdkWrapper::getInstance()->loginSucceed("bounded", "t1");
    stage.tap(ViewStage::widget(scene, "enter_game"));
    const std::string refused = "alert " + LanguageManager::translate("VERIFY_FAILED");
    ASSERT_TRUE(stage.stepUntil([this, &refused] { return saw(refused); }));
    EXPECT_TRUE(stage.stepUntil([] { return !NetConnection::getInstance()->isConnected(); }))
        << "the refused connection is closed, so that entering again opens a new one";
    for (const std::string& event : events) {
        EXPECT_NE(event.rfind("box ", 0), 0u) << event;
        EXPECT_NE(event.rfind("scene ", 0), 0u) << event;
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, EnterGameRefusedTest,
                         ::testing::Values(std::vector<std::string>{"--max-connections", "0"},
                                           std::vector<std::string>{"--new-accounts-per-address", "0"}));

// A store whose login has not come back: the title asks for it, and the enter
// button asks again rather than connecting; once it comes back the zone is
// chosen again and the enter button logs in.
TEST_F(EnterGameSceneTest, TheEnterButtonStartsTheStoreLoginUntilItCameBack)
{
    struct SilentStore : StoreOperations {
        void login(const std::string&) override { ++logins; }
        void pay(const std::string&, const std::string&, int) override {}
        int logins = 0;
    } store;
    SdkWrapper::getInstance()->setOperations(&store);
    ASSERT_TRUE(
        stage.stepUntil([this] { return zoneText() == LanguageManager::translate("CURRENT_ZONE_INFO", "Local"); }));
    stage.stepSeconds(3.0f);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    EXPECT_EQ(store.logins, 1) << "the title's own store login";
    ui::Widget* enter = ViewStage::widget(scene, "enter_game");
    stage.tap(enter);
    stage.stepSeconds(1.0f);
    EXPECT_EQ(store.logins, 2);
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_FALSE(NetConnection::getInstance()->isConnected());

    LoginManager::getInstance()->setZoneId(0);
    SdkWrapper::getInstance()->loginSucceed("late", "t2");
    EXPECT_EQ(LoginManager::getInstance()->getZoneId(), 1) << "chosen again";
    stage.tap(enter);
    EXPECT_TRUE(stage.stepUntil([this] { return saw("scene createCharacter"); }));
    EXPECT_EQ(store.logins, 2);
}

// The new character's login, entered from the title, preloads the shared armature from the shipped files.
TEST_F(EnterGameSceneTest, TheLoginPreloadsTheSharedArmature)
{
    ASSERT_TRUE(
        stage.stepUntil([this] { return zoneText() == LanguageManager::translate("CURRENT_ZONE_INFO", "Local"); }));
    stage.stepSeconds(3.0f);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    LoginManager* login = LoginManager::getInstance();
    SdkWrapper::getInstance()->loginSucceed("preloading", "t1");
    stage.tap(ViewStage::widget(scene, "enter_game"));
    ASSERT_TRUE(stage.stepUntil([this] { return saw("scene createCharacter"); }));
    CacheManager* cache = CacheManager::getInstance();
    EXPECT_EQ(cache->getCacheAim(CacheManager::kPreloadedName), nullptr);
    login->sendCreateCharacterMsg(pb::BOY, "Loader");
    ASSERT_TRUE(stage.stepUntil([cache] { return cache->isAimPending(CacheManager::kPreloadedName); }))
        << "the player info's reply starts the preload";
    // The hall entered at once cleans the caches up while the file is read.
    cache->removeUnusedCaches();
    ASSERT_TRUE(stage.stepUntil([cache] { return cache->getCacheAim(CacheManager::kPreloadedName) != nullptr; }))
        << "the preload completes on the loader";
    auto* armature = dynamic_cast<extension::VLArmature*>(cache->getCacheAim(CacheManager::kPreloadedName));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(std::string(armature->getName()), CacheManager::kPreloadedName);
    EXPECT_NE(armature->getArmatureData(), nullptr) << "made from the shipped file";
    EXPECT_TRUE(login->isInGame());
}

// A zone whose game connection does not open: a closed port, or a peer whose answer to the WebSocket
// handshake is an HTTP error (the server's HTTP port). The title says so each time, the wait ends.
TEST_F(EnterGameSceneTest, AGameConnectionThatFailsToOpenShowsTheNetworkAlert)
{
    ASSERT_TRUE(
        stage.stepUntil([this] { return zoneText() == LanguageManager::translate("CURRENT_ZONE_INFO", "Local"); }));
    stage.stepSeconds(3.0f);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    SdkWrapper::getInstance()->loginSucceed("refused", "t1");
    const std::string box = "box " + LanguageManager::translate("NETWORK_DISABLE");
    for (const int port : {unusedPort(), server.httpPort()}) {
        SCOPED_TRACE(port);
        ZoneManager::getInstance()->getZone(1)->serverPort = port;
        events.clear();
        stage.tap(ViewStage::widget(scene, "enter_game"));
        ASSERT_TRUE(stage.stepUntil([this, &box] { return saw(box); }));
        EXPECT_EQ(events, (std::vector<std::string>{"block", box, "unblock"}));
    }
}

// Only the firm's channel switches accounts: its login is cleared and its
// login scene opens without the automatic login.
TEST_F(EnterGameSceneTest, TheSwitchButtonOpensTheFirmsLoginSceneOnItsChannelOnly)
{
    ASSERT_TRUE(
        stage.stepUntil([this] { return zoneText() == LanguageManager::translate("CURRENT_ZONE_INFO", "Local"); }));
    stage.stepSeconds(3.0f);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    ui::Widget* button = ViewStage::widget(scene, "button_switch");
    stage.tap(button);
    stage.stepSeconds(0.7f);
    EXPECT_EQ(VLDirector::sharedDirector()->getRunningScene(), stage.scene()) << "disabled on other channels";

    ConfigManager::getInstance()->channel = "kavrine_zql";
    EnterGameScene* firm = EnterGameScene::create();
    ASSERT_NE(firm, nullptr);
    scene->removeFromParent();
    stage.scene()->addChild(firm);
    stage.stepSeconds(4.0f);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    struct CountingStore : StoreOperations {
        void login(const std::string&) override { ++logins; }
        void pay(const std::string&, const std::string&, int) override {}
        int logins = 0;
    } store;
    SdkWrapper::getInstance()->setOperations(&store);
    PlatformManager* platform = PlatformManager::getInstance();
    platform->setPlatformUID("u1");
    LoginPlatform::FirmLogin login;
    login.openId = "open-1";
    login.yfRefreshToken = "refresh";
    platform->setFirmLogin(login);
    stage.tap(ViewStage::widget(firm, "button_switch"));
    EXPECT_EQ(platform->platformUID + platform->getFirmLogin().openId + platform->getFirmLogin().yfRefreshToken, "");
    EXPECT_TRUE(platform->switchingAccount);
    EXPECT_TRUE(saw(std::string("scene ") + SceneNames::kChannelLogin.name));
    EXPECT_EQ(store.logins, 0) << "no automatic login when switching";
    ConfigManager::getInstance()->channel = "";
}

// A zone list served over HTTP that holds no zone, or whose zones are no
// list, leaves nothing to enter: the title answers with the network alert,
// whether the list came before the title or while it waited, asks for no
// other list, and the enter button gives the same alert.
TEST(EnterGameSceneNoZonesTest, AListWithoutZonesShowsTheNetworkAlert)
{
    TempDir folder;
    LocalPeer peer{{python(), sourceDir() + "/tools/http_peer.py", folder.path()}};
    ASSERT_TRUE(peer.started());
    ViewStage stage;
    std::vector<std::string> events;
    SceneViews views{events, ModelViews::current()};
    ConfigManager::getInstance()->useServer("127.0.0.1", peer.port());
    const std::string box = "box " + LanguageManager::translate("NETWORK_DISABLE");
    SdkWrapper::getInstance()->loginSucceed("listless", "t1");  // before any title hears it
    struct Case {
        const char* zones;
        bool listedBefore;  // asked before the title opens, as the update scene does
    };
    for (const Case& c :
         {Case{"[]", true}, Case{"[]", false}, Case{R"({"ZoneId": 1})", true}, Case{R"({"ZoneId": 1})", false}}) {
        SCOPED_TRACE(testing::Message() << c.zones << (c.listedBefore ? ", listed before" : ", listed by the title"));
        folder.write("zones", std::string(R"({"ServerTime": "2026-05-01 10:00:00", "Zones": )") + c.zones + "}");
        ZoneManager::destroyInstance();
        int lists = 0;
        const VLNotificationSubscription counted = ModelNotices::kUpdateZoneList.observe([&lists] { ++lists; });
        if (c.listedBefore) {
            ZoneManager::getInstance()->init();
            ASSERT_TRUE(stage.stepUntil([] { return ZoneManager::getInstance()->isSyncZoneListOk(); }));
        }
        EnterGameScene* scene = EnterGameScene::create();
        ASSERT_NE(scene, nullptr);
        stage.scene()->addChild(scene);
        events.clear();
        ASSERT_TRUE(stage.stepUntil([&] { return !events.empty(); }));
        EXPECT_EQ(events, std::vector<std::string>{box});
        EXPECT_EQ(static_cast<ui::Label*>(ViewStage::widget(scene, "zone"))->getStringValue(),
                  LanguageManager::translate("SERVER_CONNECT_FAILED"));
        stage.stepSeconds(3.0f);  // the title fades in and takes touches
        ViewNotices::kRookieGuideAutoRemoveView.post();
        EXPECT_EQ(lists, 1) << "no list asked for again";
        stage.tap(ViewStage::widget(scene, "enter_game"));
        EXPECT_EQ(events, (std::vector<std::string>{box, box}));
        scene->removeFromParent();
    }
}

// With the game's own views: the network alert's confirm ends the game through the platform's close.
TEST(EnterGameSceneExitTest, TheNetworkAlertsConfirmClosesTheGameThroughThePlatform)
{
    LocalGameServer server;
    ViewStage stage;
    ASSERT_TRUE(server.started());
    ConfigManager::getInstance()->useServer("127.0.0.1", server.httpPort());
    ZoneManager::getInstance()->init();
    EnterGameScene* scene = EnterGameScene::create();
    ASSERT_NE(scene, nullptr);
    stage.scene()->addChild(scene);
    ASSERT_TRUE(stage.stepUntil([scene] {
        return static_cast<ui::Label*>(ViewStage::widget(scene, "zone"))->getStringValue() ==
               LanguageManager::translate("CURRENT_ZONE_INFO", "Local");
    }));
    stage.stepSeconds(3.0f);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    std::vector<int> exits;
    PlatformManager::getInstance()->setProcessEnd([&](int status) { exits.push_back(status); });
    ZoneManager::getInstance()->getZone(1)->serverPort = unusedPort();
    SdkWrapper::getInstance()->loginSucceed("leaving", "t1");
    stage.tap(ViewStage::widget(scene, "enter_game"));
    AlertBox* box = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] {
        VLArray* children = stage.scene()->getChildren();
        for (unsigned int at = 0; !box && at < children->count(); ++at) {
            box = dynamic_cast<AlertBox*>(children->objectAtIndex(at));
        }
        return box != nullptr;
    }));
    stage.step(10);
    EXPECT_TRUE(exits.empty());
    stage.tap(box->confirmButton());
    EXPECT_EQ(exits, std::vector<int>{0});
}

}  // namespace
}  // namespace vela::test
