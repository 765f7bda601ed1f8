// The logo's next scene unset.
#include "ProcessReset.h"

#include "scene/Logo/LogoScene.h"

namespace vela::test {
namespace {

void resetScenes()
{
    LogoScene::setNextSceneMaker(nullptr);
}

const ResetStep step{ResetLayer::Scenes, resetScenes};

}  // namespace
}  // namespace vela::test
