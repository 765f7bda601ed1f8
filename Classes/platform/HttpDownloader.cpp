/*
 * Sends a GET for one URL and decides on each answer whether to report it or send the same request
 * again. The count drops when an answer arrives, not when a request leaves: with 3 attempts,
 * failures leave 2, 1 and 0, and the third reports false.
 */
#include "platform/HttpDownloader.h"

#include "network/HttpClient.h"
#include "platform/VLCommon.h"

using namespace vela::extension;

HttpDownloader::HttpDownloader(const std::string& address, int attempts, Callback completion)
    : url(address), attemptsLeft(attempts), callback(std::move(completion))
{
    download();
}

void HttpDownloader::download()
{
    VLHttpRequest* request = new VLHttpRequest();
    request->setUrl(url.c_str());
    request->setRequestType(VLHttpRequest::kHttpGet);
    request->setResponseCallback(this, VL_HTTPRESPONSE_SELECTOR(HttpDownloader::onHttpRequestCompleted));
    VLHttpClient::getInstance()->send(request);
    // Gives up only the reference that new created here.
    request->release();
    ++sent;
}

void HttpDownloader::onHttpRequestCompleted(VLHttpClient*, VLHttpResponse* response)
{
    // After cancel() the callback is empty, so a late answer ends here, before it can count or
    // start another attempt.
    if (!callback || !response) {
        return;
    }
    // The guard holds a count of 0 at 0; at -1 the check below would send again.
    if (attemptsLeft > 0) {
        --attemptsLeft;
    }
    if (response->isSucceed()) {
        // A copy: the callback may cancel or release this getter.
        const Callback done = callback;
        done(true, response->getResponseCode(), response->getResponseData());
        return;
    }
    // The query carries the access key: the log stops before it.
    vela::VLLog("HttpDownloader: GET %s failed (%d: %s)%s", url.substr(0, url.find('?')).c_str(),
                response->getResponseCode(), response->getErrorBuffer(), attemptsLeft != 0 ? ", trying again" : "");
    if (attemptsLeft != 0) {
        download();
    } else {
        const Callback done = callback;
        done(false, response->getResponseCode(), response->getResponseData());
    }
}
