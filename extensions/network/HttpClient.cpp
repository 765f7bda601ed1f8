#include "network/HttpClient.h"

#include "VLDirector.h"
#include "VLScheduler.h"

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
        // use them; stop it first.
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
    s_client->stopWorker();
    s_client->scheduler->unscheduleAllForTarget(s_client);
    vlReleaseNull(s_client);
}

void VLHttpClient::stopWorkerAtExit()
{
    if (s_client) {
        s_client->stopWorker();
    }
}

VLHttpClient::VLHttpClient() : scheduler(VLDirector::sharedDirector()->getScheduler())
{
    scheduler->retain();
    scheduler->scheduleSelector(VL_SCHEDULE_SELECTOR(VLHttpClient::dispatchResponseCallbacks), this, 0.0f, true);
}

VLHttpClient::~VLHttpClient()
{
    stopWorker();
    for (Pending& pending : requests) {
        pending.request->release();
    }
    for (Finished& finished : responses) {
        finished.request->release();
    }
    scheduler->release();
}

void VLHttpClient::send(VLHttpRequest* request)
{
    if (!request) {
        return;
    }
    if (!worker.joinable() && !quit) {
        worker = std::thread(&VLHttpClient::workerLoop, this);
    }
    ++outstanding;
    request->retain();
    Pending pending{request, HttpTransferJob()};
    pending.job.type = request->getRequestType();
    pending.job.url = request->getUrl();
    pending.job.body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    pending.job.headers = request->getHeaders();
    pending.job.connectTimeout = timeoutForConnect;
    pending.job.readTimeout = timeoutForRead;
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        requests.push_back(std::move(pending));
    }
    scheduler->resumeTarget(this);
    wakeUp.notify_one();
}

void VLHttpClient::workerLoop()
{
    for (;;) {
        Pending pending;
        {
            std::unique_lock<std::mutex> lock(requestMutex);
            wakeUp.wait(lock, [this] { return quit || !requests.empty(); });
            if (quit) {
                return;
            }
            pending = std::move(requests.front());
            requests.pop_front();
        }
        Finished finished{pending.request, performHttpTransfer(pending.job, quit)};
        std::lock_guard<std::mutex> lock(responseMutex);
        responses.push_back(std::move(finished));
    }
}

void VLHttpClient::stopWorker()
{
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        quit = true;
    }
    wakeUp.notify_one();
    if (worker.joinable()) {
        worker.join();
    }
}

void VLHttpClient::dispatchResponseCallbacks(float)
{
    Finished finished{nullptr, HttpTransferResult()};
    {
        std::lock_guard<std::mutex> lock(responseMutex);
        if (!responses.empty()) {
            finished = std::move(responses.front());
            responses.pop_front();
        }
    }
    if (finished.request) {
        --outstanding;
        VLHttpResponse* response = new VLHttpResponse(finished.request);
        finished.request->release();  // the queue's reference; the response holds its own
        response->setSucceed(finished.result.succeed);
        response->setResponseCode(finished.result.responseCode);
        response->setResponseData(std::move(finished.result.data));
        response->setResponseHeader(std::move(finished.result.header));
        response->setErrorBuffer(finished.result.error.c_str());

        VLHttpRequest* request = response->getHttpRequest();
        if (request->getTarget() && request->getSelector()) {
            (request->getTarget()->*request->getSelector())(this, response);
        }
        response->release();
    }
    if (outstanding == 0) {
        scheduler->pauseTarget(this);
    }
}

}  // namespace vela::extension
