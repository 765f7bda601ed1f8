#include "network/HttpClient.h"

#include "VLDirector.h"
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
        // A worker still running when static objects are torn down could
        // use them; stop it first, ahead of the transport's own clean-up.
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
    vlReleaseNull(s_client);
}

void VLHttpClient::stopWorkerAtExit()
{
    if (s_client) {
        s_client->worker.stop();
    }
}

VLHttpClient::VLHttpClient() : responses(VLDirector::sharedDirector()->getScheduler(), VLInbox::kWhileExpected) {}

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
    HttpTransferJob job;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    job.body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    job.headers = request->getHeaders();
    job.connectTimeout = timeoutForConnect;
    job.readTimeout = timeoutForRead;
    responses.expect();
    worker.post([this, job = std::move(job), owned = vlRetained(request)]() mutable {
        HttpTransferResult result = performHttpTransfer(std::move(job), worker.stopping());
        responses.post([this, result = std::move(result), owned = std::move(owned)]() mutable {
            deliver(owned.get(), std::move(result));
        });
    });
}

void VLHttpClient::deliver(VLHttpRequest* request, HttpTransferResult result)
{
    VLHttpResponse* response = new VLHttpResponse(request);
    response->setSucceed(result.succeed);
    response->setResponseCode(result.responseCode);
    response->setResponseData(std::move(result.data));
    response->setResponseHeader(std::move(result.header));
    response->setErrorBuffer(result.error.c_str());
    if (request->getTarget() && request->getSelector()) {
        (request->getTarget()->*request->getSelector())(this, response);
    }
    response->release();
}

}  // namespace vela::extension
