/*
 * Plays a named armature movement a set number of times and then reports to a target. Both init
 * forms load the armature data, let place build and position the armature, and only then start a
 * movement, so the event handler and the counters are ready before the first event. The handler
 * counts finished passes and, at the wanted number, stops and hides the armature before calling
 * back.
 */
#include "battle/layer/ui/StudioAnim.h"

#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"

using namespace vela;
using extension::VLArmature;

CStudioAnim* CStudioAnim::create(const char* name, const char* movement, const char* exportFile, float x, float y,
                                 int playCount)
{
    auto* anim = new CStudioAnim();
    return vlAutoreleasedIfInit(anim, anim->init(name, movement, exportFile, x, y, playCount));
}

CStudioAnim* CStudioAnim::create(const char* name, const char* exportFile, const char* plistFile, const char* imageFile,
                                 float x, float y, int playCount)
{
    auto* anim = new CStudioAnim();
    return vlAutoreleasedIfInit(anim, anim->init(name, exportFile, plistFile, imageFile, x, y, playCount));
}

CStudioAnim::~CStudioAnim()
{
    // Balances the reference taken in place.
    vlReleaseNull(name);
}

bool CStudioAnim::init(const char* given, const char* movement, const char* exportFile, float x, float y, int count)
{
    VL_RETURN_FALSE_IF(!given || !movement || !exportFile, "an animation without a name, movement or file");
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(exportFile);
    if (!place(given, x, y, count)) {
        return false;
    }
    armature->getAnimation()->play(movement);
    return true;
}

bool CStudioAnim::init(const char* given, const char* exportFile, const char* plistFile, const char* imageFile, float x,
                       float y, int count)
{
    VL_RETURN_FALSE_IF(!given || !exportFile || !plistFile || !imageFile, "an animation without a name or files");
    // The data manager takes the files in the reverse order of this method's parameters: image,
    // plist, export.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(imageFile, plistFile,
                                                                                       exportFile);
    if (!place(given, x, y, count)) {
        return false;
    }
    armature->getAnimation()->playWithIndex(0);
    return true;
}

bool CStudioAnim::place(const char* given, float x, float y, int count)
{
    if (!VLLayer::init()) {
        return false;
    }
    // Set before the armature is made; if that fails, the destructor still releases the name.
    vlSetRetained(name, VLString::create(given));
    armature = BattleControlAnim::create(given);
    VL_RETURN_FALSE_IF(!armature, "no armature %s", given);
    addChild(armature);
    armature->setPosition(VLPoint(x, y));
    armature->getAnimation()->setMovementEventCallFunc(this,
                                                       VL_MOVEMENTEVENT_SELECTOR(CStudioAnim::onMovementEventHandler));
    playCount = count;
    completed = 0;
    return true;
}

// Replaces the former callback; a null target turns it off, which an owner that goes away first
// must do.
void CStudioAnim::setCompleteCallback(VLObject* target, SEL_CallFuncO selector)
{
    completeTarget = target;
    completeSelector = selector;
}

void CStudioAnim::pause()
{
    if (armature) {
        armature->getAnimation()->pause();
    }
}

void CStudioAnim::resume()
{
    if (armature) {
        armature->getAnimation()->resume();
    }
}

// Neither hides the armature nor calls the target: that belongs to the handler alone. The count of
// finished passes is kept.
void CStudioAnim::stop()
{
    if (armature) {
        armature->getAnimation()->stop();
    }
}

void CStudioAnim::onMovementEventHandler(VLArmature*, extension::MovementEventType type, const char*)
{
    if (type != extension::MOVEMENT_COMPLETE && type != extension::MOVEMENT_LOOP_COMPLETE) {
        return;
    }
    // With a count of 2 the first pass gives 1 and returns, the second matches. Counting starts at
    // 1, so 0 or -1 does not match, and later events are past the number and cannot report twice.
    // The movement is not restarted here, so a count above 1 needs one that loops.
    if (++completed != playCount) {
        return;
    }
    stop();
    armature->setVisible(false);
    if (completeTarget && completeSelector) {
        // The callback may release this animation, its owner or both; they are held until it
        // returns.
        VLKeepAlive alive(this, completeTarget);
        (completeTarget->*completeSelector)(this);
    }
}
