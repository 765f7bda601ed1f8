/*
 * Joins a socket's main thread to its service thread. Frames to write are posted as jobs behind
 * the long service job, and reach `outgoing` when the service loop runs those jobs itself; events
 * travel back through an inbox. Counters of the received frames tell when too many wait and when
 * enough have been delivered for the loop to be woken.
 */
#include "network/WsThreadHelper.h"

#include "VLScheduler.h"
#include "platform/VLCommon.h"

#include <system_error>

namespace vela::extension {

// The service thread's start: the socket's set-up, then its service rounds until one reports the
// connection closed.
struct WsThreadEntry {
    static void entry(WebSocket& socket)
    {
        socket.onSubThreadStarted();
        while (!socket.onSubThreadLoop()) {
        }
    }
};

WsThreadHelper::WsThreadHelper() : events(VLScheduler::getMainScheduler()) {}

bool WsThreadHelper::createThread(WebSocket& ws)
{
    // The socket, the limits and the wake hook are set before the post, because the service thread
    // may use them as soon as it runs.
    socket = &ws;
    maxIncomingBytes = ws.limits.maxQueuedBytes;
    maxIncomingFrames = ws.limits.maxQueuedMessages;
    worker.setWakeHook([&ws] { ws.wakeServiceThread(); });
    try {
        worker.post([&ws] { WsThreadEntry::entry(ws); });
    } catch (const std::system_error& error) {
        VLLog("WsThreadHelper: cannot start the service thread: %s", error.what());
        return false;
    }
    return true;
}

void WsThreadHelper::sendMessageToUIThread(WsMessage&& message)
{
    if (message.what == WsMessage::kFrame) {
        // Counted before the event is posted: otherwise the main thread could take the frame off
        // first and the unsigned count would wrap round.
        const size_t waiting = incomingBytes += static_cast<size_t>(message.data->len);
        ++incomingFrames;
        if (waiting > peakBytes) {
            peakBytes = waiting;
        }
    }
    WebSocket* target = socket;
    events.post([target, message = std::move(message)]() mutable { target->onUIThreadReceiveMessage(message); });
}

bool WsThreadHelper::incomingFull() const
{
    return incomingBytes >= maxIncomingBytes || incomingFrames >= maxIncomingFrames;
}

bool WsThreadHelper::incomingDrained() const
{
    // Half leaves a gap between full and drained: with a limit of 8 frames the inbox is full at 8
    // and drained at 4.
    return incomingBytes <= maxIncomingBytes / 2 && incomingFrames <= maxIncomingFrames / 2;
}

void WsThreadHelper::delivered(int length)
{
    incomingBytes -= static_cast<size_t>(length);
    --incomingFrames;
    if (socket->readingPaused && incomingDrained()) {
        socket->wakeServiceThread();
    }
}

void WsThreadHelper::sendMessageToSubThread(std::unique_ptr<WebSocket::Data> frame)
{
    worker.post([this, frame = std::move(frame)]() mutable { outgoing.push_back(std::move(frame)); });
}

std::unique_ptr<WebSocket::Data> WsThreadHelper::takeOutgoing(bool* more)
{
    // Runs the queued posts on the calling service thread, so `outgoing` is touched by one thread
    // and needs no lock.
    worker.runQueued();
    std::unique_ptr<WebSocket::Data> data;
    if (!outgoing.empty()) {
        data = std::move(outgoing.front());
        outgoing.pop_front();
    }
    *more = !outgoing.empty();
    return data;
}

bool WsThreadHelper::hasOutgoing()
{
    worker.runQueued();
    return !outgoing.empty();
}

}  // namespace vela::extension
