// No information tips or pop-up menu shown, and no touch mask kept.
#include "ProcessReset.h"

#include "tips/PopupMenuManager.h"
#include "tips/TipsManager.h"

namespace vela::test {
namespace {

void resetTips()
{
    TipsManager::purgeTips();
    PopupMenuManager::purgeSharedPopupMenuManager();
}

const ResetStep step{ResetLayer::Scenes, resetTips};

}  // namespace
}  // namespace vela::test
