// No mediator running and the logo's next scene unset.
#include "ProcessReset.h"

#include "mediator/ApplicationMediator.h"
#include "scene/Logo/LogoScene.h"

namespace vela::test {
namespace {

void resetScenes()
{
    ApplicationMediator::stop();
    LogoScene::setNextSceneMaker(nullptr);
}

const ResetStep step{ResetLayer::Scenes, resetScenes};

}  // namespace
}  // namespace vela::test
