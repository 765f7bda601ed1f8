#pragma once

#include "cocoa/VLObject.h"

#include <string>
#include <vector>

namespace vela::extension {

class VLHttpRequest;

// The answer to one VLHttpRequest, handed to the request's callback on the
// main thread.
//
// isSucceed() is true only for a completed transfer with status 200. On
// failure the code is the HTTP status that arrived (204, 302, 404, ...) or
// -1 when no status was obtained, and getErrorBuffer() says why. The body
// and the raw header bytes are kept in arrival order either way.
class VLHttpResponse : public VLObject {
public:
    // Retains `request` for the response's life.
    explicit VLHttpResponse(VLHttpRequest* request);
    ~VLHttpResponse() override;

    VLHttpRequest* getHttpRequest() const { return request; }

    bool isSucceed() const { return succeed; }
    void setSucceed(bool value) { succeed = value; }

    std::vector<char>* getResponseData() { return &responseData; }
    void setResponseData(std::vector<char> data) { responseData = std::move(data); }
    // Status line and header lines with their line ends.
    std::vector<char>* getResponseHeader() { return &responseHeader; }
    void setResponseHeader(std::vector<char> header) { responseHeader = std::move(header); }

    int getResponseCode() const { return responseCode; }
    void setResponseCode(int code) { responseCode = code; }

    const char* getErrorBuffer() const { return errorBuffer.c_str(); }
    void setErrorBuffer(const char* text) { errorBuffer = text ? text : ""; }

private:
    VLHttpRequest* request;
    bool succeed = false;
    std::vector<char> responseData;
    std::vector<char> responseHeader;
    int responseCode = -1;
    std::string errorBuffer;
};

}  // namespace vela::extension
