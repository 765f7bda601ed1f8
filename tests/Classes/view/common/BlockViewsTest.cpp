#include "view/common/AsynchronousBlockView.h"
#include "view/common/ServerReconnectBlockView.h"

#include "FramePump.h"
#include "GamePeer.h"
#include "LocalGameServer.h"
#include "SeamStandIn.h"
#include "TouchEventLog.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/login/LoginManager.h"
#include "model/login/LoginPlatform.h"
#include "model/login/ReconnectServerHelper.h"
#include "model/login/ZoneManager.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/AlertBox.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace vela::test {
namespace {

AlertBox* boxOn(VLScene* scene)
{
    VLArray* children = scene->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* box = dynamic_cast<AlertBox*>(children->objectAtIndex(i))) {
            return box;
        }
    }
    return nullptr;
}

// Counts the answers of an alert box.
class AnswerCounter : public VLObject {
public:
    explicit AnswerCounter(int& counted) : count(counted) {}
    ConfirmBoxAnswer answer()
    {
        return [this](ConfirmBoxResultType) { ++count; };
    }

private:
    int& count;
};

// A new player, the account's first, logged into the local server's
// recommended zone and on into the game; each wait is the caller's.
void enterGame(const LocalGameServer& server, const std::string& account, const std::string& name,
               const std::function<bool(const std::function<bool()>&)>& stepUntil)
{
    bool listed = false;
    const VLNotificationSubscription watch = ModelNotices::kUpdateZoneList.observe([&] { listed = true; });
    ConfigManager::getInstance()->useServer("127.0.0.1", server.httpPort());
    ZoneManager::getInstance()->init();
    ASSERT_TRUE(stepUntil([&] { return listed; }));
    const auto zone = ZoneManager::getInstance()->getRecommendZone();
    ASSERT_NE(zone, nullptr);
    LoginManager* login = LoginManager::getInstance();
    login->setZoneId(zone->zoneId);
    login->setAccount(account, "t1");
    bool opened = false;
    const VLNotificationSubscription open = NetNotices::kServerConnected.observe([&opened] { opened = true; });
    ASSERT_TRUE(NetConnection::getInstance()->init(zone->serverIP.c_str(), zone->serverPort));
    ASSERT_TRUE(stepUntil([&opened] { return opened; }));
    login->sendVerifyMsg(false);
    ASSERT_TRUE(stepUntil([login] { return login->lastLoginCode() == pb::msg_loginRes::CREATE_CHARACTER; }));
    login->sendCreateCharacterMsg(pb::GIRL, name);
    ASSERT_TRUE(stepUntil([login] { return login->isInGame(); }));
}

class BlockViewsTest : public ::testing::Test {
protected:
    ViewStage stage;
    const TouchEventLog& under = stage.recordTouchesBelow(AlertBox::kBoxPriority);  // as an alert's mask
};

TEST_F(BlockViewsTest, TheWaitViewBlocksEveryTouchSpinsAndGoesAfterTenSecondsEachTimeItIsShown)
{
    ManagerNotices::kShowAsynchronousBlockView.post(true);
    VLNode* kept = stage.mediator().keptView("AsynchronousBlockView");
    auto* view = dynamic_cast<AsynchronousBlockView*>(kept);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), stage.scene());
    stage.tap(VLPoint(640, 360));
    stage.tap(VLPoint(5, 5));
    EXPECT_TRUE(under.events.empty());
    stage.step();  // the rotation's clock starts
    stage.stepSeconds(0.1f);
    EXPECT_NEAR(view->spinner()->getRotation(), 36, 0.1);
    stage.expectGolden("goldens/common/wait_view.png");

    for (int showing = 0; showing < 2; ++showing) {
        stage.stepSeconds(9.5f);
        EXPECT_EQ(view->getParent(), stage.scene()) << showing;
        stage.stepSeconds(0.5f);
        EXPECT_EQ(view->getParent(), nullptr) << showing << ": the time-out removed it";
        stage.tap(VLPoint(640, 360));
        EXPECT_EQ(under.events.size(), 2u * (showing + 1));
        // Shown again: a fresh ten seconds.
        ManagerNotices::kShowAsynchronousBlockView.post(true);
        EXPECT_EQ(view->getParent(), stage.scene());
        stage.step();
    }
    ManagerNotices::kShowAsynchronousBlockView.post(false);
    EXPECT_EQ(view->getParent(), nullptr);
}

TEST_F(BlockViewsTest, TheReconnectViewAsksAfterTenSecondsAndComesBackHoweverTheBoxGoes)
{
    ManagerNotices::kShowServerReconnectBlockView.post(true);
    auto* view = dynamic_cast<ServerReconnectBlockView*>(stage.mediator().keptView("ServerReconnectBlockView"));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->getParent(), nullptr);
    stage.step();
    stage.expectGolden("goldens/common/reconnect_view.png");

    // Retry, the box closed from outside, and the close button: each brings
    // the spinner and another ten seconds back, never a dimmed screen alone;
    // only the close button marks the way to the network settings.
    for (int closing = 0; closing < 3; ++closing) {
        stage.stepSeconds(9.9f);
        EXPECT_TRUE(view->panel()->isVisible()) << closing;
        EXPECT_EQ(boxOn(stage.scene()), nullptr) << closing;
        stage.stepSeconds(0.2f);
        AlertBox* box = boxOn(stage.scene());
        ASSERT_NE(box, nullptr) << closing;
        EXPECT_FALSE(view->panel()->isVisible()) << "the dimming stays, the spinner goes";
        EXPECT_EQ(box->cancelButton(), nullptr);
        stage.stepSeconds(0.4f);
        if (closing == 0) {
            stage.expectGolden("goldens/common/reconnect_view_timed_out.png");
            stage.tap(box->confirmButton());
        } else if (closing == 1) {
            ManagerNotices::kCloseAlertBox.post();
        } else {
            stage.tap(box->closeButton());
        }
        EXPECT_EQ(ReconnectServerHelper::getInstance()->isGotoWirelessSettingBack(), closing == 2) << closing;
        EXPECT_EQ(boxOn(stage.scene()), nullptr) << closing;
        EXPECT_TRUE(view->panel()->isVisible()) << closing;
        EXPECT_TRUE(under.events.empty());
    }
    ManagerNotices::kShowServerReconnectBlockView.post(false);
    EXPECT_EQ(view->getParent(), nullptr);
    stage.stepSeconds(11);
    EXPECT_EQ(boxOn(stage.scene()), nullptr) << "no time-out once it has left";
}

TEST_F(BlockViewsTest, BackFromTheNetworkSettingsTheReconnectViewOnScreenTriesAgain)
{
    // With no reconnect view, nothing is made or shown.
    ManagerNotices::kWirelessSettingBack.post();
    EXPECT_EQ(stage.mediator().keptView("ServerReconnectBlockView"), nullptr);

    ManagerNotices::kShowServerReconnectBlockView.post(true);
    auto* view = dynamic_cast<ServerReconnectBlockView*>(stage.mediator().keptView("ServerReconnectBlockView"));
    ASSERT_NE(view, nullptr);
    stage.step();
    stage.stepSeconds(8);
    ManagerNotices::kWirelessSettingBack.post();
    stage.stepSeconds(8);
    EXPECT_EQ(boxOn(stage.scene()), nullptr) << "the retry gave another ten seconds";
    stage.stepSeconds(2.1f);
    EXPECT_NE(boxOn(stage.scene()), nullptr);

    // Hidden, it no longer hears the notice.
    ManagerNotices::kCloseAlertBox.post();
    ManagerNotices::kShowServerReconnectBlockView.post(false);
    ManagerNotices::kWirelessSettingBack.post();
    EXPECT_EQ(view->getParent(), nullptr);
}

// The wait view stops every touch, an alert box shown while it is up included.
TEST_F(BlockViewsTest, AnAlertBoxUnderTheWaitViewTakesNoTap)
{
    int answers = 0;
    AnswerCounter counter(answers);
    AlertBox* box = TipsManager::showAlertBox("?", &counter, counter.answer(), TipsManager::kConfirmCaption, false,
                                              nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    ManagerNotices::kShowAsynchronousBlockView.post(true);
    stage.stepSeconds(0.4f);
    stage.tap(box->confirmButton());
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(box->getParent(), stage.scene());

    ManagerNotices::kShowAsynchronousBlockView.post(false);
    stage.tap(box->confirmButton());
    EXPECT_EQ(answers, 1);
}

// The model's scene switches kept off the stage, and the settings the view opens counted.
struct QuietScenes : ModelViews {
    void replaceScene(SceneName) override {}
};
struct SettingsOpener : LoginPlatform {
    void openWirelessSetting() override { ++opened; }
    int opened = 0;
};

// A player in game whose connection was lost, reconnecting behind the view to
// the session's last address (its zone no longer listed): a peer that
// accepts the connection and never answers the login.
class ReconnectViewTest : public BlockViewsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.started());
        ASSERT_TRUE(silent.started());
        ASSERT_NO_FATAL_FAILURE(
            enterGame(server, "reconnecting", "Cleo", [this](auto done) { return stepUntil(done); }));

        LoginManager* login = LoginManager::getInstance();
        NetConnection* net = NetConnection::getInstance();
        login->setZoneId(999);
        net->close();
        ASSERT_TRUE(net->init("127.0.0.1", static_cast<unsigned>(silent.port())));
        net->close();
        attempts = NetNotices::kServerConnected.observe([this] { ++connections; });
        inGame = true;
        ASSERT_TRUE(reconnection->startReconnectServer());
        view = dynamic_cast<ServerReconnectBlockView*>(stage.mediator().keptView("ServerReconnectBlockView"));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { NetConnection::getInstance()->close(); }

    // Frames no faster than the wall clock while the login comes in, while
    // an attempt opens its connection and while its verify is on the way to
    // the peer: the helper's time-out for the opening races the socket in
    // real time. The rest of the view's ten seconds, the helper's interval
    // and its login time-out pass in frames at the fixed step.
    bool stepUntil(const std::function<bool()>& done)
    {
        return repeatUntil(
            [this] {
                const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(ViewStage::kFrameMicros);
                stage.step();
                if (!inGame || reconnection->isConnecting() || verifies() < connections) {
                    std::this_thread::sleep_until(end);
                }
            },
            done, std::chrono::seconds(20));
    }
    size_t verifies() const { return silent.lines("envelope 2 ").size(); }
    // Steps to the view's time-out box.
    AlertBox* timedOut()
    {
        AlertBox* box = nullptr;
        if (stepUntil([&] { return (box = boxOn(stage.scene())) != nullptr; })) {
            stage.stepSeconds(0.4f);  // the box opens before its buttons answer
        }
        return box;
    }

    QuietScenes scenes;
    SeamStandIn<ModelViews> quiet{scenes};
    SettingsOpener settings;
    SeamStandIn<LoginPlatform> platform{settings};
    LocalGameServer server;
    GamePeer silent{"{}"};
    ReconnectServerHelper* reconnection = ReconnectServerHelper::getInstance();
    ServerReconnectBlockView* view = nullptr;
    bool inGame = false;
    size_t connections = 0;  // the ones the attempts opened
    VLNotificationSubscription attempts;
};

TEST_F(ReconnectViewTest, ConfirmRestartsTheAttemptsAlsoFromALoginThatHangs)
{
    ASSERT_TRUE(stepUntil([this] { return reconnection->isAwaitingLogin() && verifies() == 1; }));
    AlertBox* box = timedOut();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(reconnection->isAwaitingLogin()) << "the login still hangs when the view asks";
    stage.tap(box->confirmButton());
    EXPECT_FALSE(reconnection->isAwaitingLogin());
    EXPECT_TRUE(view->panel()->isVisible());
    EXPECT_TRUE(stepUntil([this] { return verifies() == 2; })) << "a new attempt verified again";
    EXPECT_GE(silent.lines("closed").size(), 1u) << "the hanging connection was closed";
    EXPECT_FALSE(reconnection->isReconnectSucceed());
}

TEST_F(ReconnectViewTest, CloseOpensTheSettingsAndBackInTheForegroundTheGameRetries)
{
    AlertBox* box = timedOut();
    ASSERT_NE(box, nullptr);
    stage.tap(box->closeButton());
    EXPECT_TRUE(reconnection->isGotoWirelessSettingBack());
    EXPECT_EQ(settings.opened, 1);
    const size_t before = verifies();

    int back = 0;
    const VLNotificationSubscription told = ManagerNotices::kWirelessSettingBack.observe([&back] { ++back; });
    reconnection->reconnectIfLost();  // the application back in the foreground
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(reconnection->isGotoWirelessSettingBack());
    EXPECT_FALSE(reconnection->isAwaitingLogin());
    EXPECT_TRUE(view->panel()->isVisible());
    EXPECT_TRUE(stepUntil([&] { return verifies() > before; })) << "the attempts restarted";
}

// The connection of a player in game is lost: the box that says so has its
// confirm button alone, and closing it leads back to the server as its
// confirm does; nothing else would.
TEST(LostConnectionTest, TheBoxHasOneButtonAndClosingItReconnects)
{
    ViewStage stage;
    LocalGameServer server;
    ASSERT_TRUE(server.started());
    ASSERT_NO_FATAL_FAILURE(
        enterGame(server, "dropped", "Nell", [&stage](auto done) { return stage.stepUntil(done); }));
    stage.takeBackScene();
    NetConnection::getInstance()->close();
    AlertBox* box = boxOn(stage.scene());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->cancelButton(), nullptr);
    stage.stepSeconds(0.4f);  // the box opens before its buttons answer
    stage.tap(box->closeButton());
    ReconnectServerHelper* reconnection = ReconnectServerHelper::getInstance();
    EXPECT_TRUE(reconnection->isReconnecting());
    EXPECT_TRUE(stage.stepUntil([reconnection] { return reconnection->isReconnectSucceed(); }));
    NetConnection::getInstance()->close();
}

}  // namespace
}  // namespace vela::test
