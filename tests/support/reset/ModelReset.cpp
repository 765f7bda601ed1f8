// The model as before the start-up: no proxy, no data, no seam installed
// (the proxies and data are Singletons, SeamsReset.cpp).
#include "ProcessReset.h"

#include "model/data/LogManager.h"
#include "model/data/TimeData.h"
#include "model/login/LoginManager.h"
#include "model/login/ReconnectServerHelper.h"

namespace vela::test {
namespace {

void resetModel()
{
    // The instances whose end does more than release them.
    LogManager::destroyInstance();
    LoginManager::destroyInstance();
    ReconnectServerHelper::destroyInstance();
    TimeData::setClock(nullptr);
}

const ResetStep step{ResetLayer::Model, resetModel};

}  // namespace
}  // namespace vela::test
