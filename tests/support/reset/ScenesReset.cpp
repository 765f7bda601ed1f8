// No mediator running and the logo's next scene unset.
#include "ProcessReset.h"

#include "mediator/ApplicationMediator.h"
#include "scene/Logo/LogoScene.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Scenes, [] {
    ApplicationMediator::stop();
    LogoScene::setNextSceneMaker(nullptr);
}};

}  // namespace
}  // namespace vela::test
