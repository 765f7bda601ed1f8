#pragma once

#include "network/WebSocket.h"
#include "support/VLInbox.h"
#include "support/VLWorker.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>

namespace vela::extension {

// One event from a socket's service thread to the main thread.
struct WsMessage {
    enum Kind : unsigned int {
        kOpen,
        kFrame,  // a received frame
        kError,  // the connection failed
        kClose,
    };

    unsigned int what = kOpen;
    std::unique_ptr<WebSocket::Data> data;
};

// Runs a socket's service thread and carries frames to write one way and
// events the other.
//
// Threads: the socket, on the main thread, makes the helper, starts the
// thread, queues frames and stops. The service thread is a VLWorker whose
// one long job is the socket's service loop: frames queued behind it are
// taken when the loop asks for them, and each one queued wakes the loop
// from the library's service call. Events go into an inbox on the
// director's scheduler, which hands the socket at most one per frame on the
// main thread until stopUpdates(). The received frames in the inbox are
// counted (in bytes and in frames, against the socket's limits): the service
// thread adds each one it posts, the main thread takes each one off as it
// delivers it.
class WsThreadHelper {
public:
    WsThreadHelper();

    // Starts the thread that serves the socket; false when it cannot start.
    // It runs the socket's service rounds until one reports the connection closed.
    bool createThread(WebSocket& ws);
    // Main thread: waits for the service loop to end; frames not yet taken
    // are dropped.
    void joinSubThread() { worker.stop(); }

    // Service thread.
    void sendMessageToUIThread(WsMessage&& message);
    // Any thread: the received frames waiting reach a bound of the limits;
    // they are down to half of both.
    bool incomingFull() const;
    bool incomingDrained() const;
    // Main thread, before it hands a received frame of `length` bytes to the
    // delegate: counts it off, and wakes a service loop that stopped reading
    // once enough are gone.
    void delivered(int length);
    // Any thread: the most bytes of received frames that waited at once.
    size_t peakIncomingBytes() const { return peakBytes; }
    // Main thread: queues a frame to write.
    void sendMessageToSubThread(std::unique_ptr<WebSocket::Data> frame);
    // Service thread: the next frame to write, or null. *more tells whether
    // others wait behind it.
    std::unique_ptr<WebSocket::Data> takeOutgoing(bool* more);
    bool hasOutgoing();

    // Main thread: no more deliveries (queued events are dropped).
    void stopUpdates() { events.stop(); }

private:
    VLInbox events;
    std::deque<std::unique_ptr<WebSocket::Data>> outgoing;  // service thread
    std::atomic<size_t> incomingBytes{0};
    std::atomic<size_t> incomingFrames{0};
    std::atomic<size_t> peakBytes{0};  // raised by the service thread alone
    size_t maxIncomingBytes = 0;       // fixed before the thread starts
    size_t maxIncomingFrames = 0;
    WebSocket* socket = nullptr;
    VLWorker worker;  // last: stops before what its jobs use goes
};

}  // namespace vela::extension
