#include "network/HttpRequest.h"

namespace vela::extension {

VLHttpRequest::~VLHttpRequest()
{
    if (target) {
        target->release();
    }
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
    if (newTarget) {
        newTarget->retain();
    }
    if (target) {
        target->release();
    }
    target = newTarget;
    selector = newSelector;
}

}  // namespace vela::extension
