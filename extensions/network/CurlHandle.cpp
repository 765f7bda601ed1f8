/*
 * Wraps a libcurl easy handle from set-up to clean-up. The constructor applies the common options,
 * callers add headers, a hook and further options, then perform() runs the transfer, after which
 * the status and error text can be read.
 */
#include "network/CurlHandle.h"

#include <mutex>

namespace vela::extension {

namespace {
// libcurl's global set-up is not safe to race; every handle goes through here.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

CurlHandle::CurlHandle()
{
    initCurlOnce();
    errorBuffer[0] = '\0';
    handle = curl_easy_init();
    if (!handle) {
        return;
    }
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for timeouts, which is unsafe in multi-threaded programs.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
}

CurlHandle::~CurlHandle()
{
    if (handle) {
        curl_easy_cleanup(handle);
    }
    curl_slist_free_all(headers);
}

bool CurlHandle::addHeader(const std::string& line)
{
    // A failed append returns null and leaves the old list intact, so the member is replaced only
    // on success.
    curl_slist* grown = curl_slist_append(headers, line.c_str());
    if (!grown) {
        return false;
    }
    headers = grown;
    return set(CURLOPT_HTTPHEADER, headers);
}

bool CurlHandle::setProgressHook(ProgressHook hook)
{
    progress = std::move(hook);
    // libcurl skips the progress callback unless NOPROGRESS is turned off.
    return set(CURLOPT_XFERINFOFUNCTION, &CurlHandle::onProgress) && set(CURLOPT_XFERINFODATA, this) &&
           set(CURLOPT_NOPROGRESS, 0L);
}

int CurlHandle::onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t)
{
    const ProgressHook& hook = static_cast<CurlHandle*>(self)->progress;
    // A nonzero return makes libcurl abort the transfer.
    return hook(static_cast<double>(downloaded), static_cast<double>(downloadTotal)) ? 0 : 1;
}

CURLcode CurlHandle::perform()
{
    // Clears text left by an earlier transfer, which errorText() would otherwise prefer.
    errorBuffer[0] = '\0';
    return curl_easy_perform(handle);
}

int CurlHandle::responseCode() const
{
    long code = 0;
    // The code stays 0 when no status arrived, for example after a refused connection.
    if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0) {
        return -1;
    }
    return static_cast<int>(code);
}

std::string CurlHandle::errorText(CURLcode code) const
{
    return errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
}

}  // namespace vela::extension
