/*
 * Animates two overlaid copies of a portrait from tables of keyed frames. update keeps the time,
 * advances the frame counter and calls the virtual switchCurFrame, which applies the row for that
 * frame to the back and front copies. The skill version inherits this timing and replaces the
 * table, adding an armature started and paused at fixed frames. Both copies are used without a
 * null check, so init must have succeeded before the node is updated.
 */
#include "battle/view/GeneralPortraitAnim.h"

#include "Armature/utils/VLArmatureDataManager.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/layer/BattleController.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLKeepAlive.h"
#include "model/data/PlayerInfoData.h"
#include "sprite_nodes/VLSprite.h"
#include "view/avatar/CharacterAvatarCore.h"

#include <cstring>

namespace {

constexpr float kPictureFactor = 1.1f;
constexpr float kAvatarFactor = 1.3f;
// Scales and opacities in the tables are never negative, so -1 is free as a marker, and it
// compares exactly as a float.
constexpr float kKeep = -1;

// A frame's back scale and opacity, then the front's; kKeep leaves a value.
struct PortraitFrame {
    int frame;
    float backScale;
    float backOpacity;
    float frontScale;
    float frontOpacity;
};

// Scales times the picture factor.
constexpr PortraitFrame kEntryFrames[] = {
    {1, 0.42f, 0, 0.503f, 255},      {2, 0.52f, 51, 0.563f, 51},     {3, 0.62f, 76, 0.633f, 89},
    {4, 0.705f, 127, 0.705f, 153},   {6, 0.676f, 127, 0.555f, 153},  {7, 0.63f, 102, kKeep, kKeep},
    {8, 0.59f, 51, kKeep, kKeep},    {9, 0.555f, 0, kKeep, kKeep},   {12, kKeep, 20, kKeep, kKeep},
    {14, kKeep, 40, kKeep, kKeep},   {17, kKeep, 80, kKeep, kKeep},  {19, kKeep, 100, kKeep, kKeep},
    {20, kKeep, kKeep, 0.555f, 153}, {21, 0.555f, 127, 0.555f, 153}, {22, 0.455f, 90, 0.455f, 0},
    {23, 0.355f, 60, 0.355f, 60},    {24, kKeep, kKeep, 0.189f, 0},  {25, 0.1895f, 0, kKeep, kKeep},
};

// Scales as they stand.
constexpr PortraitFrame kCastFrames[] = {
    {1, 0, 0, 0.576f, 0},           {2, 0.576f, 0, kKeep, 51},      {3, 0.576f, 45, kKeep, 102},
    {4, 0.576f, 90, kKeep, 153},    {5, 0.576f, 112, 0.563f, 204},  {6, 0.576f, 135, kKeep, kKeep},
    {7, kKeep, kKeep, 0.563f, 204}, {8, kKeep, kKeep, 0.663f, 178}, {9, 0.576f, 135, 0.763f, 153},
    {10, 0.676f, 112, 0.863f, 127}, {11, 0.776f, 90, 0.963f, 102},  {12, 0.876f, 67, kKeep, 51},
    {13, 0.976f, 45, 1.04f, 0},     {14, 1.1f, 22, kKeep, kKeep},   {15, 1.04f, 0, kKeep, kKeep},
};
// Frame numbers of kCastFrames' count, at which switchCurFrame starts and pauses the armature.
constexpr int kCastArmatureStart = 7;
constexpr int kCastArmaturePause = 15;

// A frame without a row changes nothing, so the copies hold their last values, as at entry frame
// 5. The factor applies to scales only: entry frame 2 with 1.1 gives the back a scale of 0.572 and
// an opacity of 51.
template <size_t N>
void applyFrame(const PortraitFrame (&frames)[N], int frame, float factor, vela::VLNodeRGBA* back,
                vela::VLNodeRGBA* front)
{
    for (const PortraitFrame& row : frames) {
        if (row.frame != frame) {
            continue;
        }
        if (row.backScale != kKeep) {
            back->setScale(row.backScale * factor);
        }
        if (row.backOpacity != kKeep) {
            back->setOpacity(static_cast<unsigned char>(row.backOpacity));
        }
        if (row.frontScale != kKeep) {
            front->setScale(row.frontScale * factor);
        }
        if (row.frontOpacity != kKeep) {
            front->setOpacity(static_cast<unsigned char>(row.frontOpacity));
        }
    }
}

}  // namespace

CGeneralEnterCityAnim* CGeneralEnterCityAnim::create(vela::VLSprite* sprite, const char* portrait)
{
    if (portrait == nullptr || *portrait == '\0') {
        return nullptr;
    }
    return vela::vlCreate<CGeneralEnterCityAnim>(sprite, portrait);
}

bool CGeneralEnterCityAnim::init(vela::VLSprite*, const char* portrait)
{
    if (!VLNode::init() || portrait == nullptr) {
        return false;
    }
    // The two reserved names are compared before the portrait is treated as a picture path.
    if (std::strcmp(portrait, kSelfAvatar) == 0) {
        const PlayerInfoData* self = PlayerInfoData::getInstance();
        if (!makeAvatarCopies(self->getCharDef().gender(), &self->getAvatarInfo(), vela::VLPoint(0, 22))) {
            return false;
        }
    } else if (std::strcmp(portrait, kEnemyAvatar) == 0) {
        const BattleController& controller = BattleController::current();
        if (!makeAvatarCopies(controller.getEnemySex(), controller.getEnemyAvatarInfo(), vela::VLPoint(3, 22))) {
            return false;
        }
    } else {
        back = vela::VLSprite::create(portrait);
        front = vela::VLSprite::create(portrait);
        if (back == nullptr || front == nullptr) {
            return false;
        }
    }
    // Back is added first, so the front is drawn over it. Both stay hidden until update first runs
    // unpaused.
    for (vela::VLNodeRGBA* copy : {back, front}) {
        copy->setVisible(false);
        addChild(copy);
    }
    return true;
}

bool CGeneralEnterCityAnim::makeAvatarCopies(int gender, const pb::AvatarInfo* record, const vela::VLPoint& at)
{
    CharacterAvatarCore* copies[2] = {CharacterAvatarCore::create(AVATAR_MODE_FIGURE),
                                      CharacterAvatarCore::create(AVATAR_MODE_FIGURE)};
    if (copies[0] == nullptr || copies[1] == nullptr) {
        return false;
    }
    for (CharacterAvatarCore* copy : copies) {
        copy->setCharacterGender(gender);
        copy->setCharacterAvatarInfo(record);
        copy->setPosition(at);
        // Lets an opacity set on the figure reach the parts it is built from.
        copy->setCascadeOpacityEnabled(true);
    }
    // The front figure takes only the opacities 0 and 255.
    copies[1]->setCanSetOpacity(false);
    back = copies[0];
    front = copies[1];
    // Makes the entry animation scale by kAvatarFactor instead of kPictureFactor.
    avatar = true;
    return true;
}

void CGeneralEnterCityAnim::switchCurFrame()
{
    // Frame 0 has no row of its own, so it borrows row 1; the reset during a pause thus puts back
    // the starting scales and opacities.
    applyFrame(kEntryFrames, frame == 0 ? 1 : frame, avatar ? kAvatarFactor : kPictureFactor, back, front);
}

void CGeneralEnterCityAnim::update(float dt)
{
    BattleControl* control = BattleControl::getInstance();
    // Returns before anything changes, so the frame, the time gathered and the visibility all stay
    // as they are.
    if (control->isPauseGeneralLogic()) {
        return;
    }
    // Unlike the case above this rewinds: after the pause the animation plays from its start.
    // setCanPause(true) skips this branch.
    if (CBattleDataManager::sharedBattleDataManager()->isPause() && !canPause) {
        frame = 0;
        back->setVisible(false);
        front->setVisible(false);
        switchCurFrame();
        return;
    }
    // Undoes the hiding done by init or by a pause.
    back->setVisible(true);
    front->setVisible(true);
    frameTime += dt;
    if (frameTime < kFrameTime) {
        return;
    }
    // The surplus is dropped and an update advances one frame at most. With steps of 0.05 the
    // second one reaches 0.1, moves one frame and starts again from 0, so slow updates lengthen
    // the animation.
    frameTime = 0;
    ++frame;
    switchCurFrame();
    if (frame > kLastFrame) {
        // Removal can drop the last reference to this node while its own update is still running,
        // so it is held until the block ends.
        vela::VLKeepAlive alive(this);
        removeFromParent();
    }
}

void CGeneralEnterCityAnim::onEnter()
{
    VLNode::onEnter();
    scheduleUpdate();
}

void CGeneralEnterCityAnim::onExit()
{
    VLNode::onExit();
    unscheduleUpdate();
}

// Needs the extra initAnim step after init, so it builds the object by hand. Until autorelease is
// called the object belongs to this function, hence the plain delete on failure. The result of
// initAnim is not checked: without the armature the portraits still play alone.
CGeneralCastSkillAnim* CGeneralCastSkillAnim::create(const char* portrait)
{
    auto* anim = new CGeneralCastSkillAnim();
    if (!anim->init(nullptr, portrait)) {
        delete anim;
        return nullptr;
    }
    anim->initAnim();
    anim->autorelease();
    return anim;
}

bool CGeneralCastSkillAnim::initAnim()
{
    // Registers the armature's data before the cache is asked for it by name.
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "Animation/toumushangchang1/toumushangchang1.ExportJson");
    armature = BattleCache::getInstance()->getAnim("toumushangchang1");
    if (armature == nullptr) {
        return false;
    }
    addChild(armature);
    return true;
}

void CGeneralCastSkillAnim::switchCurFrame()
{
    // The factor is 1 for pictures and figures alike, and frame 0 matches no row.
    applyFrame(kCastFrames, frame, 1, back, front);
    // Null when the armature could not be had, and again once onExit has given it back.
    if (armature == nullptr) {
        return;
    }
    if (frame == kCastArmatureStart) {
        armature->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    } else if (frame == kCastArmaturePause) {
        // The last row of kCastFrames falls on this frame too; the inherited update still runs the
        // node on past kLastFrame before removing it.
        armature->getAnimation()->pause();
    }
}

void CGeneralCastSkillAnim::onExit()
{
    // Gives the armature back to the cache it came from. The member is cleared first, so a second
    // exit cannot hand it over twice.
    if (armature != nullptr) {
        BattleControlAnim* held = armature;
        armature = nullptr;
        BattleCache::getInstance()->pushAnim(held);
    }
    CGeneralEnterCityAnim::onExit();
}
