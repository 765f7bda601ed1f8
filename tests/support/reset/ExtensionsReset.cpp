// No HTTP client (its worker and queued requests) left for the next case.
#include "ProcessReset.h"

#include "network/HttpClient.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Extensions, [] { extension::VLHttpClient::destroyInstance(); }};

}  // namespace
}  // namespace vela::test
