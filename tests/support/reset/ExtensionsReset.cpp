// No HTTP client (its worker and queued requests) left for the next case.
#include "ProcessReset.h"

#include "network/HttpClient.h"

namespace vela::test {
namespace {

void resetExtensions()
{
    extension::VLHttpClient::destroyInstance();
}

const ResetStep step{ResetLayer::Extensions, resetExtensions};

}  // namespace
}  // namespace vela::test
