// What a fresh process of the base layer has: no observers, no pending
// releases, no script engine and no main scheduler but the director's.
#include "ProcessReset.h"

#include "VLScheduler.h"
#include "cocoa/VLAutoreleasePool.h"
#include "script_support/VLScriptSupport.h"
#include "support/VLNotificationCenter.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Base, [] {
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
    VLNotificationCenter::purgeNotificationCenter();
    VLPoolManager::purgePoolManager();
    VLScheduler::setMainScheduler(nullptr);
}};

}  // namespace
}  // namespace vela::test
