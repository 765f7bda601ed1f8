#pragma once

#include "Armature/animation/VLArmatureAnimation.h"
#include "base_nodes/VLNodeRGBA.h"

#include <string>

namespace pb {
class AvatarInfo;
}
class BattleControlAnim;
class CharacterAvatarCore;

// The banner across the screen as a side or a general casts a skill: the
// "baisaonongzi" armature plays once while the caster's picture slides in
// from the left and the skill's name picture from the right; both hold, then
// leave to the other side fading out, and the banner leaves its parent when
// the armature's run completes. A picture banner shows two picture files, an
// avatar banner the caster's composed avatar and a numbered skill picture.
// The armature and the avatar come from the battle cache and go back to it
// when the banner leaves, however it leaves. Presentation only: it reads and
// changes no battle state. Main thread only.
//
//     SkillToStartAim* banner = SkillToStartAim::create("Common/ahsmall.png", "Common/ahskill_name.png");
//     hud->addChild(banner);
class SkillToStartAim : public vela::VLNode {
public:
    static constexpr float kX = 240;
    static constexpr float kBelowTop = 150;  // the banner's y: the visible height less this
    static constexpr float kAvatarScale = 0.8f;

    // A picture banner; an empty file leaves that picture out. Null when the
    // node or its armature cannot be made (nothing would take it down).
    static SkillToStartAim* create(const std::string& casterPicture, const std::string& namePicture);
    // An avatar banner of the caster's character id, worn fashion and sex,
    // with "Common/general/character/skill_<skillPicture>.png".
    static SkillToStartAim* create(const std::string& characterId, const pb::AvatarInfo* fashion, int sex,
                                   int skillPicture);
    ~SkillToStartAim() override;

    void onExit() override;
    using VLNode::init;
    virtual bool init(const std::string& casterPicture, const std::string& namePicture);
    virtual bool init(const std::string& characterId, const pb::AvatarInfo* fashion, int sex, int skillPicture);

    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* name);
    // The caster picture's and the name picture's moves; nothing for null.
    static void iconAddAction(vela::VLNode* node);
    static void nameIconAddAction(vela::VLNode* node);

    BattleControlAnim* getAnim() const { return anim; }
    CharacterAvatarCore* getAvatar() const { return avatar; }

private:
    // The position, the armature and its run: what both banners share.
    bool initBanner();
    void addCasterPicture(vela::VLNodeRGBA* picture);
    void addNamePicture(const std::string& file);

    BattleControlAnim* anim = nullptr;      // a child while shown; the cache's after exit
    CharacterAvatarCore* avatar = nullptr;  // likewise
    std::string avatarKey;
};
