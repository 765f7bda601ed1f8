// The game's connection closed and its counts forgotten.
#include "ProcessReset.h"

#include "service/net/NetConnection.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Net, [] { NetConnection::getInstance()->reset(); }};

}  // namespace
}  // namespace vela::test
