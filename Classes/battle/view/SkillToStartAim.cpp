/*
 * Builds a banner from a cached armature and up to two pictures, then lets it run by itself. Both
 * inits go through initBanner, which starts the armature's single pass; each picture gets its
 * whole course as one action sequence when it is added. The end of the armature's pass, not of the
 * pictures' moves, takes the banner off its parent, and onExit then gives the armature and the
 * avatar back to BattleCache.
 */
#include "battle/view/SkillToStartAim.h"

#include "Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "battle/view/BattleCache.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLKeepAlive.h"
#include "view/avatar/CharacterAvatarCore.h"

#include <cstdio>

namespace {

constexpr const char* kArmatureFile = "Animation/baisaonongzi/baisaonongzi.ExportJson";
constexpr const char* kArmatureName = "baisaonongzi";
constexpr const char* kSkillPicture = "Common/general/character/skill_%d.png";
// Places within the banner: with kX at 240 the caster starts at -543 and the name at 1163 along
// the parent's x axis.
const vela::VLPoint kCasterStart(-783, 20);
const vela::VLPoint kNameStart(923, -26);
// In seconds: the way in, the hold and the way out take 0.18 + 1.3 + 0.18 = 1.66.
constexpr float kSlide = 0.18f;
constexpr float kHold = 1.3f;

template <typename Banner, typename... Args>
Banner* made(Args&&... args)
{
    auto* banner = new Banner();
    if (!banner->init(std::forward<Args>(args)...)) {
        // Deleted directly, as nobody else holds it. Both inits fail no later than the fetch of
        // the armature, so no cached figure is lost with the banner.
        delete banner;
        return nullptr;
    }
    banner->autorelease();
    return banner;
}

vela::ui::ImageView* picture(const std::string& file)
{
    vela::ui::ImageView* image = vela::ui::ImageView::create();
    image->loadTexture(file.c_str(), vela::ui::UI_TEX_TYPE_LOCAL);
    return image;
}

}  // namespace

SkillToStartAim* SkillToStartAim::create(const std::string& casterPicture, const std::string& namePicture)
{
    return made<SkillToStartAim>(casterPicture, namePicture);
}

SkillToStartAim* SkillToStartAim::create(const std::string& characterId, const pb::AvatarInfo* fashion, int sex,
                                         int skillPicture)
{
    return made<SkillToStartAim>(characterId, fashion, sex, skillPicture);
}

SkillToStartAim::~SkillToStartAim() = default;

bool SkillToStartAim::initBanner()
{
    setPosition(vela::VLPoint(kX, vela::VLDirector::sharedDirector()->getVisibleSize().height - kBelowTop));
    vela::extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kArmatureFile);
    anim = BattleCache::getInstance()->getAnim(kArmatureName);
    if (anim == nullptr) {
        return false;  // nothing would ever take the banner down
    }
    // Loop 0 makes the run end with MOVEMENT_COMPLETE, the one event that takes the banner down.
    anim->getAnimation()->playWithIndex(0, -1, -1, 0, 10000);
    anim->getAnimation()->setMovementEventCallFunc(this,
                                                   VL_MOVEMENTEVENT_SELECTOR(SkillToStartAim::onMovementEventHandler));
    addChild(anim);
    return true;
}

bool SkillToStartAim::init(const std::string& casterPicture, const std::string& namePicture)
{
    if (!VLNode::init() || !initBanner()) {
        return false;
    }
    if (!casterPicture.empty()) {
        addCasterPicture(picture(casterPicture));
    }
    if (!namePicture.empty()) {
        addNamePicture(namePicture);
    }
    return true;
}

bool SkillToStartAim::init(const std::string& characterId, const pb::AvatarInfo* fashion, int sex, int skillPicture)
{
    if (!VLNode::init()) {
        return false;
    }
    // onExit hands the avatar back under this key, so it must be the one getAvatar is asked with.
    avatarKey = characterId;
    if (!initBanner()) {
        return false;
    }
    avatar = BattleCache::getInstance()->getAvatar(avatarKey, sex, fashion);
    if (avatar != nullptr) {
        avatar->setScale(kAvatarScale);
        addCasterPicture(avatar);
    }
    // Skill 12 gives skill_12.png; with the longest int the path has 46 characters, so it fits.
    char file[64];
    std::snprintf(file, sizeof file, kSkillPicture, skillPicture);
    addNamePicture(file);
    return true;
}

void SkillToStartAim::addCasterPicture(vela::VLNodeRGBA* picture)
{
    picture->setPosition(kCasterStart);
    // An avatar from the cache may have been faded to 0 by the last banner that showed it.
    picture->setOpacity(255);
    addChild(picture);
    iconAddAction(picture);
}

void SkillToStartAim::addNamePicture(const std::string& file)
{
    vela::ui::ImageView* image = picture(file);
    image->setPosition(kNameStart);
    image->setOpacity(0);
    addChild(image);
    nameIconAddAction(image);
}

void SkillToStartAim::iconAddAction(vela::VLNode* node)
{
    if (node == nullptr) {
        return;
    }
    // From -783 to -100 quickly, a slow creep of 50 during the hold, then off to 600 while fading.
    // The null ends each argument list.
    node->runAction(vela::VLSequence::create(
        vela::VLMoveTo::create(kSlide, vela::VLPoint(-100, 20)), vela::VLMoveTo::create(kHold, vela::VLPoint(-50, 20)),
        vela::VLSpawn::create(vela::VLMoveTo::create(kSlide, vela::VLPoint(600, 20)), vela::VLFadeOut::create(kSlide),
                              nullptr),
        nullptr));
}

void SkillToStartAim::nameIconAddAction(vela::VLNode* node)
{
    if (node == nullptr) {
        return;
    }
    // Runs leftward all the way, from 923 to 109, 63 and -426, fading in with the first move and
    // out with the last.
    node->runAction(
        vela::VLSequence::create(vela::VLSpawn::create(vela::VLMoveTo::create(kSlide, vela::VLPoint(109, -26)),
                                                       vela::VLFadeIn::create(kSlide), nullptr),
                                 vela::VLMoveTo::create(kHold, vela::VLPoint(63, -26)),
                                 vela::VLSpawn::create(vela::VLMoveTo::create(kSlide, vela::VLPoint(-426, -26)),
                                                       vela::VLFadeOut::create(kSlide), nullptr),
                                 nullptr));
}

void SkillToStartAim::onMovementEventHandler(vela::extension::VLArmature*, vela::extension::MovementEventType type,
                                             const char*)
{
    if (type != vela::extension::MOVEMENT_COMPLETE) {
        return;
    }
    // Leaving the parent may drop the last reference, so the banner is held until this call
    // returns.
    vela::VLKeepAlive alive(this);
    removeFromParent();
}

void SkillToStartAim::onExit()
{
    // Both members are cleared before the push, so a second exit gives nothing back twice.
    if (anim != nullptr) {
        BattleControlAnim* held = anim;
        anim = nullptr;
        BattleCache::getInstance()->pushAnim(held);
    }
    if (avatar != nullptr) {
        CharacterAvatarCore* held = avatar;
        avatar = nullptr;
        BattleCache::getInstance()->pushAvatar(avatarKey, held);
    }
    VLNode::onExit();
}
