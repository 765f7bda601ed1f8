#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct lws;
struct lws_context;
struct lws_protocols;

namespace vela::extension {

class WsThreadHelper;
struct WsMessage;

// The client side of one WebSocket connection.
//
// The owner works on the main thread: init() starts a service thread that
// runs the connection, send() queues binary frames, close() ends it. Events
// come back to the delegate on the main thread, at most one per engine frame
// (the thread helper drains them from the scheduler). A delegate may destroy
// the socket inside any of its callbacks, except the onClose that the
// socket's own destructor makes; the socket touches nothing of itself after
// the callback returns.
//
// Threads: the service thread alone owns the library context, the
// connection and serviceState, the connection's state as the service loop
// sees it; every library callback runs there. readyState is what the owner
// sees: the main thread turns it Open when it delivers the open event and
// Closed in close(); the service thread turns it Closing when the connection
// fails and Closed when the connection is gone, and reads it only to learn
// that the owner closed. What init() takes (URL, protocols, delegate, CA
// file, limits) is fixed before the thread starts. Received messages wait
// in the helper's inbox, counted against the limits; the service thread
// stops reading when they fill it and starts again when the main thread,
// having delivered half of them, wakes it (readingPaused says when to).
//
//     socket->init(*this, "ws://10.0.0.5:9000/ws/");
//     ...
//     void Game::onOpen(WebSocket* ws) { ws->send(bytes, length); }
class WebSocket {
public:
    // Connecting until the open event is delivered; Closing from a failed
    // connect until the service thread has let go; Closed once the owner
    // closed or the connection is gone, before its close event arrives.
    enum class State { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };
    enum class ErrorCode { ConnectionFailure = 1 };

    // Frames (and whole fragmented messages) above this size from the peer
    // close the connection, by default.
    static constexpr size_t kMaxFrameBytes = 16u << 20;

    // What the socket grants its peer.
    struct Limits {
        // A larger message (whole, or gathered from its fragments) is
        // dropped and the connection closed with 1009.
        size_t maxMessageBytes = kMaxFrameBytes;
        // Received messages not yet delivered: once either bound is reached,
        // the service thread stops reading from the socket until the main
        // thread has delivered half of them, so a peer that floods is held
        // back by TCP and nothing is lost.
        size_t maxQueuedBytes = 32u << 20;
        size_t maxQueuedMessages = 1024;
        // Connect plus handshake: a server that does not finish it in time
        // gets the error event and Closing.
        std::chrono::milliseconds openTimeout{15000};
    };

    // One frame. A received text frame holds a NUL after its payload, which
    // len does not count.
    class Data {
    public:
        // A received frame: takes the payload over.
        Data(std::vector<char>&& payload, bool binary);
        // An outgoing frame: a copy with the library's headroom in front.
        static std::unique_ptr<Data> outgoing(const unsigned char* bytes, size_t length, bool binary);

        Data(const Data&) = delete;
        Data& operator=(const Data&) = delete;

        char* bytes = nullptr;
        int len = 0;
        bool isBinary = false;

    private:
        Data() = default;
        std::vector<char> storage;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Data& data) = 0;
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
    };

    // What init reads out of a URL.
    struct Url {
        std::string host;
        unsigned int port = 80;
        std::string path = "/";
        bool secure = false;
    };
    // "ws://host:port/path" or "wss://..."; without a port, 80 or 443. False
    // (logged) for a host or path that cannot go into a request line and a
    // port that is not a number from 1 to 65535.
    static bool parseUrl(const std::string& url, Url* out);

    WebSocket();
    virtual ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts the service thread. No protocols (or none given) offers
    // "default-protocol". False for a bad URL or when the thread cannot
    // start; the socket is then Closed and reports nothing.
    bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr);
    // CA file that verifies a wss:// server (PEM); empty uses the system's.
    // Takes effect at init.
    void setCaFile(const std::string& path) { caFile = path; }
    // Before init only (refused, logged, after it).
    void setLimits(const Limits& value);
    const Limits& getLimits() const { return limits; }
    // The most bytes of received messages that waited undelivered at once
    // (0 before init): at most maxQueuedBytes plus one message.
    size_t getPeakQueuedBytes() const;

    // Queues a copy as one binary frame while Open (from the open event on);
    // drops it otherwise.
    void send(const unsigned char* bytes, unsigned int length);
    State getReadyState() const { return readyState.load(); }
    // From Connecting or Open: stops the service thread (an open connection
    // sends a normal close and waits at most 200 ms for the peer's answer)
    // and calls onClose before it returns; events still queued are never
    // delivered. Otherwise nothing.
    void close();

private:
    friend class WsThreadHelper;
    friend struct WsThreadEntry;
    friend struct WebSocketCallbackWrapper;

    // The service thread's view of the connection. Its moves:
    //   Connecting -> Open               the handshake is done
    //   Connecting -> Closed             the connect failed (an error, then a close event), or the owner closed
    //   Open -> ClosingRequested         the owner closed (1000), or the peer's message was too large (1009,
    //                                    reading stops): our close frame waits for the next writeable callback
    //   ClosingRequested -> ClosingSent  the library has our close frame and waits for the peer's
    //   Open, ClosingRequested -> ClosingReceived
    //                                    the peer sent its close frame: the library answers it and finishes
    //   any -> Closed                    the library reports the connection gone, or the close deadline
    //                                    passed (it starts as the connection leaves Open)
    // The loop ends in Closed; a close event is posted there unless the owner closed.
    enum class ServiceState { Connecting, Open, ClosingRequested, ClosingSent, ClosingReceived, Closed };

    // Service thread.
    void onSubThreadStarted();
    bool onSubThreadLoop();
    int onSocketCallback(lws* wsi, int reason, void* in, size_t len);
    void connect();
    void enter(ServiceState next);
    void fail(const char* why);
    void onOwnerClosed();
    void onWakeUp();
    void onOpenDeadline();
    void onCloseDeadline();
    int writeNext(lws* wsi);
    int receive(lws* wsi, const void* in, size_t len);
    void refuseOverSizeMessage(lws* wsi);
    void pauseReadingIfFull(lws* wsi);
    // Before serviceState is Closed, only the owner's close() makes readyState Closed.
    bool ownerClosed() const { return readyState == State::Closed; }
    void destroyContext();

    // Main thread.
    void buildProtocolTable(const std::vector<std::string>* protocols);
    void onUIThreadReceiveMessage(WsMessage& message);
    void wakeServiceThread();
    // This socket's share of VLNetActivity's asks: the connection and the
    // messages out not answered yet, any message in answering one.
    void noteAsked();
    void noteAnswered();
    void dropAsks();

    bool moveState(State from, State to);

    std::atomic<State> readyState{State::Connecting};
    int unanswered = 0;
    Url url;
    std::string caFile;
    Limits limits;
    Delegate* delegate = nullptr;
    std::vector<std::string> protocolNames;
    std::string joinedProtocols;
    std::unique_ptr<lws_protocols[]> protocolTable;
    std::unique_ptr<WsThreadHelper> helper;

    // Service thread.
    ServiceState serviceState = ServiceState::Connecting;
    lws* connection = nullptr;       // from Open on
    lws_context* context = nullptr;  // created and destroyed by the service thread
    std::mutex contextMutex;         // guards context for the main thread's wake-ups
    std::vector<char> received;      // the message being gathered
    int closeStatus = 1000;          // what our close frame says
    // Raised by the service thread as it stops reading for a full queue;
    // the main thread wakes the loop when it sees it and the queue drained.
    std::atomic<bool> readingPaused{false};
    struct Deadline;
    std::unique_ptr<Deadline> openDeadline;
    std::unique_ptr<Deadline> closeDeadline;
};

}  // namespace vela::extension
