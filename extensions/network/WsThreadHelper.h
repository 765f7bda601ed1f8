#pragma once

#include "cocoa/VLObject.h"
#include "network/WebSocket.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace vela {
class VLScheduler;
}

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

// Owns a socket's service thread and carries frames to write one way and
// events the other, through two locked queues. Scheduled for a per-frame
// update on the director's scheduler, which hands the socket at most one
// main-thread event per frame.
class WsThreadHelper : public VLObject {
public:
    WsThreadHelper();
    ~WsThreadHelper() override;

    // Starts the thread that serves the socket; false when it cannot start.
    bool createThread(WebSocket& ws);
    void quitSubThread() { quit = true; }
    void joinSubThread();

    void sendMessageToUIThread(WsMessage&& message);
    // Main thread: queues a frame to write.
    void sendMessageToSubThread(std::unique_ptr<WebSocket::Data> frame);
    // Service thread: the next frame to write, or null. *more tells whether
    // others wait behind it.
    std::unique_ptr<WebSocket::Data> takeOutgoing(bool* more);
    bool hasOutgoing();

    // Main thread: no more deliveries (queued events are dropped with the helper).
    void stopUpdates();
    void update(float dt) override;

private:
    std::deque<WsMessage> uiQueue;
    std::deque<std::unique_ptr<WebSocket::Data>> subQueue;
    std::mutex uiMutex;
    std::mutex subMutex;
    std::thread thread;
    WebSocket* socket = nullptr;
    std::atomic<bool> quit{false};
    VLScheduler* scheduler = nullptr;  // retained while the update is scheduled
};

}  // namespace vela::extension
