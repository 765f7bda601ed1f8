// No battle armatures kept for reuse left over.
#include "ProcessReset.h"

#include "battle/view/BattleCache.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Battle, [] { BattleCache::getInstance()->clear(); }};

}  // namespace
}  // namespace vela::test
