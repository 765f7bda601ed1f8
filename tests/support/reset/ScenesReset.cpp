// The next scenes of the logo and of the resource update unset.
#include "ProcessReset.h"

#include "scene/AssetsUpdate/AssetsUpdateScene.h"
#include "scene/Logo/LogoScene.h"

namespace vela::test {
namespace {

void resetScenes()
{
    LogoScene::setNextSceneMaker(nullptr);
    AssetsUpdateScene::setSceneMakers(nullptr, nullptr);
}

const ResetStep step{ResetLayer::Scenes, resetScenes};

}  // namespace
}  // namespace vela::test
