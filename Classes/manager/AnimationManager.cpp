/*
 * Plays exported armatures in two ways. An AnimationManager node keeps its armature paused and
 * moves it frame by frame from its own scheduled update, between play() and stop(). The static
 * playOnce needs no such node: it lets the armature run by itself and removes it through a
 * movement listener.
 */
#include "manager/AnimationManager.h"

#include "Armature/VLArmature.h"
#include "Armature/animation/VLArmatureAnimation.h"
#include "Armature/datas/VLDatas.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

using namespace vela;
using namespace vela::extension;

AnimationManager* AnimationManager::create(std::string file, std::string name)
{
    return vlCreate<AnimationManager>(std::move(file), std::move(name));
}

bool AnimationManager::init(std::string file, std::string name)
{
    if (!VLNode::init()) {
        return false;
    }
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    armature = VLArmature::create(name.c_str());
    VL_RETURN_FALSE_IF(!armature, "no armature %s in %s", name.c_str(), file.c_str());
    VLAnimationData* data = armature->getAnimation()->getAnimationData();
    VLMovementData* movement =
        data && !data->movementNames.empty() ? data->getMovement(data->movementNames.front().c_str()) : nullptr;
    // A duration of at least 1 is what lets update() wrap its index by testing for equality with
    // frameCount.
    VL_RETURN_FALSE_IF(!movement || movement->duration < 1, "armature %s has no movement", name.c_str());
    armature->getAnimation()->playByIndex(0, -1, -1, -1, 10000);
    armature->getAnimation()->pause();
    addChild(armature);
    frameCount = movement->duration;
    frameIndex = 0;
    tickCounter = 0;
    return true;
}

// From a fresh play() the counter needs two ticks to reach 2, so the third tick shows frame 0. It
// then restarts at 1, and each later frame follows after two ticks.
void AnimationManager::update(float)
{
    if (tickCounter > 1) {
        tickCounter = 0;
        armature->getAnimation()->gotoAndPause(frameIndex);
        if (++frameIndex == frameCount) {
            frameIndex = 0;
        }
    }
    ++tickCounter;
}

void AnimationManager::play()
{
    frameIndex = 0;
    tickCounter = 0;
    armature->setVisible(true);
    scheduleUpdate();
}

void AnimationManager::stop()
{
    unscheduleUpdate();
    armature->getAnimation()->stop();
    armature->setVisible(false);
}

void AnimationManager::setAnimaitonPosition(const VLPoint& position)
{
    armature->setPosition(position);
}

extension::VLArmature* AnimationManager::playOnce(ui::Widget* parent, const char* file, const char* name,
                                                  const VLPoint& at, std::function<void()> over)
{
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    extension::VLArmature* armature = extension::VLArmature::create(name);
    VL_RETURN_NULL_IF(!armature, "AnimationManager: no armature %s", name);
    armature->setPosition(at);
    // The listener is set before playback starts, so the completion cannot be missed.
    armature->getAnimation()->setMovementEventListener(
        parent,
        [over = std::move(over)](extension::VLArmature* played, extension::MovementEventType type, const char*) {
            // A played armature already taken off its parent is ignored, and `over` does not run
            // for it.
            if (type != extension::MOVEMENT_COMPLETE || !played->getParent()) {
                return;
            }
            VLKeepAlive alive(played);  // its parent held the last reference
            // Detached before `over` runs, so the callback finds the parent without it.
            played->removeFromParent();
            if (over) {
                over();
            }
        });
    parent->addNode(armature, 1);
    armature->getAnimation()->playWithIndex(0);
    return armature;
}
