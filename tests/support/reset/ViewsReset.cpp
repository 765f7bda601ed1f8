// The back key answering again, and no layout lookups left from the case before.
#include "ProcessReset.h"

#include "base/ExitGameKeypadDelegate.h"
#include "base/ViewLayout.h"

namespace vela::test {
namespace {

void resetViews()
{
    ExitGameKeypadDelegate::isEnableKeyBack = true;
    ViewLayout::clearLookups();
}

const ResetStep step{ResetLayer::Scenes, resetViews};

}  // namespace
}  // namespace vela::test
