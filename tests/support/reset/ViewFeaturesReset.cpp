// The views' own shared state: the tutorial's files read anew by the next
// case, no guide of the first PVP match running, and no find-opponent view
// on screen.
#include "ProcessReset.h"

#include "view/guide/RookieGuide.h"
#include "view/pvp/PVPFindOpponentModeView.h"
#include "view/pvp/PVPFirstGuide.h"

namespace vela::test {
namespace {

void resetViewFeatures()
{
    RookieGuide::destroyInstance();
    CPVPFirstGuide::stop();
    PVPFindOpponentModeView::isAtCurView_ = false;
}

const ResetStep step{ResetLayer::Scenes, resetViewFeatures};

}  // namespace
}  // namespace vela::test
