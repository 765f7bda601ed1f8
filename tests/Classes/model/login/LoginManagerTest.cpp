// The login session against the local game server on loopback: the zone
// list names the game connection, the verify names the account, the login
// the zone; then the start-up, a forced log-off and a reconnection.
#include "model/login/LoginManager.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "LocalGameServer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "common/ConfigManager.h"
#include "model/ModelNotices.h"
#include "model/PopupNotices.h"
#include "model/data/RookieGuideData.h"
#include "model/login/LoginPlatform.h"
#include "model/login/ReconnectServerHelper.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/ProxyReplies.h"
#include "model/proxy/RookieGuideProxy.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vela::test {
namespace {

// Views that record scene switches ("scene <name>"), announcements
// ("announce <text>"), boxes ("box <text>", answerable) and alerts.
class LoginViews : public RecordedViews {
public:
    using RecordedViews::RecordedViews;
    // The switch is only written down, as "scene hall" for the hall, so a test reads the flow from
    // the list without building a scene.
    void replaceScene(SceneName scene) override { events.push_back(std::string("scene ") + scene.name); }
    void showConfirmBox(const std::string& text, VLObject*, ConfirmBoxAnswer answer) override
    {
        events.push_back("box " + text);
        // Each new box replaces the kept answer, so answerBox replies to the latest box only. The
        // answer is independent of the events list and survives its clearing.
        boxAnswer = std::move(answer);
    }
    void closeGame() override { events.push_back("closeGame"); }
    // Needs a box to have been shown before, since the callback comes from showConfirmBox.
    void answerBox(ConfirmBoxResultType result) { boxAnswer(result); }
    bool saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    ConfirmBoxAnswer boxAnswer;
    // Announcements arrive as a notice and not through a view override, so they are observed here
    // and put into the same list. That keeps their order relative to scenes and boxes. The lambda
    // holds this, so the subscription belongs to the object itself.
    vela::VLNotificationSubscription announcements = PopupNotices::kShowAnnouncement.observe(
        [this](const char* text) { events.push_back(std::string("announce ") + text); });
};

class LoginManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The keys stand in for the texts, which is why the tests can expect "box LOGIN_FAILED" or
        // "announce DEFAULT_CHAT_SYSTEM_TEXT" whatever the wording of the game.
        loadKeysAsTexts(data, {"LOGIN_FAILED", "ACCOUNT_LOCKED", "DEFAULT_CHAT_SYSTEM_TEXT", "FORCE_LOGOFF_ALERT",
                               "CONNECT_SERVER_SUCCEED", "SERVER_DISCONNECT"});
        ASSERT_TRUE(server.started());
        int listed = 0;
        // Observed before init asks for the list, so the notice cannot be missed. The counter is
        // declared first and therefore outlives the subscription that refers to it.
        const VLNotificationSubscription watch = ModelNotices::kUpdateZoneList.observe([&listed] { ++listed; });
        // The port is known only once the server runs, and it has to be set before the zone
        // manager starts to ask for zones.
        ConfigManager::getInstance()->useServer("127.0.0.1", server.httpPort());
        ZoneManager::getInstance()->init();
        // enterAs depends on a recommended zone, so no test body may start before the list has
        // come. A fatal failure in SetUp makes gtest skip the body.
        ASSERT_TRUE(pumpUntil([&listed] { return listed > 0; }));
    }
    // The connection is a singleton and would carry over into the next test. TearDown runs before
    // the members are destroyed, so it closes while the views and the server object still exist.
    void TearDown() override { NetConnection::getInstance()->close(); }

    // Connects to the recommended zone and verifies the account.
    void enterAs(const std::string& user, const std::string& token)
    {
        // The assertions in this helper leave only the helper, not the calling test. Callers
        // therefore go on to wait for a login code or a scene, which does not come if entering
        // failed.
        const auto zone = ZoneManager::getInstance()->getRecommendZone();
        ASSERT_NE(zone, nullptr);
        LoginManager* login = LoginManager::getInstance();
        // Zone and account are set before the verify is sent, because sendVerifyMsg takes neither
        // as an argument.
        login->setZoneId(zone->zoneId);
        login->setAccount(user, token);
        bool connected = false;
        const VLNotificationSubscription open =
            NetNotices::kServerConnected.observe([&connected] { connected = true; });
        // A true result means only that the attempt has begun. The opening is reported by the
        // notice while frames are pumped, and the verify has to wait for it.
        ASSERT_TRUE(NetConnection::getInstance()->init(zone->serverIP.c_str(), zone->serverPort));
        ASSERT_TRUE(pumpUntil([&connected] { return connected; }));
        login->sendVerifyMsg(false);
    }

    // Enters as a new player and creates its character; false when it is not in game after.
    bool enterAsNewPlayer(const std::string& user, const std::string& token, const std::string& name)
    {
        enterAs(user, token);
        LoginManager* login = LoginManager::getInstance();
        // A new account first gets CREATE_CHARACTER as its login code. Creating earlier would run
        // ahead of the verify, and a time-out here gives false instead of failing the test.
        if (!pumpUntil([login] { return login->lastLoginCode() == pb::msg_loginRes::CREATE_CHARACTER; })) {
            return false;
        }
        login->sendCreateCharacterMsg(pb::GIRL, name);
        // The creation is followed by a second login reply, and it is that one which puts the
        // player in game.
        return pumpUntil([login] { return login->isInGame(); });
    }

    DataFiles data{false};
    TempDir folder;
    // Declared before the views, which are constructed with this list and write to it until they
    // are destroyed.
    std::vector<std::string> events;
    LoginViews views{events};
    // The server turns down one reconnection, so that the reconnection test sees a refusal and
    // then a second attempt.
    LocalGameServer server{{"--refuse-reconnects", "1"}};
};

// The platform's answers as a test sets them.
struct FakeLoginPlatform : LoginPlatform {
    bool isDebugVersion() const override { return debug; }
    bool isFirmChannel() const override { return firm; }
    // Joined to the channel by an underscore in the verify of a firm channel: "kz" and "vb" give
    // "kz_vb".
    std::string firmLoginPlatform() const override { return "vb"; }
    std::string platformLoginUid() const override { return "kz_u9"; }
    // The open id is the first value. The verify's user name is the platform uid followed by it,
    // so "kz_u9" and "open" give "kz_u9open". The last value is the refresh token, checked as
    // "yr".
    FirmLogin firmLogin() const override { return {"open", "pf", "key", "plat", "va", "vp", "ya", "yr"}; }
    // Both flags are read when the login asks, so a test may change them after installing the
    // platform.
    bool debug = false;
    bool firm = false;
};

// The verify message that the login sent to the peer.
pb::msg_verifyUser sentVerify(const GamePeer& peer, size_t index)
{
    // The index counts the envelopes the peer has received from zero, so index 2 waits for three
    // lines. If they do not come, the empty message is returned and the caller's comparisons fail
    // without reading past the list.
    const std::vector<std::string> lines = peer.awaitLines("envelope", index + 1);
    pb::msg_verifyUser verify;
    if (lines.size() > index) {
        // The 5 is the length of "body=", so the text kept starts at the first hex digit.
        const std::string hex = lines[index].substr(lines[index].find("body=") + 5);
        std::string bytes;
        // Two digits make one byte: "0a1f" gives 0x0a and 0x1f. The bound i + 1 keeps a whole pair
        // within the text.
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
        verify.ParseFromString(bytes);
    }
    return verify;
}

TEST_F(LoginManagerTest, TheVerifyNamesTheAccountByTheKindOfBuildAndChannel)
{
    // This peer records the raw envelopes, which lets the test read what the client sent rather
    // than how a server reacts to it.
    GamePeer peer("{}");
    ASSERT_TRUE(connectTo(peer));
    ConfigManager::getInstance()->channel = "kz";
    FakeLoginPlatform platform;
    // The platform lives on this test's stack, so it is uninstalled at the end, before it goes out
    // of scope. The channel is put back there too, as the singleton outlives the test.
    ASSERT_TRUE(LoginPlatform::install(&platform));
    LoginManager* login = LoginManager::getInstance();
    login->setAccount("store-user", "token-1");
    // The typed name differs from the account's name, so the expected user name shows which of the
    // two was taken.
    login->setAccountLogin("typed");
    const struct {
        const char* name;
        bool debug, firm;
        const char *username, *channel;
        bool firmFields;
    } cases[] = {
        {"store build", false, false, "store-user", "kz", true},
        {"debug build", true, false, "typed", "kz", false},
        {"firm channel", false, true, "kz_u9open", "kz_vb", true},
    };
    size_t index = 0;
    // The three verifies go over one connection and each case sends exactly one, so the running
    // index picks the envelope belonging to the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.debug = c.debug;
        platform.firm = c.firm;
        login->sendVerifyMsg(false);
        const pb::msg_verifyUser verify = sentVerify(peer, index++);
        EXPECT_EQ(verify.username(), c.username);
        EXPECT_EQ(verify.channel(), c.channel);
        EXPECT_EQ(verify.debuguser(), c.debug);
        EXPECT_EQ(verify.token(), "token-1");
        // Presence is checked and not just content, since an unset string field of a protobuf
        // message also reads as "". A debug build leaves the firm fields out altogether.
        EXPECT_EQ(verify.has_kavrine_openid(), c.firmFields);
        EXPECT_EQ(verify.kavrine_yfrefreshtoken(), c.firmFields ? "yr" : "");
    }
    LoginPlatform::install(nullptr);
    ConfigManager::getInstance()->channel = "";
}

TEST_F(LoginManagerTest, AfterAForcedLogOffADebugVersionAsksForTheAccountAgain)
{
    FakeLoginPlatform platform;
    platform.debug = true;
    ASSERT_TRUE(LoginPlatform::install(&platform));
    // The box's answer is called directly, so neither a connection nor a real log-off is needed.
    // Without the debug platform the same answer leads to "scene enterGame", as the test of the
    // login elsewhere shows.
    LoginManager::getInstance()->onForceLogoffAlert(nullptr, CONFIRM_BOX_CONFIRM);
    // Fatal because back() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "scene login");
    LoginPlatform::install(nullptr);
}

TEST_F(LoginManagerTest, ANewAccountIsSentToCharacterCreationInTheRecommendedZone)
{
    enterAs("newcomer", "t1");
    LoginManager* login = LoginManager::getInstance();
    // The code is 0 until a login reply has been handled, so any other value means that the answer
    // is there.
    ASSERT_TRUE(pumpUntil([login] { return login->lastLoginCode() != 0; }));
    EXPECT_EQ(login->lastLoginCode(), pb::msg_loginRes::CREATE_CHARACTER);
    // The zone is remembered even though the account has no character yet.
    EXPECT_EQ(VLUserDefault::sharedUserDefault()->getIntegerForKey(LoginManager::kLastLoginZoneKey),
              ZoneManager::getInstance()->getRecommendZone()->zoneId);
}

TEST_F(LoginManagerTest, ARefusedVerifyClosesTheConnectionForAnotherTry)
{
    // The first entry ties the account to the token "first", which is what makes the later token a
    // wrong one.
    enterAs("twice", "first");
    LoginManager* login = LoginManager::getInstance();
    ASSERT_TRUE(pumpUntil([login] { return login->lastLoginCode() != 0; }));
    NetConnection::getInstance()->close();
    // A fresh instance starts with login code 0. Without this the code of the first entry would
    // remain and the last check would prove nothing.
    LoginManager::destroyInstance();

    enterAs("twice", "another");  // another device's token for the account
    EXPECT_TRUE(pumpUntil([] { return !NetConnection::getInstance()->isConnected(); }));
    EXPECT_EQ(LoginManager::getInstance()->lastLoginCode(), 0) << "no login after a refused verify";
}

TEST_F(LoginManagerTest, ATakenNameIsRefusedAndAFreeOneLogsTheNewCharacterIn)
{
    // The creation's answer, then the login a created character is sent.
    const auto createAs = [](const std::string& name) {
        LoginManager* login = LoginManager::getInstance();
        const std::string answer = messageNotice(pb::CREATE_CHARACTER);
        // Recording starts before the request is sent, so the answer cannot slip by. The notice's
        // name is kept in a named string because the recorder is given a plain character pointer.
        PostRecorder created({answer.c_str()});
        login->sendCreateCharacterMsg(pb::BOY, name);
        // The order of the conditions matters: a refused name stops at isCharacterCreated and does
        // not wait for a login that will not follow. Only a created character goes on to wait for
        // the OK.
        return pumpUntil([&created] { return !created.posts.empty(); }) && login->isCharacterCreated() &&
               pumpUntil([login] { return login->lastLoginCode() == pb::msg_loginRes::OK; });
    };
    enterAs("first", "t1");
    ASSERT_TRUE(pumpUntil([] { return LoginManager::getInstance()->lastLoginCode() != 0; }));
    ASSERT_TRUE(createAs("Rita"));
    // The second account needs its own connection and a login manager that does not still say a
    // character was created.
    NetConnection::getInstance()->close();
    LoginManager::destroyInstance();

    enterAs("second", "t2");
    LoginManager* login = LoginManager::getInstance();
    ASSERT_TRUE(pumpUntil([login] { return login->lastLoginCode() == pb::msg_loginRes::CREATE_CHARACTER; }));
    EXPECT_FALSE(createAs("Rita")) << "the name is taken";
    EXPECT_FALSE(login->isCharacterCreated());
    // The reconnect token comes with a successful login, so a refused creation must leave none
    // behind.
    EXPECT_FALSE(login->hasReconnectToken());
    // The same connection and login manager are used again: a taken name costs no new verify.
    EXPECT_TRUE(createAs("Rosa"));
    EXPECT_TRUE(login->isCharacterCreated());
    EXPECT_TRUE(login->hasReconnectToken());
}

TEST_F(LoginManagerTest, ANewPlayerSendsTheStartUpRequestsInOrderAndStartsTheInterlude)
{
    enterAs("newcomer", "t1");
    LoginManager* login = LoginManager::getInstance();
    ASSERT_TRUE(pumpUntil([this] { return views.saw("scene createCharacter"); }));
    std::string proposed;
    const VLNotificationSubscription names =
        ModelNotices::kGetRandomName.observe([&proposed](const std::string* name) { proposed = name ? *name : ""; });
    login->sendGetRandomName(false);
    // A notice with a null name leaves the text empty, so the wait goes on until a real name has
    // come.
    ASSERT_TRUE(pumpUntil([&proposed] { return !proposed.empty(); }));

    PostRecorder replies({"NetConnection_20051", "NetConnection_129", "NetConnection_14", "NetConnection_115",
                          "NetConnection_34", "NetConnection_130"});
    login->sendCreateCharacterMsg(pb::BOY, proposed);
    // The result is not checked here, because the size assertion below prints the replies that did
    // arrive and says more than a bare time-out.
    pumpUntil([&replies] { return replies.posts.size() >= 6; }, std::chrono::seconds(5));
    std::vector<std::string> order;
    for (const PostRecorder::Post& post : replies.posts) {
        // Keeps the part after the underscore, so "NetConnection_129" becomes "129".
        order.push_back(post.name.substr(post.name.find('_') + 1));
    }
    // Fatal because the comparison reads the first six entries. More may follow, and they are
    // ignored.
    ASSERT_GE(order.size(), 6u) << ::testing::PrintToString(order);
    // The user data, the four first requests, then the new character's default modules.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 6),
              (std::vector<std::string>{"20051", "129", "14", "115", "34", "130"}));
    EXPECT_TRUE(login->isCharacterCreated());
    EXPECT_TRUE(views.saw("announce DEFAULT_CHAT_SYSTEM_TEXT"));
    // The interlude may come some frames after the replies, so it is pumped for, while the
    // greeting must already be there.
    EXPECT_TRUE(pumpUntil([this] { return views.saw("scene interlude"); })) << "guide progress 0";
}

// The guide request of the login goes out before the new character's
// default modules; its older reply must not roll them back, else the
// level's unlock stores "PVE" alone.
TEST_F(LoginManagerTest, ANewCharactersDefaultModulesAndItsLevelsUnlockAreKeptOnTheServer)
{
    ASSERT_TRUE(enterAsNewPlayer("modules", "t1", "Mira"));
    RookieGuideData* guide = RookieGuideData::getInstance();
    // The unlock has to have happened locally first, otherwise the question to the server could
    // overtake it.
    ASSERT_TRUE(pumpUntil([guide] { return guide->isModuleActived("PVE"); })) << "level 1 unlocks PVE";
    std::string stored;
    // Only a body that parses as the guide message replaces the text, which holds the server's
    // modules separated by "|".
    Watcher watcher("NetConnection_129", [&stored](VLObject* object) {
        pb::msg_newcomerGuide reply;
        if (ProxyReplies::parseBody(object, reply, "msg_newcomerGuide")) {
            stored = reply.param();
        }
    });
    // Asked after every unlock: the server answers in order.
    NetConnection::getInstance()->sendMessage(pb::GET_NEWCOMER_GUIDE);
    ASSERT_TRUE(pumpUntil([&stored] { return !stored.empty(); }));
    for (const char* module : {"BagPanel", "MallPanel", "GeneralPanel", "PVE"}) {
        // The bars on both sides make the search match whole names at either end of the list too:
        // "BagPanel|PVE" becomes "|BagPanel|PVE|", which contains "|PVE|". This checks the
        // server's copy, the next expectation the client's.
        EXPECT_NE(("|" + stored + "|").find("|" + std::string(module) + "|"), std::string::npos)
            << module << " of " << stored;
        EXPECT_TRUE(guide->isModuleActived(module)) << module;
    }
}

TEST_F(LoginManagerTest, AnExistingPlayerPastTheInterludeGoesToTheHall)
{
    ASSERT_TRUE(enterAsNewPlayer("veteran", "t1", "Vera"));
    RookieGuideProxy::getInstance()->sendSaveGuideInfoReq("1", true);
    PostRecorder saved({"NetConnection_130"});
    // The reply shows that the server has handled the save. Closing before it could let the next
    // login still find progress 0 and go to the interlude.
    ASSERT_TRUE(pumpUntil([&saved] { return !saved.posts.empty(); }));
    NetConnection::getInstance()->close();
    LoginManager::destroyInstance();
    // Scenes of the first entry are dropped, so the hall can only come from the second one.
    events.clear();

    enterAs("veteran", "t1");
    ASSERT_TRUE(pumpUntil([this] { return views.saw("scene hall"); }));
    EXPECT_FALSE(LoginManager::getInstance()->isCharacterCreated());
}

TEST_F(LoginManagerTest, LoginRepliesByCode)
{
    struct Case {
        int code;
        bool withServerTime;
        const char* event;  // what shows, or "" for nothing
        bool inGame;
    };
    LoginManager::getInstance();  // listening
    // The order matters: the refusals come first because the state carries over from row to row,
    // and only the last row puts the player in game and keeps a token.
    const Case cases[] = {
        {pb::msg_loginRes::FAILED, true, "box LOGIN_FAILED", false},
        {pb::msg_loginRes::LOCKED, true, "box ACCOUNT_LOCKED", false},
        {pb::msg_loginRes::CREATE_CHARACTER, true, "scene createCharacter", false},
        {pb::msg_loginRes::USERNAME_OR_PASSWORD_INVALID, true, "", false},
        {pb::msg_loginRes::OK, false, "box LOGIN_FAILED", false},  // without the server's clock: refused
        {pb::msg_loginRes::OK, true, "announce DEFAULT_CHAT_SYSTEM_TEXT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        events.clear();
        pb::msg_loginRes reply;
        reply.set_code(static_cast<pb::msg_loginRes::ResCode>(c.code));
        // Every reply carries a token, so a refused login that kept it would show in the check of
        // hasReconnectToken.
        reply.set_reconnect_token("tok");
        if (c.withServerTime) {
            reply.set_servertime(1767225600);
        }
        deliverReply(pb::LOGIN, reply);
        // Skips the first event, and the test for an empty list keeps begin() from being moved
        // past the end.
        const std::vector<std::string> shown(events.begin() + (events.empty() ? 0 : 1),
                                             events.end());  // after "unblock"
        EXPECT_EQ(shown.empty() ? "" : shown.front(), c.event);
        EXPECT_EQ(LoginManager::getInstance()->isInGame(), c.inGame);
        EXPECT_EQ(LoginManager::getInstance()->hasReconnectToken(), c.inGame);
    }
    events.clear();
    pb::msg_loginRes again;
    again.set_code(pb::msg_loginRes::OK);
    again.set_servertime(1767225600);
    deliverReply(pb::LOGIN, again);  // another OK in the process queues no second greeting
    EXPECT_FALSE(views.saw("announce DEFAULT_CHAT_SYSTEM_TEXT"));
    // Clearing the events did not drop the box's answer, so the last alert can still be answered
    // here. It is closed and not confirmed, to cover the other way out.
    views.answerBox(CONFIRM_BOX_CLOSE);
    EXPECT_TRUE(views.saw("closeGame")) << "the closing alert ends the game however it closes";
}

TEST_F(LoginManagerTest, ALoginElsewhereLogsOffUntilThePlayerVerifiesAgain)
{
    ASSERT_TRUE(enterAsNewPlayer("twin", "same", "Juno"));
    LoginManager* login = LoginManager::getInstance();
    // The second device uses the same account and the same token, since another token would be
    // refused at the verify and would not push this player out.
    const std::string device = python() + " " + sourceDir() + "/tests/tools/second_device.py " + binaryDir() +
                               "/python " + std::to_string(NetConnection::getInstance()->lastPort()) + " twin same";
    // This blocks until the script ends and pumps no frames meanwhile, so the forced log-off is
    // handled only in the wait that follows.
    ASSERT_EQ(std::system(device.c_str()), 0);
    ASSERT_TRUE(pumpUntil([login] { return login->isForcedLogoff(); }));
    EXPECT_FALSE(login->isInGame());
    EXPECT_TRUE(views.saw("box FORCE_LOGOFF_ALERT"));
    // The refusal must hold for a direct start as well as for the path through a lost connection,
    // tried next.
    EXPECT_FALSE(ReconnectServerHelper::getInstance()->startReconnectServer()) << "no knocking the other device off";
    ReconnectServerHelper::getInstance()->onConnectionLost();
    EXPECT_FALSE(views.saw("box SERVER_DISCONNECT")) << "a lost connection offers no reconnection either";
    views.answerBox(CONFIRM_BOX_CONFIRM);
    EXPECT_EQ(events.back(), "scene enterGame");

    // Entering again: the marks are cleared, the start-up runs and the greeting is queued again.
    events.clear();
    // The login manager is deliberately kept here, unlike in the other tests that enter twice: the
    // new login itself has to clear the marks of the forced log-off.
    NetConnection::getInstance()->close();
    PostRecorder startup({"NetConnection_129"});
    enterAs("twin", "same");
    ASSERT_TRUE(pumpUntil([login] { return login->isInGame(); }));
    EXPECT_FALSE(login->isForcedLogoff());
    EXPECT_TRUE(pumpUntil([&startup] { return !startup.posts.empty(); }));
    EXPECT_TRUE(views.saw("announce DEFAULT_CHAT_SYSTEM_TEXT"));
}

TEST_F(LoginManagerTest, AReconnectionRefusedOnceIsTriedAgainAndResumesWithTheToken)
{
    ASSERT_TRUE(enterAsNewPlayer("roamer", "t1", "Ivo"));
    LoginManager* login = LoginManager::getInstance();
    ReconnectServerHelper* reconnection = ReconnectServerHelper::getInstance();
    PostRecorder posts(
        {"SERVER_RECONNECT_SUCCEED", "NetConnection_2", "NetConnection_129", "ShowServerReconnectBlockView"});
    // The session is dropped from this side, then the reconnection is started by hand, as the
    // player's own choice would.
    NetConnection::getInstance()->close();
    ASSERT_TRUE(reconnection->startReconnectServer());
    // Waits for the one name that matters, because the recorder also collects the replies of the
    // failed attempt.
    const auto succeeded = [&posts] {
        return std::any_of(posts.posts.begin(), posts.posts.end(),
                           [](const PostRecorder::Post& post) { return post.name == "SERVER_RECONNECT_SUCCEED"; });
    };
    ASSERT_TRUE(pumpUntil(succeeded));
    std::vector<std::string> names;
    for (const PostRecorder::Post& post : posts.posts) {
        names.push_back(post.name);
    }
    // Shown, refused once, verified again, then the success.
    EXPECT_EQ(names, (std::vector<std::string>{"ShowServerReconnectBlockView", "NetConnection_2", "NetConnection_2",
                                               "SERVER_RECONNECT_SUCCEED", "ShowServerReconnectBlockView"}));
    // The session resumes on the same login manager, so the player has to be in game again without
    // creating or choosing anything.
    EXPECT_TRUE(reconnection->isReconnectSucceed());
    EXPECT_TRUE(login->isInGame());
    EXPECT_TRUE(views.saw("alert CONNECT_SERVER_SUCCEED"));
    // An absence can only be checked after giving a late reply time to arrive, hence the extra
    // frames before counting.
    for (int frame = 0; frame < 60; ++frame) {
        pumpFrame();
    }
    EXPECT_EQ(std::count_if(posts.posts.begin(), posts.posts.end(),
                            [](const PostRecorder::Post& post) { return post.name == "NetConnection_129"; }),
              0)
        << "a resumed session sends no start-up requests";
}

// A player in game whose zone is no longer listed: the reconnection's
// attempts go to the address the session used, here `port`.
void loseConnectionToUnlistedZone(int port)
{
    // With a zone id that is not in the list there is no listed address to look up, so the
    // attempts fall back on the last one used.
    LoginManager::getInstance()->setZoneId(999);
    NetConnection* net = NetConnection::getInstance();
    net->close();
    // The init only serves to make this port the last one used. It is closed again at once,
    // without waiting for it to open.
    ASSERT_TRUE(net->init("127.0.0.1", static_cast<unsigned>(port)));
    net->close();
}

TEST_F(LoginManagerTest, AReconnectionAttemptThatNeverOpensIsGivenUpAfterItsTimeOutAndTriedAgain)
{
    ASSERT_TRUE(enterAsNewPlayer("drifter", "t1", "Ada"));
    // The system completes the TCP connection for a listening port, but no WebSocket handshake
    // follows, so the attempt neither opens nor fails by itself and only the time-out can end it.
    LoopbackPort deaf;  // takes the connection, never answers its handshake
    ASSERT_TRUE(deaf.listen());
    loseConnectionToUnlistedZone(deaf.port());
    ReconnectServerHelper* reconnection = ReconnectServerHelper::getInstance();
    ASSERT_TRUE(reconnection->startReconnectServer());
    ASSERT_TRUE(pumpUntil([reconnection] { return reconnection->isConnecting(); }));
    EXPECT_EQ(NetConnection::getInstance()->lastPort(), static_cast<unsigned>(deaf.port()));
    // The three waits follow one cycle: connecting, given up, connecting again. Waiting for the
    // middle state proves that the last one is a new attempt.
    ASSERT_TRUE(pumpUntil([reconnection] { return !reconnection->isConnecting(); })) << "given up";
    EXPECT_TRUE(pumpUntil([reconnection] { return reconnection->isConnecting(); })) << "the next attempt";
    EXPECT_TRUE(reconnection->isReconnecting());
}

TEST_F(LoginManagerTest, AReconnectionWhoseLoginIsNeverAnsweredClosesAndTriesAgain)
{
    ASSERT_TRUE(enterAsNewPlayer("lurker", "t1", "Bea"));
    // Unlike the deaf port, this peer lets the connection open, so the attempt gets as far as
    // sending its verify and then waits for a login.
    GamePeer silent("{}");  // accepts the WebSocket and answers nothing
    ASSERT_TRUE(silent.started());
    loseConnectionToUnlistedZone(silent.port());
    ReconnectServerHelper* reconnection = ReconnectServerHelper::getInstance();
    ASSERT_TRUE(reconnection->startReconnectServer());
    ASSERT_TRUE(pumpUntil([reconnection] { return reconnection->isAwaitingLogin(); }));
    // Two attempts, each verifying again; the first closed when its login went unanswered.
    EXPECT_TRUE(pumpUntil([&silent] { return silent.lines("envelope 2 ").size() >= 2; }, std::chrono::seconds(10)));
    // The second verify belongs to a new connection, so the first must have been closed by then.
    EXPECT_GE(silent.lines("closed").size(), 1u);
    EXPECT_FALSE(reconnection->isReconnectSucceed());
    // An unanswered login is neither a success nor the end: the helper goes on trying.
    EXPECT_TRUE(reconnection->isReconnecting());
}

}  // namespace
}  // namespace vela::test
