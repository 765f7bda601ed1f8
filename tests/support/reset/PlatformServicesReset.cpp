// The platform services' singletons gone, the store's operations and the URL opener withdrawn.
#include "ProcessReset.h"

#include "platform/PlatformManager.h"
#include "platform/PostLogManager.h"
#include "platform/SdkWrapper.h"
#include "platform/SystemHelper.h"

namespace vela::test {
namespace {

void resetPlatformServices()
{
    PlatformManager::destroyInstance();
    PostLogManager::destroyInstance();
    SdkWrapper::getInstance()->reset();
    SystemHelper::setUrlOpener(nullptr);
}

const ResetStep step{ResetLayer::Scenes, resetPlatformServices};

}  // namespace
}  // namespace vela::test
