// What a fresh process of the base layer has: no observers, no pending
// releases, no script engine and no main scheduler but the director's.
#include "ProcessReset.h"

#include "VLScheduler.h"
#include "cocoa/VLAutoreleasePool.h"
#include "script_support/VLScriptSupport.h"
#include "support/VLNotificationCenter.h"

namespace vela::test {
namespace {

void resetBase()
{
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    VLNotificationCenter::purgeNotificationCenter();
    VLPoolManager::purgePoolManager();
    VLScheduler::setMainScheduler(nullptr);
}

const ResetStep step{ResetLayer::Base, resetBase};

}  // namespace
}  // namespace vela::test
