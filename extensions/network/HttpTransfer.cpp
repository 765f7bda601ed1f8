#include "network/HttpTransfer.h"

#include "network/CurlHandle.h"

namespace vela::extension {

namespace {

size_t appendBytes(char* data, size_t size, size_t count, void* target)
{
    auto* bytes = static_cast<std::vector<char>*>(target);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

bool setBody(CurlHandle& curl, const HttpTransferJob& job)
{
    // A null body would make libcurl read the body from standard input.
    static const char kEmpty[] = "";
    return curl.set(CURLOPT_POSTFIELDS, job.body.empty() ? kEmpty : job.body.data()) &&
           curl.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
}

bool setMethod(CurlHandle& curl, const HttpTransferJob& job)
{
    switch (job.type) {
    case VLHttpRequest::kHttpGet:
        return curl.set(CURLOPT_FOLLOWLOCATION, 1L);
    case VLHttpRequest::kHttpPost:
        return curl.set(CURLOPT_POST, 1L) && setBody(curl, job);
    case VLHttpRequest::kHttpPut:
        return curl.set(CURLOPT_CUSTOMREQUEST, "PUT") && setBody(curl, job);
    case VLHttpRequest::kHttpDelete:
        return curl.set(CURLOPT_CUSTOMREQUEST, "DELETE") && curl.set(CURLOPT_FOLLOWLOCATION, 1L);
    default:
        return false;
    }
}

bool setOptions(CurlHandle& curl, const HttpTransferJob& job, HttpTransferResult& result,
                const std::atomic<bool>& cancel)
{
    bool ok = curl.set(CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout)) &&
              curl.set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout)) &&
              curl.set(CURLOPT_URL, job.url.c_str()) &&
              curl.set(CURLOPT_WRITEFUNCTION, &appendBytes) && curl.set(CURLOPT_WRITEDATA, &result.data) &&
              curl.set(CURLOPT_HEADERFUNCTION, &appendBytes) && curl.set(CURLOPT_HEADERDATA, &result.header) &&
              curl.setProgressHook([&cancel](double, double) { return !cancel.load(); });
    for (const std::string& line : job.headers) {
        ok = ok && curl.addHeader(line);
    }
    return ok && setMethod(curl, job);
}

}  // namespace

HttpTransferResult performHttpTransfer(const HttpTransferJob& job, const std::atomic<bool>& cancel)
{
    HttpTransferResult result;
    if (job.type < VLHttpRequest::kHttpGet || job.type >= VLHttpRequest::kHttpUnknown) {
        result.error = "request type not set";
        return result;
    }
    CurlHandle curl;
    if (!curl.valid()) {
        result.error = "cannot create a transfer handle";
        return result;
    }
    if (!setOptions(curl, job, result, cancel)) {
        result.error = "cannot set the transfer options";
        return result;
    }
    CURLcode code = curl.perform();
    if (code != CURLE_OK) {
        result.error = curl.errorText(code);
        return result;
    }
    result.responseCode = curl.responseCode();
    result.succeed = result.responseCode == 200;
    if (!result.succeed) {
        result.error = "HTTP status " + std::to_string(result.responseCode);
    }
    return result;
}

}  // namespace vela::extension
