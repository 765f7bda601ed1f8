/*
 * Copies the request body and manages the callback's target; both callback forms end in the same
 * listener.
 */
#include "network/HttpRequest.h"

namespace vela::extension {

VLHttpRequest::~VLHttpRequest()
{
    vlReleaseNull(target);
}

void VLHttpRequest::setRequestData(const char* data, unsigned int size)
{
    // Null data with size 5 becomes an empty body.
    if (!data) {
        size = 0;
    }
    requestData.assign(data, data + size);
}

void VLHttpRequest::setResponseCallback(VLObject* newTarget, SEL_HttpResponse newSelector)
{
    if (!newTarget || !newSelector) {
        setResponseCallback(newTarget, ResponseListener());
        return;
    }
    // The raw pointer captured here stays valid because the call also retains the target.
    setResponseCallback(newTarget, [newTarget, newSelector](VLHttpClient* client, VLHttpResponse* response) {
        (newTarget->*newSelector)(client, response);
    });
}

void VLHttpRequest::setResponseCallback(VLObject* owner, ResponseListener newListener)
{
    vlSetRetained(target, owner);
    listener = std::move(newListener);
}

}  // namespace vela::extension
