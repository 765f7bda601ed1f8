#pragma once

#include "cocoa/VLObject.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/HttpTransfer.h"
#include "support/VLInbox.h"
#include "support/VLWorker.h"

namespace vela::extension {

// Performs HTTP requests one after another on a worker thread and hands
// each response to its requester on the main thread, in the order sent and
// at most one per frame.
//
// The worker never touches an engine object: send() copies what the
// transfer needs into a plain job, and the request's reference travels with
// the job to the delivery untouched; the delivery builds the VLHttpResponse
// on the main thread. So reference counts stay main-thread only. The
// delivery is a per-frame update on the main scheduler (VLInbox) that runs
// only while requests are outstanding.
//
// The worker starts with the first send() and runs until destroyInstance()
// or the end of the process; both stop it, aborting a transfer under way,
// and wait for it. At exit the queued requests are left undestroyed. A
// callback may call destroyInstance().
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
    // A response whose body is over this many bytes fails with an error
    // that says so; for requests sent from now on.
    void setMaxResponseBytes(uint64_t bytes) { maxResponseBytes = bytes; }
    uint64_t getMaxResponseBytes() const { return maxResponseBytes; }

private:
    VLHttpClient();
    ~VLHttpClient() override;

    // Main thread: hands one response to the request's target.
    void deliver(VLHttpRequest* request, HttpTransferResult result);
    static void stopWorkerAtExit();

    const int timeoutForConnect = 30;
    const int timeoutForRead = 60;
    uint64_t maxResponseBytes = 64u << 20;
    VLInbox responses;
    VLWorker worker;
};

}  // namespace vela::extension
