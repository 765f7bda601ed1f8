#include "network/HttpResponse.h"

#include "network/HttpRequest.h"

namespace vela::extension {

VLHttpResponse::VLHttpResponse(VLHttpRequest* request) : request(request)
{
    if (request) {
        request->retain();
    }
}

VLHttpResponse::~VLHttpResponse()
{
    if (request) {
        request->release();
    }
}

}  // namespace vela::extension
