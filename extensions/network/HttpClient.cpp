#include "network/HttpClient.h"

#include "VLScheduler.h"
#include "cocoa/VLKeepAlive.h"
#include "network/NetActivity.h"
#include "platform/VLHttpTransfer.h"

#include <cstdlib>

namespace vela::extension {

namespace {
VLHttpClient* s_client = nullptr;
}  // namespace

VLHttpClient* VLHttpClient::getInstance()
{
    if (!s_client) {
        s_client = new VLHttpClient();
        // Before the exit handler is registered, so that it joins the worker
        // ahead of the TLS clean-up the transport registers.
        VLHttpTransfer::setUp();
        static const bool registered = std::atexit(&VLHttpClient::stopWorkerAtExit) == 0;
        (void)registered;
    }
    return s_client;
}

void VLHttpClient::destroyInstance()
{
    if (!s_client) {
        return;
    }
    // Someone else may still hold the client: the worker stops here all the same.
    s_client->worker.stop();
    vlReleaseNull(s_client);
    VLNetActivity::requestsDropped();
}

// The queued requests and their targets stay as they are: at exit the
// engine objects they refer to may be torn down already.
void VLHttpClient::stopWorkerAtExit()
{
    if (s_client) {
        s_client->worker.stopAtExit();
    }
}

VLHttpClient::VLHttpClient() : responses(VLScheduler::getMainScheduler(), VLInbox::kWhileExpected) {}

// The worker first: a response it posts meanwhile is dropped with the inbox.
VLHttpClient::~VLHttpClient()
{
    worker.stop();
}

void VLHttpClient::send(VLHttpRequest* request)
{
    if (!request) {
        return;
    }
    auto transfer = transferForRequest(*request, timeoutForConnect, timeoutForRead, maxResponseBytes);
    const bool queued = worker.post([this, transfer = std::move(transfer), owned = vlRetained(request)]() mutable {
        HttpTransferResult result = performHttpTransfer(std::move(transfer), worker.stopping());
        responses.post([this, result = std::move(result), owned = std::move(owned)]() mutable {
            deliver(owned.get(), std::move(result));
        });
    });
    if (queued) {
        responses.expect();
        VLNetActivity::requestStarted();
    }
}

void VLHttpClient::deliver(VLHttpRequest* request, HttpTransferResult result)
{
    VLNetActivity::requestEnded();
    VLHttpResponse* response = new VLHttpResponse(request);
    response->setSucceed(result.succeed);
    response->setResponseCode(result.responseCode);
    response->setResponseData(std::move(result.data));
    response->setResponseHeader(std::move(result.header));
    response->setErrorBuffer(result.error.c_str());
    // The callback may set another one, which lets go of the running target.
    if (request->getListener()) {
        VLKeepAlive alive(this, request->getTarget());
        const VLHttpRequest::ResponseListener call = request->getListener();
        call(this, response);
    }
    response->release();
}

}  // namespace vela::extension
