#pragma once

#include "cocoa/VLObject.h"

#include <functional>
#include <string>
#include <vector>

namespace vela::extension {
class VLHttpClient;
class VLHttpResponse;
}  // namespace vela::extension

// One HTTP GET that calls back once, tried again at once after a failure
// until `attempts` requests were sent (a count of 0 sends one). The callback
// gets the success flag, the status code and the body, which is valid only
// during the call. The request in flight holds the getter; its owner
// releases it, and cancel() first when the callback's receiver goes before
// the answer. Main thread only.
//
//     getter = new HttpDownloader(url, 3, [this](bool ok, int code, std::vector<char>* body) { ... });
//     ...
//     getter->cancel();
//     getter->release();
class HttpDownloader : public vela::VLObject {
public:
    using Callback = std::function<void(bool ok, int code, std::vector<char>* body)>;

    // Sends the first request.
    HttpDownloader(const std::string& url, int attempts, Callback callback);

    void download();
    // No callback from now on, and no further attempt.
    void cancel() { callback = nullptr; }
    int requestsSent() const { return sent; }

    void onHttpRequestCompleted(vela::extension::VLHttpClient* client, vela::extension::VLHttpResponse* response);

private:
    std::string url;
    int attemptsLeft;
    int sent = 0;
    Callback callback;
};
