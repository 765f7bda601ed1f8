#include "network/HttpRequest.h"

namespace vela::extension {

VLHttpRequest::~VLHttpRequest()
{
    vlReleaseNull(target);
}

void VLHttpRequest::setRequestData(const char* data, unsigned int size)
{
    if (!data) {
        size = 0;
    }
    requestData.assign(data, data + size);
}

void VLHttpRequest::setResponseCallback(VLObject* newTarget, SEL_HttpResponse newSelector)
{
    vlSetRetained(target, newTarget);
    selector = newSelector;
}

}  // namespace vela::extension
