/*
 * Holds a reference to the answered request from construction to destruction; a null request is
 * accepted.
 */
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
    vlReleaseNull(request);
}

}  // namespace vela::extension
