#include "network/WsThreadHelper.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "platform/VLCommon.h"

#include <system_error>

namespace vela::extension {

WsThreadHelper::WsThreadHelper()
{
    scheduler = VLDirector::sharedDirector()->getScheduler();
    scheduler->retain();
    scheduler->scheduleUpdateForTarget(this, 0, false);
}

// The socket joins the thread before it lets go of the helper.
WsThreadHelper::~WsThreadHelper()
{
    vlReleaseNull(scheduler);
}

bool WsThreadHelper::createThread(WebSocket& ws)
{
    socket = &ws;
    try {
        thread = std::thread([this] {
            socket->onSubThreadStarted();
            while (!quit && !socket->onSubThreadLoop()) {
            }
            socket->onSubThreadEnded();
        });
    } catch (const std::system_error& error) {
        VLLog("WsThreadHelper: cannot start the service thread: %s", error.what());
        return false;
    }
    return true;
}

void WsThreadHelper::joinSubThread()
{
    if (thread.joinable()) {
        thread.join();
    }
}

void WsThreadHelper::sendMessageToUIThread(WsMessage&& message)
{
    std::lock_guard<std::mutex> lock(uiMutex);
    uiQueue.push_back(std::move(message));
}

void WsThreadHelper::sendMessageToSubThread(std::unique_ptr<WebSocket::Data> frame)
{
    std::lock_guard<std::mutex> lock(subMutex);
    subQueue.push_back(std::move(frame));
}

std::unique_ptr<WebSocket::Data> WsThreadHelper::takeOutgoing(bool* more)
{
    std::lock_guard<std::mutex> lock(subMutex);
    std::unique_ptr<WebSocket::Data> data;
    if (!subQueue.empty()) {
        data = std::move(subQueue.front());
        subQueue.pop_front();
    }
    *more = !subQueue.empty();
    return data;
}

bool WsThreadHelper::hasOutgoing()
{
    std::lock_guard<std::mutex> lock(subMutex);
    return !subQueue.empty();
}

void WsThreadHelper::stopUpdates()
{
    if (scheduler) {
        scheduler->unscheduleUpdateForTarget(this);
        vlReleaseNull(scheduler);
    }
}

void WsThreadHelper::update(float)
{
    WsMessage message;
    {
        std::lock_guard<std::mutex> lock(uiMutex);
        if (uiQueue.empty()) {
            return;
        }
        message = std::move(uiQueue.front());
        uiQueue.pop_front();
    }
    // The delegate may destroy the socket, and with it our last owner.
    retain();
    socket->onUIThreadReceiveMessage(message);
    release();
}

}  // namespace vela::extension
