// No instance of a Singleton left from the case before, and no seam
// installed: each registers itself where it is defined, so nothing here
// lists them.
#include "ProcessReset.h"

#include "seams/InstalledSeam.h"
#include "seams/Singleton.h"

namespace vela::test {
namespace {

const ResetStep singletons{ResetLayer::Singletons, &SingletonRegistry::destroyAll};
const ResetStep seams{ResetLayer::Seams, &SeamRegistry::withdrawAll};

}  // namespace
}  // namespace vela::test
