// The WebSocket client against the local game server (tools/game_peer.py):
// real sockets on loopback, events pumped through the engine's scheduler.
#include "network/WebSocket.h"

#include "AddressSanitizer.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "HostilePeer.h"
#include "network/NetActivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vela::test {
namespace {

using extension::WebSocket;
using State = WebSocket::State;
using Strings = std::vector<std::string>;

std::string hex(const char* bytes, int length)
{
    std::string out;
    char digits[3];
    for (int i = 0; i < length; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        out += digits;
    }
    return out;
}

// Writes each event as a short line: "open", "binary 0102", "text 6869+nul",
// "binary <n> bytes" for long frames, "error 1", "close".
class SocketRecorder : public WebSocket::Delegate {
public:
    void onOpen(WebSocket*) override { events.push_back("open"); }
    void onMessage(WebSocket*, const WebSocket::Data& data) override
    {
        std::string line = data.isBinary ? "binary " : "text ";
        line += data.len > 64 ? std::to_string(data.len) + " bytes" : hex(data.bytes, data.len);
        if (!data.isBinary && data.bytes[data.len] == '\0') {
            line += "+nul";
        }
        events.push_back(line);
    }
    void onClose(WebSocket* ws) override
    {
        events.push_back("close");
        dispose(ws, destroyOnClose);
    }
    void onError(WebSocket* ws, const WebSocket::ErrorCode& error) override
    {
        events.push_back("error " + std::to_string(static_cast<int>(error)));
        dispose(ws, destroyOnError);
    }

    bool has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    Strings events;
    // Set to let the callback destroy the socket it is called for.
    std::unique_ptr<WebSocket>* owner = nullptr;
    bool destroyOnClose = false;
    bool destroyOnError = false;

private:
    void dispose(WebSocket* ws, bool destroy)
    {
        if (destroy && owner && owner->get() == ws) {
            owner->reset();
        }
    }
};

class WebSocketTest : public ::testing::Test {
protected:
    void open(GamePeer& peer)
    {
        ASSERT_TRUE(peer.started());
        ASSERT_TRUE(socket->init(recorder, peer.url()));
        ASSERT_TRUE(pumpUntil([&] { return recorder.has("open"); }));
        EXPECT_EQ(socket->getReadyState(), State::Open);
    }
    // The peer closes after its script; everything it sent is queued by then.
    void waitForPeerClose()
    {
        ASSERT_TRUE(waitUntil([&] { return socket->getReadyState() == State::Closed; }));
    }
    // One frame at a time until the close has been heard, each frame delivering
    // at most one event. (The socket reads Closed a moment before its close
    // event is queued for the main thread.)
    void pumpOneEventPerFrameUntilClose()
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (size_t before = recorder.events.size(); !recorder.has("close"); before = recorder.events.size()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no close event";
            pumpFrame();
            ASSERT_LE(recorder.events.size(), before + 1) << "two events in one frame";
        }
    }

    SocketRecorder recorder;  // outlives the socket, whose destruction may report to it
    std::unique_ptr<WebSocket> socket = std::make_unique<WebSocket>();
};

TEST(WebSocketLimitsTest, NonsenseLimitsAreRefusedAndTheOldOnesKept)
{
    using Limits = WebSocket::Limits;
    const std::function<void(Limits&)> nonsense[] = {
        [](Limits& l) { l.maxMessageBytes = 0; },
        [](Limits& l) { l.maxMessageBytes = size_t(INT_MAX) + 1; },
        [](Limits& l) { l.maxQueuedBytes = 0; },
        [](Limits& l) { l.maxQueuedMessages = 0; },
        [](Limits& l) { l.openTimeout = std::chrono::milliseconds(0); },
    };
    WebSocket ws;
    Limits kept;
    kept.maxQueuedMessages = 7;
    ws.setLimits(kept);
    for (const auto& spoil : nonsense) {
        Limits bad = kept;
        spoil(bad);
        ws.setLimits(bad);
        EXPECT_EQ(ws.getLimits().maxMessageBytes, kept.maxMessageBytes);
        EXPECT_EQ(ws.getLimits().maxQueuedBytes, kept.maxQueuedBytes);
        EXPECT_EQ(ws.getLimits().maxQueuedMessages, 7u);
        EXPECT_EQ(ws.getLimits().openTimeout, kept.openTimeout);
    }
}

TEST(WebSocketUrlTest, SplitsHostPortAndPath)
{
    struct Case {
        const char* url;
        const char* host;
        unsigned int port;
        const char* path;
        bool secure;
    };
    const Case cases[] = {
        {"ws://10.0.3.7:9000/ws/", "10.0.3.7", 9000, "/ws/", false},
        {"ws://zone-3.local/ws/", "zone-3.local", 80, "/ws/", false},
        {"ws://zone:9000", "zone", 9000, "/", false},
        {"wss://zone:443/a/b?c=1", "zone", 443, "/a/b?c=1", true},
        {"wss://zone/ws/", "zone", 443, "/ws/", true},
        {"zone:81/x", "zone", 81, "/x", false},
    };
    for (const Case& c : cases) {
        WebSocket::Url url;
        ASSERT_TRUE(WebSocket::parseUrl(c.url, &url)) << c.url;
        EXPECT_EQ(url.host, c.host) << c.url;
        EXPECT_EQ(url.port, c.port) << c.url;
        EXPECT_EQ(url.path, c.path) << c.url;
        EXPECT_EQ(url.secure, c.secure) << c.url;
    }
}

TEST(WebSocketUrlTest, RefusesWhatCannotGoIntoTheRequest)
{
    const char* bad[] = {
        "ws://:9000/ws/",             // no host
        "ws://zone:0/ws/",            // port 0
        "ws://zone:70000/ws/",        // past 65535
        "ws://zone:x/ws/",            // no digits
        "ws://zone:90x/ws/",          // more than digits
        "ws://zone:1:9000/ws/",       // a second port
        "ws://zone\r\nX-A: b:9000/",  // header injection through the host
        "ws://zone/a:b",              // ':' only in the path: the host would take the path
        "ws://zone:9000/a b",         // space in the request line
    };
    for (const char* url : bad) {
        WebSocket::Url parsed;
        EXPECT_FALSE(WebSocket::parseUrl(url, &parsed)) << url;
        WebSocket socket;
        SocketRecorder recorder;
        EXPECT_FALSE(socket.init(recorder, url)) << url;
        EXPECT_EQ(socket.getReadyState(), State::Closed) << url;
    }
}

TEST_F(WebSocketTest, HandshakeAsksForThePathAndOffersTheProtocols)
{
    struct Case {
        std::vector<std::string> protocols;
        const char* accepted;
        const char* handshake;
    };
    const Case cases[] = {
        {{}, "default-protocol", "handshake /ws/ default-protocol default-protocol"},
        {{"chat", "game"}, "game", "handshake /ws/ chat,game game"},
    };
    for (const Case& c : cases) {
        GamePeer peer(std::string(R"({"subprotocols": [")") + c.accepted + R"("]})");
        ASSERT_TRUE(peer.started());
        SocketRecorder events;
        WebSocket ws;
        ASSERT_TRUE(ws.init(events, peer.url(), &c.protocols));
        ASSERT_TRUE(pumpUntil([&] { return events.has("open"); }));
        EXPECT_EQ(peer.awaitLines("handshake", 1), Strings{c.handshake});
    }
}

TEST_F(WebSocketTest, FramesTravelWholeAndArriveOnePerEngineFrame)
{
    // The peer closes once it has our frame.
    GamePeer peer(R"({"on_open": [{"text": "6869"}, {"raw": ""}, {"raw": "0102"}, {"fragments": ["03", "0405"]}],
                      "replies": {"*": [{"close": 4001}]}})");
    ASSERT_TRUE(peer.started());
    const unsigned char early[] = {0xee};
    ASSERT_TRUE(socket->init(recorder, peer.url()));
    socket->send(early, sizeof early);  // still connecting: dropped
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open"); }));
    const unsigned char bytes[] = {0x00, 0xff, 0x7f};
    socket->send(bytes, sizeof bytes);
    waitForPeerClose();
    pumpOneEventPerFrameUntilClose();

    // The empty frame makes no event; the fragments come as one message.
    EXPECT_EQ(recorder.events, (Strings{"open", "text 6869+nul", "binary 0102", "binary 030405", "close"}));
    EXPECT_EQ(peer.awaitLines("frame", 1), Strings{"frame binary 1 00ff7f"});
    // Its close was answered with its own code, not one of ours.
    EXPECT_EQ(peer.awaitLines("closed", 1), Strings{"closed 4001"});
}

// The connection and each message out wait for an answer until a message comes in; a close drops them.
TEST_F(WebSocketTest, AsksAreUnansweredUntilAMessageComesIn)
{
    using extension::VLNetActivity;
    GamePeer peer(R"({"replies": {"*": [{"raw": "01"}]}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(socket->init(recorder, peer.url()));
    EXPECT_EQ(VLNetActivity::asksUnanswered(), 1) << "the connection";
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open"); }));
    EXPECT_EQ(VLNetActivity::asksUnanswered(), 0);
    const unsigned char bytes[] = {0x05};
    socket->send(bytes, sizeof bytes);
    socket->send(bytes, sizeof bytes);
    EXPECT_EQ(VLNetActivity::asksUnanswered(), 2);
    ASSERT_TRUE(pumpUntil([&] { return recorder.events.size() == 2; }));
    EXPECT_EQ(VLNetActivity::asksUnanswered(), 1) << "one answer so far";
    socket->close();
    EXPECT_EQ(VLNetActivity::asksUnanswered(), 0);
}

TEST_F(WebSocketTest, CloseReportsOnceAndDropsWhatIsQueued)
{
    GamePeer peer(R"({"on_open": [{"sleep": 0.1}, {"raw": "01"}, {"raw": "02"}]})");
    open(peer);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the two frames are queued
    socket->close();
    EXPECT_EQ(recorder.events, (Strings{"open", "close"}));  // before close returned
    socket->close();
    pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(recorder.events, (Strings{"open", "close"}));
    EXPECT_EQ(socket->getReadyState(), State::Closed);
    // The peer was told politely.
    EXPECT_EQ(peer.awaitLines("closed", 1), Strings{"closed 1000"});
}

TEST_F(WebSocketTest, CloseMidHandshakeSaysNoGoodbyeAndReportsOnlyTheClose)
{
    // The kernel takes the connection; nobody answers the upgrade request.
    LoopbackPort server;
    ASSERT_TRUE(server.listen());
    ASSERT_TRUE(socket->init(recorder, "ws://127.0.0.1:" + std::to_string(server.port()) + "/ws/"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the request is out
    const auto start = std::chrono::steady_clock::now();
    socket->close();
    // Not held by the library's own time-outs (seconds); the bound leaves
    // room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(recorder.events, Strings{"close"});
    EXPECT_EQ(socket->getReadyState(), State::Closed);
}

TEST_F(WebSocketTest, CloseWaitsForAnUnansweringPeerOnlyUntilTheDeadline)
{
    GamePeer peer(R"({"on_open": [{"deaf": 0.5}]})");
    open(peer);
    ASSERT_EQ(peer.awaitLines("handshake", 1).size(), 1u);  // deaf from here on
    const auto start = std::chrono::steady_clock::now();
    socket->close();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(190));
    EXPECT_LT(waited, std::chrono::seconds(1));
    EXPECT_EQ(recorder.events, (Strings{"open", "close"}));
    // Our close frame was sent; the peer reads it once it listens again.
    EXPECT_EQ(peer.awaitLines("closed", 1), Strings{"closed 1000"});
}

TEST_F(WebSocketTest, FailuresWhileConnectingAreReportedAsErrors)
{
    // Nothing listening, and a secure URL to a plain server.
    struct Case {
        std::string url;
        std::string caFile;
    };
    GamePeer peer("{}");
    ASSERT_TRUE(peer.started());
    const Case cases[] = {
        {"ws://127.0.0.1:" + std::to_string(unusedPort()) + "/ws/", ""},
        {"wss://127.0.0.1:" + std::to_string(peer.port()) + "/ws/", "/nonexistent/ca.pem"},
    };
    for (const Case& c : cases) {
        SocketRecorder events;
        WebSocket ws;
        ws.setCaFile(c.caFile);
        ASSERT_TRUE(ws.init(events, c.url)) << c.url;
        ASSERT_TRUE(pumpUntil([&] { return events.has("close"); })) << c.url;
        EXPECT_EQ(events.events, (Strings{"error 1", "close"})) << c.url;
        EXPECT_EQ(ws.getReadyState(), State::Closed) << c.url;
        const unsigned char bytes[] = {1};
        ws.send(bytes, sizeof bytes);  // finished: dropped
    }
}

TEST_F(WebSocketTest, PeerFramesAreCappedThenTheConnectionCloses)
{
    const size_t cap = WebSocket::kMaxFrameBytes;
    GamePeer peer(R"({"on_open": [{"zeros": )" + std::to_string(cap) + R"(}, {"zeros": )" + std::to_string(cap + 1) +
                  R"(}]})");
    open(peer);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("close"); }, std::chrono::seconds(20)));
    EXPECT_EQ(recorder.events, (Strings{"open", "binary " + std::to_string(cap) + " bytes", "close"}));
    EXPECT_EQ(peer.awaitLines("closed", 1), Strings{"closed 1009"});
}

TEST_F(WebSocketTest, DelegateMayDestroyTheSocketInItsCallbacks)
{
    {
        GamePeer peer(R"({"on_open": [{"sleep": 0.05}, {"drop": true}]})");
        recorder.owner = &socket;
        recorder.destroyOnClose = true;
        open(peer);
        ASSERT_TRUE(pumpUntil([&] { return socket == nullptr; }));
        EXPECT_EQ(recorder.events, (Strings{"open", "close"}));
    }
    recorder = SocketRecorder();
    recorder.owner = &socket;
    recorder.destroyOnError = true;
    socket = std::make_unique<WebSocket>();
    ASSERT_TRUE(socket->init(recorder, "ws://127.0.0.1:" + std::to_string(unusedPort()) + "/ws/"));
    ASSERT_TRUE(pumpUntil([&] { return socket == nullptr; }));
    pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(recorder.events, Strings{"error 1"});
}

TEST_F(WebSocketTest, SecureUrlSpeaksTls)
{
    if (access("/usr/bin/openssl", X_OK) != 0) {
        GTEST_SKIP() << "no openssl to make the peer's certificate";
    }
    GamePeer peer(R"({"tls": true, "replies": {"*": [{"echo": true}]}})");
    ASSERT_TRUE(peer.started());
    const std::string url = "wss://127.0.0.1:" + std::to_string(peer.port()) + "/ws/";
    {
        // The system's CAs do not vouch for the peer's own certificate.
        SocketRecorder untrusting;
        WebSocket ws;
        ASSERT_TRUE(ws.init(untrusting, url));
        ASSERT_TRUE(pumpUntil([&] { return untrusting.has("error 1"); }));
        EXPECT_FALSE(untrusting.has("open"));
    }
    socket->setCaFile(peer.certificate());
    ASSERT_TRUE(socket->init(recorder, url));
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("open"); }));
    const unsigned char bytes[] = {0x08, 0x01};
    socket->send(bytes, sizeof bytes);
    ASSERT_TRUE(pumpUntil([&] { return recorder.has("binary 0801"); }));
    EXPECT_EQ(peer.awaitLines("frame", 1), Strings{"frame binary 1 0801"});
}

// ---- against the hostile peer (tools/hostile_peer.py) ----

TEST_F(WebSocketTest, OverSizeMessagesCloseWith1009WholeOrInFragments)
{
    // 4 MiB fragments: four make a message at the cap, five one over it.
    const std::string fragments = R"({"fragments": {"count": 4, "size": 4194304}})";
    struct Case {
        std::string over;
        const char* name;
    };
    const Case cases[] = {
        {R"({"fragments": {"count": 5, "size": 4194304}})", "in fragments"},
        {R"({"fragments": {"count": 1, "size": 16777217}})", "one frame"},
    };
    for (const Case& c : cases) {
        HostilePeer peer(R"({"on_open": [)" + fragments + ", " + c.over + "]}");
        ASSERT_TRUE(peer.started());
        SocketRecorder events;
        WebSocket ws;
        ASSERT_TRUE(ws.init(events, peer.url("ws", "/ws/")));
        ASSERT_TRUE(pumpUntil([&] { return events.has("close"); }, std::chrono::seconds(20))) << c.name;
        EXPECT_EQ(events.events, (Strings{"open", "binary 16777216 bytes", "close"})) << c.name;
        EXPECT_EQ(ws.getReadyState(), State::Closed) << c.name;
        EXPECT_EQ(peer.awaitLines("closed", 1), Strings{"closed 1009"}) << c.name;
    }
}

// Resident memory of this process.
size_t residentBytes()
{
    size_t pages = 0;
    size_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Checks that the numbered flood frames arrive each once and in order.
class FloodCounter : public WebSocket::Delegate {
public:
    void onOpen(WebSocket*) override { opened = true; }
    void onMessage(WebSocket*, const WebSocket::Data& data) override
    {
        uint64_t number = 0;
        for (int i = 0; i < 8 && i < data.len; ++i) {
            number = number << 8 | static_cast<unsigned char>(data.bytes[i]);
        }
        outOfOrder += number != received ? 1 : 0;
        ++received;
    }
    void onClose(WebSocket*) override { closed = true; }
    void onError(WebSocket*, const WebSocket::ErrorCode&) override { closed = true; }

    bool opened = false;
    bool closed = false;
    uint64_t received = 0;
    uint64_t outOfOrder = 0;
};

// Freed blocks wait in the sanitizer's quarantine (256 MiB) before reuse.
#ifdef VELA_TEST_ADDRESS_SANITIZER
constexpr size_t kFreedButHeld = 256u << 20;
#else
constexpr size_t kFreedButHeld = 0;
#endif

TEST_F(WebSocketTest, FloodIsHeldBackByTheQueueBoundAndLosesNothing)
{
    // The main thread takes one event every `pause`: far slower than the peer sends.
    struct Case {
        int frameBytes;
        std::chrono::milliseconds pause;
        const char* name;
    };
    const Case cases[] = {{1 << 20, std::chrono::milliseconds(20), "1 MiB frames"},
                          // Small enough that the message bound is reached first, large enough that what
                          // TCP holds drains in a few thousand frames under the sanitizers too.
                          {1 << 10, std::chrono::milliseconds(2), "1 KiB frames"}};
    for (const Case& c : cases) {
        HostilePeer peer(R"({"on_open": [{"flood": {"size": )" + std::to_string(c.frameBytes) +
                         R"(, "seconds": 2}}, {"close": 1000}]})");
        ASSERT_TRUE(peer.started());
        FloodCounter counter;
        WebSocket ws;
        WebSocket::Limits limits;
        limits.maxQueuedBytes = 8u << 20;
        limits.maxQueuedMessages = 256;
        ws.setLimits(limits);
        ASSERT_TRUE(ws.init(counter, peer.url("ws", "/ws/")));
        ASSERT_TRUE(pumpUntil([&] { return counter.opened; }));
        const size_t before = residentBytes();
        const auto floodEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < floodEnd) {
            pumpFrame();
            std::this_thread::sleep_for(c.pause);
        }
        const size_t after = residentBytes();
        // Then as fast as it can: what the peer got into TCP's buffers meanwhile comes in order, then its close.

        const auto drainEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!counter.closed && std::chrono::steady_clock::now() < drainEnd) {
            pumpFrame();
        }
        const std::vector<std::string> flooded = peer.awaitLines("flooded", 1);
        ASSERT_EQ(flooded.size(), 1u) << c.name;
        std::printf("%s: resident %.1f MiB before, %.1f MiB after 2 s of flood; %llu messages\n", c.name,
                    before / 1048576.0, after / 1048576.0, static_cast<unsigned long long>(counter.received));
        EXPECT_TRUE(counter.closed) << c.name;
        EXPECT_EQ("flooded " + std::to_string(counter.received), flooded[0]) << c.name;
        EXPECT_EQ(counter.outOfOrder, 0u) << c.name;
        EXPECT_LT(after, before + (32u << 20) + kFreedButHeld) << c.name;
        // The bound itself, which the sanitizer's quarantine cannot hide.
        EXPECT_LE(ws.getPeakQueuedBytes(), limits.maxQueuedBytes + static_cast<size_t>(c.frameBytes)) << c.name;
    }
}

TEST_F(WebSocketTest, ASocketHeldBackByAFullQueueStillReadsThePeersCloseReply)
{
    HostilePeer peer(R"({"on_open": [{"flood": {"size": 1024, "seconds": 5}}]})");
    ASSERT_TRUE(peer.started());
    FloodCounter counter;
    WebSocket ws;
    WebSocket::Limits limits;
    limits.maxQueuedMessages = 16;
    ws.setLimits(limits);
    ASSERT_TRUE(ws.init(counter, peer.url("ws", "/ws/")));
    ASSERT_TRUE(pumpUntil([&] { return counter.opened; }));
    // Undelivered, the queue fills and the socket stops reading.
    ASSERT_TRUE(waitUntil([&] { return ws.getPeakQueuedBytes() >= 16u << 10; }));
    const auto start = std::chrono::steady_clock::now();
    ws.close();
    // A close reply never read kept the socket until the 5 s flood ended.
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_LT(took.count(), 1000);
    EXPECT_EQ(peer.awaitLines("closed", 1), Strings{"closed 1000"});
}

TEST_F(WebSocketTest, HandshakeThatNeverEndsTimesOut)
{
    for (const char* handshake : {"silent", "half"}) {
        HostilePeer peer(std::string(R"({"handshake": ")") + handshake + R"("})");
        ASSERT_TRUE(peer.started());
        SocketRecorder events;
        WebSocket ws;
        WebSocket::Limits limits;
        limits.openTimeout = std::chrono::milliseconds(300);
        ws.setLimits(limits);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(ws.init(events, peer.url("ws", "/ws/")));
        ASSERT_TRUE(pumpUntil([&] { return events.has("error 1"); }, std::chrono::seconds(3))) << handshake;
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300)) << handshake;
        EXPECT_NE(ws.getReadyState(), State::Open) << handshake;
        ASSERT_TRUE(pumpUntil([&] { return events.has("close"); })) << handshake;
        EXPECT_EQ(events.events, (Strings{"error 1", "close"})) << handshake;
        EXPECT_EQ(ws.getReadyState(), State::Closed) << handshake;
    }
}

}  // namespace
}  // namespace vela::test
