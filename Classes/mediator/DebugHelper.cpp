/*
 * Builds the overlay and hangs it on the running scene, making nothing when no scene runs.
 */
#include "mediator/DebugHelper.h"

#include "VLDirector.h"
#include "manager/SceneManager.h"

using namespace vela;

DebugHelper* DebugHelper::create()
{
    return vlCreate<DebugHelper>();
}

bool DebugHelper::init()
{
    return VLLayerColor::init();
}

DebugHelper* DebugHelper::show()
{
    if (VLDirector::sharedDirector()->getRunningScene() == nullptr) {
        return nullptr;
    }
    DebugHelper* overlay = create();
    // With y at the full visible height, children need a negative y to be seen.
    overlay->setPosition(0, VLDirector::sharedDirector()->getVisibleSize().height);
    SceneManager::getInstance()->addToRunSceneCommon(overlay, 0);
    return overlay;
}
