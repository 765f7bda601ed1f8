#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace vela {

// Fire-and-forget HTTP form posts on one worker thread (libcurl).
//
// post() queues and returns at once. Each transfer gives up after the
// timeout; failures are logged with the URL up to its query, never with
// the body. The
// destructor abandons queued posts, aborts the one in flight and joins the
// worker, so the process never exits under a running transfer.
class VLFormPoster {
public:
    static VLFormPoster* shared();

    explicit VLFormPoster(long timeoutSeconds = 10);
    ~VLFormPoster();
    VLFormPoster(const VLFormPoster&) = delete;
    VLFormPoster& operator=(const VLFormPoster&) = delete;

    void post(const std::string& url, const std::string& body);

private:
    struct Request {
        std::string url;
        std::string body;
    };

    void work();
    void send(const Request& request);

    long timeoutSeconds;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Request> queue;
    std::atomic<bool> stopping {false};
    std::thread worker;
};

}  // namespace vela
