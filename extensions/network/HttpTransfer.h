#pragma once

#include "network/HttpRequest.h"
#include "platform/VLHttpTransfer.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vela::extension {

// The outcome of one transfer, turned into a VLHttpResponse on the main
// thread.
struct HttpTransferResult {
    bool succeed = false;
    int responseCode = -1;
    std::vector<char> data;
    std::vector<char> header;
    std::string error;
};

// Main thread: the transfer a request asks for, copied out of it so that the
// worker never reads (or reference-counts) the request object. GET and
// DELETE follow redirects, POST and PUT send the body with its exact size
// and do not. A response body over maxBodyBytes, or over the request's
// own smaller cap, fails. None when the
// request's type is not set.
std::optional<VLHttpTransfer> transferForRequest(const VLHttpRequest& request, long connectTimeout, long readTimeout,
                                                 uint64_t maxBodyBytes);

// Performs it; success is a completed transfer answered with status 200.
// Without a transfer it performs nothing and fails. Setting `cancel` aborts
// a transfer under way.
HttpTransferResult performHttpTransfer(std::optional<VLHttpTransfer> transfer, const std::atomic<bool>& cancel);

}  // namespace vela::extension
