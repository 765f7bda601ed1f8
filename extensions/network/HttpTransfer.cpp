#include "network/HttpTransfer.h"

#include "platform/VLHttpTransfer.h"

namespace vela::extension {

namespace {

VLHttpTransfer::Method methodOf(VLHttpRequest::HttpRequestType type)
{
    switch (type) {
    case VLHttpRequest::kHttpPost:
        return VLHttpTransfer::Method::kPost;
    case VLHttpRequest::kHttpPut:
        return VLHttpTransfer::Method::kPut;
    case VLHttpRequest::kHttpDelete:
        return VLHttpTransfer::Method::kDelete;
    default:
        return VLHttpTransfer::Method::kGet;
    }
}

}  // namespace

HttpTransferResult performHttpTransfer(HttpTransferJob job, const std::atomic<bool>& cancel)
{
    HttpTransferResult result;
    if (job.type < VLHttpRequest::kHttpGet || job.type >= VLHttpRequest::kHttpUnknown) {
        result.error = "request type not set";
        return result;
    }
    VLHttpTransfer transfer;
    transfer.url = std::move(job.url);
    transfer.method = methodOf(job.type);
    transfer.followRedirects = job.type == VLHttpRequest::kHttpGet || job.type == VLHttpRequest::kHttpDelete;
    transfer.body = std::move(job.body);
    transfer.headers = std::move(job.headers);
    transfer.connectTimeout = job.connectTimeout;
    transfer.timeout = job.readTimeout;
    transfer.abort = &cancel;
    transfer.bodySink = &result.data;
    transfer.headerSink = &result.header;

    VLHttpTransfer::Outcome outcome = transfer.perform();
    if (!outcome.completed) {
        result.error = std::move(outcome.error);
        return result;
    }
    result.responseCode = outcome.status;
    result.succeed = result.responseCode == 200;
    if (!result.succeed) {
        result.error = "HTTP status " + std::to_string(result.responseCode);
    }
    return result;
}

}  // namespace vela::extension
