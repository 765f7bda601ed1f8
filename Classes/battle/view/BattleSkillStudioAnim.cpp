/*
 * Plays a skill's skeletal animation, borrowed from BattleCache, and reports each end of a
 * movement to an owner. init works out the data file and armature name, takes the armature and
 * hooks its movement events to this node. playAnim then starts the first movement, and
 * onMovementEventHandler passes its ends on. Leaving the stage hands the armature back and drops
 * the owner, so a node serves one stay on the stage.
 */
#include "battle/view/BattleSkillStudioAnim.h"

#include "Armature/utils/VLArmatureDataManager.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

using namespace vela;
using vela::extension::MovementEventType;

namespace {
constexpr const char* kSkillFolder = "battle/skill/";
}  // namespace

std::string CBattleSkillStudioAnim::armatureNameOf(const std::string& name)
{
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string CBattleSkillStudioAnim::dataFileOf(const std::string& name)
{
    return kSkillFolder + name + "/" + armatureNameOf(name) + ".ExportJson";
}

CBattleSkillStudioAnim* CBattleSkillStudioAnim::create(const char* name, VLObject* target, SEL_CallFuncO selector)
{
    auto* node = new CBattleSkillStudioAnim();
    return vlAutoreleasedIfInit(node, node->init(name, target, selector));
}

CBattleSkillStudioAnim::~CBattleSkillStudioAnim()
{
    clear();
}

bool CBattleSkillStudioAnim::init(const char* name, VLObject* owner, SEL_CallFuncO callback)
{
    if (name == nullptr || *name == '\0' || !VLNode::init()) {
        return false;
    }
    const std::string file = dataFileOf(name);
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file.c_str());
    // A missing file is only logged; whether init fails is decided by the cache's answer below.
    if (!VLFileUtils::sharedFileUtils()->isFileExist(file)) {
        VLLog("loading--- animation : %s,\nif can not find, resource is missing--================",
              file.substr(std::char_traits<char>::length(kSkillFolder)).c_str());
    }
    anim = BattleCache::getInstance()->getAnim(armatureNameOf(name));
    if (anim == nullptr) {
        VLLog("loading--- animation : %s failed!", armatureNameOf(name).c_str());
        return false;
    }
    anim->getAnimation()->setMovementEventCallFunc(
        this, VL_MOVEMENTEVENT_SELECTOR(CBattleSkillStudioAnim::onMovementEventHandler));
    addChild(anim);
    // Taken after the last failure return, so a node that failed to initialise holds no reference
    // to the owner.
    vlSetRetained(target, owner);
    selector = callback;
    return true;
}

void CBattleSkillStudioAnim::playAnim()
{
    // Not reset when a movement ends: the flag tells which of playAnim and stopAnim was called
    // last.
    playing = true;
    if (anim != nullptr) {
        anim->getAnimation()->playWithIndex(0);
    }
}

void CBattleSkillStudioAnim::stopAnim()
{
    playing = false;
    if (anim != nullptr) {
        anim->getAnimation()->stop();
    }
}

void CBattleSkillStudioAnim::onMovementEventHandler(extension::VLArmature*, MovementEventType type, const char*)
{
    if (type != extension::MOVEMENT_COMPLETE && type != extension::MOVEMENT_LOOP_COMPLETE) {
        return;
    }
    if (target != nullptr && selector != nullptr) {
        // The callback may take this node off the stage, and onExit then releases target, so both
        // are held until the call returns.
        VLKeepAlive alive(this, target);
        (target->*selector)(this);
    }
}

void CBattleSkillStudioAnim::onExit()
{
    VLNode::onExit();
    if (anim != nullptr) {
        BattleCache::getInstance()->pushAnim(anim);
        anim = nullptr;
    }
    clear();
}

// Runs from onExit and again from the destructor, which covers a node that never entered the
// stage.
void CBattleSkillStudioAnim::clear()
{
    selector = nullptr;
    vlReleaseNull(target);
}
