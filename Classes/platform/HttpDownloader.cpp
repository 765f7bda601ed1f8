#include "platform/HttpDownloader.h"

#include "network/HttpClient.h"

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
    request->release();
    ++sent;
}

void HttpDownloader::onHttpRequestCompleted(VLHttpClient*, VLHttpResponse* response)
{
    if (!callback || !response) {
        return;
    }
    if (attemptsLeft > 0) {
        --attemptsLeft;
    }
    if (response->isSucceed()) {
        // A copy: the callback may cancel or release this getter.
        const Callback done = callback;
        done(true, response->getResponseCode(), response->getResponseData());
    } else if (attemptsLeft != 0) {
        download();
    } else {
        const Callback done = callback;
        done(false, response->getResponseCode(), response->getResponseData());
    }
}
