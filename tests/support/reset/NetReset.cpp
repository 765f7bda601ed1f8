// The game's connection closed and its counts forgotten.
#include "ProcessReset.h"

#include "service/net/NetConnection.h"

namespace vela::test {
namespace {

void resetNet()
{
    NetConnection::getInstance()->reset();
}

const ResetStep step{ResetLayer::Net, resetNet};

}  // namespace
}  // namespace vela::test
