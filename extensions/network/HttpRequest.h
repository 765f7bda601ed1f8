#pragma once

#include "cocoa/VLObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vela::extension {

class VLHttpClient;
class VLHttpResponse;

// Called on the main thread with the client and the finished response.
typedef void (VLObject::*SEL_HttpResponse)(VLHttpClient* client, VLHttpResponse* response);

}  // namespace vela::extension

#define VL_HTTPRESPONSE_SELECTOR(member) static_cast<::vela::extension::SEL_HttpResponse>(&member)

namespace vela::extension {

// One HTTP request as a requester fills it: method, URL with query, body,
// extra header lines and the (target, selector) that receives the answer.
//
// The client copies what it sends when the request is handed to send(), so
// changing a request afterwards does not change the transfer. The callback
// target is retained until the request dies, which is after its response
// has been delivered.
//
//     VLHttpRequest* request = new VLHttpRequest();
//     request->setRequestType(VLHttpRequest::kHttpGet);
//     request->setUrl("http://127.0.0.1:8000/zones?channel=1");
//     request->setResponseCallback(this, VL_HTTPRESPONSE_SELECTOR(ZoneList::onZones));
//     VLHttpClient::getInstance()->send(request);
//     request->release();
class VLHttpRequest : public VLObject {
public:
    enum HttpRequestType {
        kHttpGet = 0,
        kHttpPost = 1,
        kHttpPut = 2,
        kHttpDelete = 3,
        kHttpUnknown = 4,
    };

    VLHttpRequest() = default;
    ~VLHttpRequest() override;

    void setRequestType(HttpRequestType type) { requestType = type; }
    HttpRequestType getRequestType() const { return requestType; }

    void setUrl(const char* url) { this->url = url ? url : ""; }
    const char* getUrl() const { return url.c_str(); }

    // Copies `size` bytes (any values, NUL included); the body of POST and PUT.
    void setRequestData(const char* data, unsigned int size);
    const char* getRequestData() const { return requestData.data(); }
    unsigned int getRequestDataSize() const { return static_cast<unsigned int>(requestData.size()); }

    void setTag(const char* tag) { this->tag = tag ? tag : ""; }
    const char* getTag() const { return tag.c_str(); }

    // Retains `target` (and releases the one set before).
    void setResponseCallback(VLObject* target, SEL_HttpResponse selector);
    // The function form: retains the owner, the object the function runs
    // for, as the target; replaces the target and selector, as they replace it.
    using ResponseListener = std::function<void(VLHttpClient* client, VLHttpResponse* response)>;
    void setResponseCallback(VLObject* owner, ResponseListener listener);
    VLObject* getTarget() const { return target; }
    const ResponseListener& getListener() const { return listener; }

    // A cap on this response's body below the client's own; 0 keeps the client's.
    void setMaxResponseBytes(uint64_t bytes) { maxResponseBytes = bytes; }
    uint64_t getMaxResponseBytes() const { return maxResponseBytes; }

    void setUserData(void* data) { userData = data; }
    void* getUserData() const { return userData; }

    // Complete header lines such as "Accept: application/json".
    void setHeaders(std::vector<std::string> lines) { headers = std::move(lines); }
    std::vector<std::string> getHeaders() const { return headers; }

private:
    HttpRequestType requestType = kHttpUnknown;
    std::string url;
    std::vector<char> requestData;
    std::string tag;
    VLObject* target = nullptr;
    ResponseListener listener;
    void* userData = nullptr;
    uint64_t maxResponseBytes = 0;
    std::vector<std::string> headers;
};

}  // namespace vela::extension
