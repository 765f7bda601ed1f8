// No battle configuration left over.
#include "ProcessReset.h"

#include "battle/config/BattleConfig.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Battle, [] { CBattleConfig::purgeSharedBattleConfigManager(); }};

}  // namespace
}  // namespace vela::test
