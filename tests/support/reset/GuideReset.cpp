// The tutorial's files read anew by the next case.
#include "ProcessReset.h"

#include "view/guide/RookieGuide.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Scenes, RookieGuide::destroyInstance};

}  // namespace
}  // namespace vela::test
