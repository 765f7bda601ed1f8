#pragma once

#include "network/HttpRequest.h"

#include <atomic>
#include <string>
#include <vector>

namespace vela::extension {

// What the worker needs of a request, copied on the main thread by send()
// so the worker never reads (or reference-counts) the request object.
struct HttpTransferJob {
    VLHttpRequest::HttpRequestType type = VLHttpRequest::kHttpUnknown;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    int connectTimeout = 30;
    int readTimeout = 60;
};

// The outcome of one transfer, turned into a VLHttpResponse on the main
// thread.
struct HttpTransferResult {
    bool succeed = false;
    int responseCode = -1;
    std::vector<char> data;
    std::vector<char> header;
    std::string error;
};

// Performs one request: GET and DELETE follow redirects, POST and PUT send
// the body with its exact size and do not. Success is a completed transfer
// answered with status 200; a request without a known type performs
// nothing and fails. Setting `cancel` aborts a transfer under way.
HttpTransferResult performHttpTransfer(HttpTransferJob job, const std::atomic<bool>& cancel);

}  // namespace vela::extension
