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

// One event between a socket's two threads.
struct WsMessage {
    enum Kind : unsigned int {
        kSendText = 0,    // main -> service: a text frame to write
        kSendBinary = 1,  // main -> service: a binary frame to write
        kOpen = 2,        // service -> main
        kFrame = 3,       // service -> main: a received frame
        kError = 4,       // service -> main: the connection failed
        kClose = 5,       // service -> main
    };

    unsigned int what = kOpen;
    std::unique_ptr<WebSocket::Data> data;
};

// Owns a socket's service thread and carries events both ways through two
// locked queues. Scheduled for a per-frame update on the director's
// scheduler, which hands the socket at most one main-thread event per frame.
class WsThreadHelper : public VLObject {
public:
    WsThreadHelper();
    ~WsThreadHelper() override;

    // Starts the thread that serves the socket; false when it cannot start.
    bool createThread(WebSocket& ws);
    void quitSubThread() { quit = true; }
    void joinSubThread();

    void sendMessageToUIThread(WsMessage&& message);
    void sendMessageToSubThread(WsMessage&& message);
    // Service thread: the next frame to write, or null. *more tells whether
    // others wait behind it.
    std::unique_ptr<WebSocket::Data> takeOutgoing(bool* more);
    bool hasOutgoing();

    // Main thread: no more deliveries (queued events are dropped with the helper).
    void stopUpdates();
    void update(float dt) override;

private:
    std::deque<WsMessage> uiQueue;
    std::deque<WsMessage> subQueue;
    std::mutex uiMutex;
    std::mutex subMutex;
    std::thread thread;
    WebSocket* socket = nullptr;
    std::atomic<bool> quit{false};
    VLScheduler* scheduler = nullptr;  // retained while the update is scheduled
};

}  // namespace vela::extension
