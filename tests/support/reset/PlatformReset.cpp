// The platform layer as a fresh process has it: the default file look-up
// and settings store, the steady frame clock, no content key.
#include "ProcessReset.h"

#include "platform/VLFileUtils.h"
#include "platform/VLTime.h"
#include "support/user_default/VLUserDefault.h"
#include "support/zip_support/ZipUtils.h"

namespace vela::test {
namespace {

void resetPlatform()
{
    VLUserDefault::purgeSharedUserDefault();
    VLFileUtils::sharedFileUtils()->setPopupNotify(true);
    VLFileUtils::purgeFileUtils();
    VLFrameClock::setShared(nullptr);
    ZipUtils::vlSetPvrEncryptionKey(0, 0, 0, 0);
}

const ResetStep step{ResetLayer::Platform, resetPlatform};

}  // namespace
}  // namespace vela::test
