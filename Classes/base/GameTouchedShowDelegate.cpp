/*
 * Remembers where a touch began and, when it ends close enough, puts a layer with a freshly made
 * armature on the running scene. The armature's movement listener later removes that layer and the
 * armature with it, so a ripple needs no bookkeeping here and several can play at once.
 */
#include "base/GameTouchedShowDelegate.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <climits>

using namespace vela;
using extension::MovementEventType;
using extension::VLArmature;
using extension::VLArmatureDataManager;

void GameTouchedShowDelegate::install()
{
    auto* delegate = new GameTouchedShowDelegate();
    VLDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(delegate, INT_MIN, false);
    delegate->release();  // the dispatcher keeps it
}

bool GameTouchedShowDelegate::vlTouchBegan(VLTouch* touch, VLEvent*)
{
    began = touch->getLocationInView();
    // Claiming the touch is what brings its end to vlTouchEnded.
    return true;
}

void GameTouchedShowDelegate::vlTouchEnded(VLTouch* touch, VLEvent*)
{
    // Measured in view coordinates: the same distance as in GL coordinates,
    // without the rounding of the projection's inverse.
    if (touch->getLocationInView().getDistance(began) < kDragDistance) {
        // The distance was taken in view coordinates, but nodes are placed in GL coordinates,
        // hence getLocation here. The limit itself is excluded: 99 points still shows a ripple,
        // 100 does not.
        showRipple(touch->getLocation());
    }
}

void GameTouchedShowDelegate::showRipple(const VLPoint& location)
{
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    if (!scene) {
        return;
    }
    // Registering a file already loaded costs nothing.
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kRippleFile);
    VLArmature* armature = VLArmature::create(kRippleName);
    VL_RETURN_IF(!armature, , "no tap ripple: no armature %s in %s", kRippleName, kRippleFile);
    armature->getAnimation()->playByIndex(0);
    armature->setPosition(location);
    armature->getAnimation()->setMovementEventListener(
        this, [this](vela::extension::VLArmature* armature, vela::extension::MovementEventType type, const char* id) {
            overAnimCallback(armature, type, id);
        });
    VLLayer* layer = VLLayer::create();
    layer->addChild(armature);
    // The highest z-order there is draws the ripple over the scene's other children.
    scene->addChild(layer, INT_MAX);
}

void GameTouchedShowDelegate::overAnimCallback(VLArmature* armature, MovementEventType type, const char*)
{
    // The parent is checked because a looping movement can complete again after the armature has
    // been detached. Removing the parent, not just the armature, leaves no empty layer behind on
    // the scene.
    if ((type == extension::MOVEMENT_COMPLETE || type == extension::MOVEMENT_LOOP_COMPLETE) && armature->getParent()) {
        armature->getParent()->removeFromParentAndCleanup(true);
    }
}
