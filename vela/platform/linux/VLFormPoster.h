#pragma once

#include "support/VLWorker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace vela {

// Fire-and-forget HTTP form posts on one worker thread.
//
// post() (any thread) queues and returns at once; the transfers run on the
// worker, one after another, and report nothing back. Each gives up after
// the timeout; failures are logged with the URL up to its query, never
// with the body. The destructor abandons queued posts, aborts the one in
// flight and joins the worker, so the process never exits under a running
// transfer.
class VLFormPoster {
public:
    static VLFormPoster* shared();

    explicit VLFormPoster(long timeoutSeconds = 10);

    void post(const std::string& url, const std::string& body);
    // Waits until every post so far has been sent (or has failed), for at
    // most `limit`; false when some are still going. The process's end
    // calls it so that its last report leaves before the worker is dropped.
    bool finishPosts(std::chrono::milliseconds limit);

private:
    void send(const std::string& url, const std::string& body);

    long timeoutSeconds;
    std::mutex pendingMutex;
    std::condition_variable pendingDone;
    int pending = 0;
    VLWorker worker;
};

}  // namespace vela
