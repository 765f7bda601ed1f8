#include "platform/linux/VLFormPoster.h"

#include "platform/VLCommon.h"

#include <curl/curl.h>

namespace vela {

namespace {

size_t discardBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Non-zero aborts the transfer: the poster is shutting down.
int abortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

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
    // Not thread-safe in libcurl: done here, on the caller's thread, before
    // the worker exists.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
    worker = std::thread(&VLFormPoster::work, this);
}

VLFormPoster::~VLFormPoster()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    worker.join();
}

void VLFormPoster::post(const std::string& url, const std::string& body)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back({url, body});
    }
    wake.notify_one();
}

void VLFormPoster::work()
{
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) {
                return;
            }
            request = std::move(queue.front());
            queue.pop_front();
        }
        send(request);
    }
}

void VLFormPoster::send(const Request& request)
{
    CURL* curl = curl_easy_init();
    if (!curl) {
        VLLog("form post to %s: no transfer handle", withoutQuery(request.url).c_str());
        return;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);

    CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK && !stopping) {
        VLLog("form post to %s failed: %s", withoutQuery(request.url).c_str(), curl_easy_strerror(result));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
}

}  // namespace vela
