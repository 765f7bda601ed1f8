/*
 * Splits an HTTP request into two steps joined by an optional transfer. The first step copies the
 * request's settings into it, or leaves it empty for an unset type. The second turns an empty one
 * into an error result, and otherwise runs it and grades the status.
 */
#include "network/HttpTransfer.h"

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

std::optional<VLHttpTransfer> transferForRequest(const VLHttpRequest& request, long connectTimeout, long readTimeout,
                                                 uint64_t maxBodyBytes)
{
    const VLHttpRequest::HttpRequestType type = request.getRequestType();
    // Rejected here because methodOf's default would turn an unset type into a GET.
    if (type < VLHttpRequest::kHttpGet || type >= VLHttpRequest::kHttpUnknown) {
        return std::nullopt;
    }
    VLHttpTransfer transfer;
    transfer.url = request.getUrl();
    transfer.method = methodOf(type);
    transfer.followRedirects = type == VLHttpRequest::kHttpGet || type == VLHttpRequest::kHttpDelete;
    transfer.body.assign(request.getRequestData(), request.getRequestData() + request.getRequestDataSize());
    transfer.headers = request.getHeaders();
    transfer.connectTimeout = connectTimeout;
    transfer.timeout = readTimeout;
    const uint64_t ownCap = request.getMaxResponseBytes();
    // Zero means no cap of its own, so the smaller nonzero cap wins: own 500 with 0 gives 500, own
    // 2000 with 1000 gives 1000.
    transfer.maxBodyBytes = ownCap != 0 && (maxBodyBytes == 0 || ownCap < maxBodyBytes) ? ownCap : maxBodyBytes;
    return transfer;
}

HttpTransferResult performHttpTransfer(std::optional<VLHttpTransfer> transfer, const std::atomic<bool>& cancel)
{
    HttpTransferResult result;
    if (!transfer) {
        result.error = "request type not set";
        return result;
    }
    // The transfer keeps pointers to the caller's flag and this local result, so both must outlive
    // perform().
    transfer->abort = &cancel;
    transfer->bodySink = &result.data;
    transfer->headerSink = &result.header;

    VLHttpTransfer::Outcome outcome = transfer->perform();
    if (!outcome.completed) {
        // responseCode stays -1 here, though the sinks may already hold part of a response.
        result.error = std::move(outcome.error);
        return result;
    }
    result.responseCode = outcome.status;
    // Even 201 or 204 counts as failure, but data and header stay filled.
    result.succeed = result.responseCode == 200;
    if (!result.succeed) {
        result.error = "HTTP status " + std::to_string(result.responseCode);
    }
    return result;
}

}  // namespace vela::extension
