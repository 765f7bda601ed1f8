#include "platform/linux/VLFormPoster.h"

#include "platform/VLCommon.h"
#include "platform/VLHttpTransfer.h"

namespace vela {

namespace {

// The query may carry keys: logs stop before it.
std::string withoutQuery(const std::string& url)
{
    return url.substr(0, url.find('?'));
}

}  // namespace

VLFormPoster* VLFormPoster::shared()
{
    static VLFormPoster poster;
    return &poster;
}

VLFormPoster::VLFormPoster(long timeoutSeconds) : timeoutSeconds(timeoutSeconds)
{
    // Before this static is complete, so the TLS exit handler registered
    // here runs after the shared poster's destructor has joined the worker.
    VLHttpTransfer::setUp();
}

void VLFormPoster::post(const std::string& url, const std::string& body)
{
    {
        std::lock_guard<std::mutex> lock(pendingMutex);
        ++pending;
    }
    worker.post([this, url, body] {
        send(url, body);
        std::lock_guard<std::mutex> lock(pendingMutex);
        --pending;
        pendingDone.notify_all();
    });
}

bool VLFormPoster::finishPosts(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(pendingMutex);
    return pendingDone.wait_for(lock, limit, [this] { return pending == 0; });
}

void VLFormPoster::send(const std::string& url, const std::string& body)
{
    VLHttpTransfer transfer;
    transfer.url = url;
    transfer.method = VLHttpTransfer::Method::kPost;
    transfer.body.assign(body.begin(), body.end());
    transfer.headers = {"Content-Type: application/x-www-form-urlencoded"};
    transfer.connectTimeout = timeoutSeconds;
    transfer.timeout = timeoutSeconds;
    transfer.abort = &worker.stopping();
    const VLHttpTransfer::Outcome outcome = transfer.perform();
    if (!outcome.completed && !worker.stopping()) {
        VLLog("form post to %s failed: %s", withoutQuery(url).c_str(), outcome.error.c_str());
    }
}

}  // namespace vela
