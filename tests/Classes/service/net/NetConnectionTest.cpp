// The game connection against the local game server (tools/game_peer.py),
// which parses our envelopes with the pure-Python protobuf runtime.
#include "service/net/NetConnection.h"

#include "FramePump.h"
#include "GamePeer.h"
#include "HostilePeer.h"
#include "PostRecorder.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "support/VLNotificationCenter.h"
#include "support/VLNotificationSubscription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

// Observes notifications and writes each as a line: its tag, then for
// message notifications the body ("NetConnection_7 body=0801", "... null").
// Holds the subscription to the envelopes it logs.
class Listener : public VLObject {
public:
    Listener(Strings* log, std::string tag) : tag(std::move(tag)), log(log) {}
    ~Listener() override { VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }

    void onStatus(VLObject*) { log->push_back(tag); }
    void onBody(VLObject* object) { log->push_back(tag + " " + describe(NetConnection::bodyOf(object))); }
    void onOther(VLObject*) { log->push_back(tag + " other selector"); }

    VLNotificationSubscription messages;

private:
    static std::string describe(const std::string* body)
    {
        if (body == nullptr) {
            return "null";
        }
        std::string out = "body=";
        char digits[3];
        for (unsigned char c : *body) {
            std::snprintf(digits, sizeof digits, "%02x", c);
            out += digits;
        }
        return out;
    }

    std::string tag;
    Strings* log;
};

class NetConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (Listener* listener : {&connected, &disconnected}) {
            VLNotificationCenter::sharedNotificationCenter()->addObserver(
                listener, VL_CALLFUNCO_SELECTOR(Listener::onStatus),
                listener == &connected ? "OnServerConnected" : "OnServerDisconnected", nullptr);
        }
    }

    // A listener that logs every envelope of the id with its body.
    std::unique_ptr<Listener> listenFor(unsigned int msgId)
    {
        auto listener = std::make_unique<Listener>(&log, messageNotice(msgId));
        listener->messages = connection.observeMessage(msgId, listener.get(), VL_CALLFUNCO_SELECTOR(Listener::onBody));
        return listener;
    }

    void open(const GamePeer& peer)
    {
        ASSERT_TRUE(peer.started());
        ASSERT_TRUE(connection.init("127.0.0.1", static_cast<unsigned int>(peer.port())));
        ASSERT_TRUE(pumpUntil([&] { return count("OnServerConnected") > 0; }));
    }

    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    // The peer's parse of what it received, once n envelopes are in.
    Strings envelopes(const GamePeer& peer, size_t n)
    {
        pumpUntil([&] { return peer.lines("envelope").size() >= n; });
        return peer.lines("envelope");
    }

    static pb::msg_loginReq login(int zone)
    {
        pb::msg_loginReq request;
        request.set_zoneid(zone);
        return request;
    }

    Strings log;
    Listener connected{&log, "OnServerConnected"};
    Listener disconnected{&log, "OnServerDisconnected"};
    NetConnection connection;  // closed before the listeners go
};

TEST_F(NetConnectionTest, InitRefusesMissingOrUnsafeAddresses)
{
    struct Case {
        const char* host;
        unsigned int port;
    };
    const Case cases[] = {
        {nullptr, 9000}, {"127.0.0.1", 0}, {"zone/evil", 9000}, {"zone\r\nX: y", 9000}, {"127.0.0.1", 70000}};
    for (const Case& c : cases) {
        EXPECT_FALSE(connection.init(c.host, c.port)) << (c.host ? c.host : "null") << ":" << c.port;
        EXPECT_FALSE(connection.isConnected());
    }
}

TEST_F(NetConnectionTest, EnvelopesOnTheWireAreExactlyIdBodyOrder)
{
    GamePeer peer("{}");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(connection.init("127.0.0.1", static_cast<unsigned int>(peer.port())));
    EXPECT_TRUE(connection.isConnected());        // before the open event
    connection.sendMessage(pb::LOGIN, login(1));  // still connecting: dropped
    ASSERT_TRUE(pumpUntil([&] { return count("OnServerConnected") == 1; }));

    connection.sendMessage(pb::LOGIN, pb::msg_loginReq());  // no zoneId: refused, counts nothing
    connection.sendMessage(pb::BATTLE_ACTION, login(7));
    connection.sendMessage(pb::VERIFY_USER);
    ASSERT_EQ(envelopes(peer, 2), (Strings{"envelope 20005 1 body=0807", "envelope 2 2 body="}));

    EXPECT_EQ(peer.lines("handshake"), Strings{"handshake /ws/ default-protocol default-protocol"});
    // Field 1 (varint id), field 2 (length and body; present even when empty), field 3 (order).
    EXPECT_EQ(peer.lines("frame"), (Strings{"frame binary 1 08a59c01120208071801", "frame binary 1 080212001802"}));
}

TEST_F(NetConnectionTest, ServerEnvelopesArePostedOnePerFrameInOrder)
{
    // 0a03..: a body; no body; an empty body; an id outside the enumeration;
    // bytes that do not parse; an envelope without its id; a text frame
    // (dropped, though it holds an envelope).
    GamePeer peer(R"({"on_open": [
        {"envelope": {"msgId": 20005, "body": "0a03", "order": 9}},
        {"envelope": {"msgId": 20005}},
        {"envelope": {"msgId": 20005, "body": ""}},
        {"envelope": {"msgId": 99999, "body": "01"}},
        {"raw": "ffffffff"},
        {"raw": "1203616263"},
        {"text": "0801120161"},
        {"close": 1000}]})");
    const auto battle = listenFor(pb::BATTLE_ACTION);
    const auto unknown = listenFor(99999);
    const auto login = listenFor(pb::LOGIN);
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(connection.init("127.0.0.1", static_cast<unsigned int>(peer.port())));
    // Everything is queued once the peer has closed; then one event per frame.
    ASSERT_TRUE(waitUntil([&] { return !connection.isConnected(); }));
    for (int frame = 0; frame < 20; ++frame) {
        const size_t before = log.size();
        pumpFrame();
        ASSERT_LE(log.size(), before + 1) << "two notifications in one frame";
    }

    EXPECT_EQ(log, (Strings{"OnServerConnected", "NetConnection_20005 body=0a03", "NetConnection_20005 null",
                            "NetConnection_20005 body=", "NetConnection_99999 body=01", "OnServerDisconnected"}));
}

TEST_F(NetConnectionTest, OrderNumbersStartAtOneAfterEveryOpen)
{
    GamePeer peer("{}");
    open(peer);
    connection.sendMessage(pb::LOGIN, login(1));
    connection.sendMessage(pb::LOGIN);
    ASSERT_EQ(envelopes(peer, 2).size(), 2u);
    EXPECT_TRUE(connection.init("127.0.0.1", static_cast<unsigned int>(peer.port())));  // open: kept
    connection.sendMessage(pb::LOGIN);
    ASSERT_EQ(envelopes(peer, 3).size(), 3u);

    connection.close();
    log.clear();
    open(peer);
    connection.sendMessage(pb::LOGIN, login(2));
    EXPECT_EQ(envelopes(peer, 4), (Strings{"envelope 1 1 body=0801",
                                           "envelope 1 2 body=", "envelope 1 3 body=", "envelope 1 1 body=0802"}));
    EXPECT_EQ(peer.lines("handshake").size(), 2u);
    EXPECT_EQ(connection.getConnectCount(), 2);
}

TEST_F(NetConnectionTest, InitWhileConnectingReplacesTheSocketSilently)
{
    GamePeer peer("{}");
    ASSERT_TRUE(peer.started());
    const auto port = static_cast<unsigned int>(peer.port());
    ASSERT_TRUE(connection.init("127.0.0.1", port));
    connection.sendMessage(pb::LOGIN);                // counted, then dropped with its socket
    ASSERT_TRUE(connection.init("127.0.0.1", port));  // the first open is not delivered yet
    ASSERT_TRUE(pumpUntil([&] { return count("OnServerConnected") == 1; }));
    connection.sendMessage(pb::LOGIN);
    EXPECT_EQ(envelopes(peer, 1), Strings{"envelope 1 1 body="});
    pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(log, Strings{"OnServerConnected"});
}

TEST_F(NetConnectionTest, CloseReportsOnceUnlessComingBack)
{
    for (const bool comingBack : {false, true}) {
        GamePeer peer("{}");
        log.clear();
        open(peer);
        if (comingBack) {
            connection.setComebackReconnected();
        }
        connection.close();
        EXPECT_EQ(count("OnServerDisconnected"), comingBack ? 0 : 1) << comingBack;  // inside close
        EXPECT_FALSE(connection.isConnected());
        connection.close();
        pumpUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(count("OnServerDisconnected"), comingBack ? 0 : 1) << comingBack;
    }
}

TEST_F(NetConnectionTest, FailedConnectPostsNothing)
{
    ASSERT_TRUE(connection.init("127.0.0.1", static_cast<unsigned int>(unusedPort())));
    ASSERT_TRUE(pumpUntil([&] { return !connection.isConnected(); }));
    pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(connection.getConnectCount(), 0);
}

TEST_F(NetConnectionTest, AHostNamingWssConnectsOverTls)
{
    if (access("/usr/bin/openssl", X_OK) != 0) {
        GTEST_SKIP() << "no openssl to make the peer's certificate";
    }
    GamePeer peer(R"({"tls": true})");
    ASSERT_TRUE(peer.started());
    const auto port = static_cast<unsigned int>(peer.port());
    // TLS is attempted: without the peer's CA its certificate is refused, and a plain ws:// gets no handshake.
    for (const char* host : {"wss://127.0.0.1", "ws://127.0.0.1"}) {
        ASSERT_TRUE(connection.init(host, port)) << host;
        ASSERT_TRUE(pumpUntil([&] { return !connection.isConnected(); })) << host;
        EXPECT_EQ(count("OnServerConnected"), 0) << host;
    }
    EXPECT_TRUE(peer.lines("handshake").empty());

    connection.setCaFile(peer.certificate());
    ASSERT_TRUE(connection.init("wss://127.0.0.1", port));
    ASSERT_TRUE(pumpUntil([&] { return count("OnServerConnected") == 1; }));
    EXPECT_EQ(connection.lastHost(), "wss://127.0.0.1");  // what a reconnection reuses
    connection.sendMessage(pb::LOGIN, login(7));
    EXPECT_EQ(envelopes(peer, 1), Strings{"envelope 1 1 body=0807"});
}

TEST_F(NetConnectionTest, ServerDroppingMidSessionIsSeen)
{
    // Message 2 makes the server cut the connection.
    GamePeer peer(R"({"replies": {"2": [{"drop": true}]}})");
    open(peer);
    connection.sendMessage(pb::VERIFY_USER);
    // The socket is Closed before its close event is delivered: a send then
    // reports the loss at once, and the event reports it again.
    ASSERT_TRUE(waitUntil([&] { return !connection.isConnected(); }));
    connection.sendMessage(pb::LOGIN, login(1));
    EXPECT_EQ(count("OnServerDisconnected"), 1);
    ASSERT_TRUE(pumpUntil([&] { return count("OnServerDisconnected") == 2; }));
    connection.sendMessage(pb::LOGIN, login(1));  // no socket: nothing
    EXPECT_EQ(count("OnServerDisconnected"), 2);
}

TEST_F(NetConnectionTest, TextFramesAreNoEnvelopes)
{
    // The same envelope (message 1, body "a") as a text frame, then as a binary one.
    HostilePeer peer(R"({"on_open": [{"text": "0801120161"}, {"binary": "0801120161"}, {"close": 1000}]})");
    const auto login = listenFor(pb::LOGIN);
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(connection.init("127.0.0.1", static_cast<unsigned int>(peer.port())));
    ASSERT_TRUE(pumpUntil([&] { return count("OnServerDisconnected") == 1; }));
    EXPECT_EQ(log, (Strings{"OnServerConnected", "NetConnection_1 body=61", "OnServerDisconnected"}));
}

// Subscriptions deliver each envelope of their id, in order, to every
// selector they name (a target may hold several for one id), and nothing
// once their holder lets them go.
TEST(NetConnectionDispatchTest, SubscribedSelectorsHearTheirIdUntilTheSubscriptionGoes)
{
    Strings log;
    NetConnection connection;
    Listener first(&log, "first");
    Listener second(&log, "second");
    std::vector<VLNotificationSubscription> replies =
        connection.observeMessages(&first, {{pb::LOGIN, VL_CALLFUNCO_SELECTOR(Listener::onBody)},
                                            {pb::LOGIN, VL_CALLFUNCO_SELECTOR(Listener::onOther)},
                                            {pb::VERIFY_USER, VL_CALLFUNCO_SELECTOR(Listener::onBody)}});
    auto other = connection.observeMessage(pb::LOGIN, &second, VL_CALLFUNCO_SELECTOR(Listener::onBody));

    const char login[] = {0x08, 0x01, 0x12, 0x01, 0x2a};
    const char verify[] = {0x08, 0x02};
    EXPECT_TRUE(connection.dispatchFrame(login, sizeof login));
    EXPECT_TRUE(connection.dispatchFrame(verify, sizeof verify));
    EXPECT_EQ(log, (Strings{"first body=2a", "first other selector", "second body=2a", "first null"}));

    log.clear();
    replies.clear();
    EXPECT_TRUE(connection.dispatchFrame(login, sizeof login));
    other.cancel();
    EXPECT_TRUE(connection.dispatchFrame(login, sizeof login));
    EXPECT_EQ(log, (Strings{"second body=2a"}));
}

// A handler that dispatches another frame (as a test or a replay would) must
// not change the body that later handlers of the outer frame read.
class Replayer : public VLObject {
public:
    explicit Replayer(NetConnection* connection) : connection(connection) {}
    void onMessage(VLObject*)
    {
        const char inner[] = {0x08, 0x02, 0x12, 0x01, 0x62};
        EXPECT_TRUE(connection->dispatchFrame(inner, sizeof inner));
    }

private:
    NetConnection* connection;
};

TEST(NetConnectionDispatchTest, FrameDispatchedInsideAHandlerLeavesTheOuterBodyAlone)
{
    Strings log;
    NetConnection connection;
    Replayer replayer(&connection);
    Listener outer(&log, "outer");
    Listener inner(&log, "inner");
    const auto replay = connection.observeMessage(pb::LOGIN, &replayer, VL_CALLFUNCO_SELECTOR(Replayer::onMessage));
    outer.messages = connection.observeMessage(pb::LOGIN, &outer, VL_CALLFUNCO_SELECTOR(Listener::onBody));
    inner.messages = connection.observeMessage(pb::VERIFY_USER, &inner, VL_CALLFUNCO_SELECTOR(Listener::onBody));

    const char envelope[] = {0x08, 0x01, 0x12, 0x01, 0x61};
    EXPECT_TRUE(connection.dispatchFrame(envelope, sizeof envelope));
    EXPECT_EQ(log, (Strings{"inner body=62", "outer body=61"}));
}

}  // namespace
}  // namespace vela::test
