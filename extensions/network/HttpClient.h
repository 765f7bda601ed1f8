#pragma once

#include "cocoa/VLObject.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/HttpTransfer.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vela {
class VLScheduler;
}

namespace vela::extension {

// Performs HTTP requests one after another on a worker thread and hands
// each response to its requester on the main thread, in the order sent and
// at most one per frame.
//
// The worker never touches an engine object: send() copies what the
// transfer needs into a plain job and keeps the request's reference on the
// main thread; the delivery builds the VLHttpResponse there. So reference
// counts stay main-thread only. The delivery is a per-frame call on the
// director's scheduler that runs only while requests are outstanding.
//
// The worker starts with the first send() and runs until destroyInstance()
// or the end of the process; both stop it, aborting a transfer under way,
// and wait for it.
class VLHttpClient : public VLObject {
public:
    static VLHttpClient* getInstance();
    // Stops and joins the worker, drops every queued request and
    // undelivered response without calling back, and forgets the client.
    static void destroyInstance();

    // Retains and queues the request; a null request is ignored.
    void send(VLHttpRequest* request);

    int getTimeoutForConnect() const { return timeoutForConnect; }
    int getTimeoutForRead() const { return timeoutForRead; }

    // Delivers the oldest finished response, if any; pauses itself when
    // nothing is outstanding.
    void dispatchResponseCallbacks(float dt);

private:
    struct Pending {
        VLHttpRequest* request = nullptr;  // the queue's reference; never touched off the main thread
        HttpTransferJob job;
    };
    struct Finished {
        VLHttpRequest* request = nullptr;
        HttpTransferResult result;
    };

    VLHttpClient();
    ~VLHttpClient() override;

    void workerLoop();
    // Sets the quit flag, wakes the worker and waits for it to end.
    void stopWorker();
    static void stopWorkerAtExit();

    const int timeoutForConnect = 30;
    const int timeoutForRead = 60;
    VLScheduler* scheduler;  // retained: where the delivery is scheduled

    std::mutex requestMutex;  // guards `requests`; `wakeUp` waits on it
    std::condition_variable wakeUp;
    std::deque<Pending> requests;
    std::mutex responseMutex;  // guards `responses`
    std::deque<Finished> responses;
    std::atomic<bool> quit{false};
    std::thread worker;

    unsigned long outstanding = 0;  // main thread only
};

}  // namespace vela::extension
