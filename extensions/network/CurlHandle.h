#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>

namespace vela::extension {

// One libcurl easy handle with its header list and error text, freed
// together when the guard goes out of scope. Every transfer of the
// extensions makes a fresh one on the thread that performs it.
//
// The handle never uses signals, verifies the peer's certificate and host
// name, and calls the progress hook (when set) during the transfer; the
// hook returns false to abort, which is how a quitting owner stops a
// transfer that is under way.
class CurlHandle {
public:
    // (bytes received, bytes expected or 0 when unknown); false aborts.
    using ProgressHook = std::function<bool(double received, double expected)>;

    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    // False when libcurl could not make a handle.
    bool valid() const { return handle != nullptr; }

    template <typename T>
    bool set(CURLoption option, T value)
    {
        return curl_easy_setopt(handle, option, value) == CURLE_OK;
    }

    // Adds one complete header line to the request's headers.
    bool addHeader(const std::string& line);
    bool setProgressHook(ProgressHook hook);

    // Runs the transfer; the library's error text is in errorText() after.
    CURLcode perform();
    // The last HTTP status, or -1 when none was received.
    int responseCode() const;
    // The library's text for the last failure (its own words when it gave
    // none).
    std::string errorText(CURLcode code) const;

private:
    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t);

    CURL* handle;
    curl_slist* headers = nullptr;
    ProgressHook progress;
    char errorBuffer[CURL_ERROR_SIZE];
};

}  // namespace vela::extension
