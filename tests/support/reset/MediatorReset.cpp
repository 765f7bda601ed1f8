// No mediator running.
#include "ProcessReset.h"

#include "mediator/ApplicationMediator.h"

namespace vela::test {
namespace {

void resetMediator()
{
    ApplicationMediator::stop();
}

const ResetStep step{ResetLayer::Mediator, resetMediator};

}  // namespace
}  // namespace vela::test
