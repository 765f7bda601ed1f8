/*
 * Plays one armature movement over the whole screen and passes its events on to the owner's
 * listener. Creation goes through init, which checks the armature and the movement before anything
 * is stored or shown, so a failure yields no view. After that the armature's events arrive in
 * tell, the one place where the listener is called.
 */
#include "view/common/OverlayAnimationView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

using namespace vela;
using extension::VLArmature;

OverlayAnimationView* OverlayAnimationView::create(const std::string& armatureFile, const std::string& armature,
                                                   const std::string& movement, MovementEvents events)
{
    return vlCreate<OverlayAnimationView>(armatureFile, armature, movement, std::move(events));
}

bool OverlayAnimationView::init(const std::string& armatureFile, const std::string& armatureName,
                                const std::string& movementName, MovementEvents listener)
{
    // Ahead of every view's touches, as the blocking views: priority 0 would come after the panels'.
    if (!BaseTouchLayer::init(ViewDepths::kBlockers.touchPriority)) {
        return false;
    }
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(armatureFile.c_str());
    VLArmature* armature = VLArmature::create(armatureName.c_str());
    VL_RETURN_FALSE_IF(!armature, "OverlayAnimationView: no armature %s in %s", armatureName.c_str(),
                       armatureFile.c_str());
    // Checked before playing, so a misspelt movement fails creation with a log line, not at the
    // play call.
    VL_RETURN_FALSE_IF(!armature->getAnimation()->getAnimationData()->getMovement(movementName.c_str()),
                       "OverlayAnimationView: %s has no movement %s", armatureName.c_str(), movementName.c_str());
    movement = movementName;
    events = std::move(listener);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    armature->setPosition(VLPoint(visible.width / 2, visible.height / 2));
    // Set before play, so that the listener is in place when the movement starts. The lambda holds
    // a bare this; the armature is this view's child.
    armature->getAnimation()->setMovementEventListener(
        this, [this](VLArmature*, extension::MovementEventType type, const char* id) { tell(type, id); });
    armature->getAnimation()->play(movement.c_str(), -1, -1, 0);
    addChild(armature);
    return true;
}

void OverlayAnimationView::tell(int eventType, const char* name)
{
    // The listener may take this view off and let it go.
    VLKeepAlive alive(this);
    // The copy is what runs, so the call does not depend on the member. An empty listener is
    // allowed and skips the event.
    const MovementEvents listener = events;
    if (listener) {
        listener(eventType, name);
    }
}
