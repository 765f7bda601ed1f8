#pragma once

#include "base_nodes/VLNodeRGBA.h"

namespace vela {
class VLSprite;
}
namespace pb {
class AvatarInfo;
}
class BattleControlAnim;

// A general's portrait growing and fading over a city, frame by frame at
// 15 frames a second, for two seconds, as he enters the city: two copies of
// the picture, the back one trailing the front. The portraits "avatarSELF"
// and "avatarENEMY" show the local player's or the opponent's character
// figure instead of a picture file. It removes itself at its end. While
// the battle is paused it waits hidden at its start, unless it may play
// through the pause; a skill cast's pause of general logic freezes it where
// it is. Main thread only.
//
//     CGeneralEnterCityAnim* entry = CGeneralEnterCityAnim::create(nullptr, "Common/zhaoyunico.png");
//     mapLayer->addChild(entry, 10002);
class CGeneralEnterCityAnim : public vela::VLNode {
public:
    static constexpr float kFrameTime = 0.06666667f;
    static constexpr int kLastFrame = 30;
    static constexpr const char* kSelfAvatar = "avatarSELF";
    static constexpr const char* kEnemyAvatar = "avatarENEMY";

    // Null for an empty portrait or a picture file that does not load.
    static CGeneralEnterCityAnim* create(vela::VLSprite*, const char* portrait);
    using VLNode::init;
    bool init(vela::VLSprite*, const char* portrait);

    void setCanPause(bool flag) { canPause = flag; }
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    int getFrame() const { return frame; }
    // Pictures, or character figures for the avatar portraits.
    vela::VLNodeRGBA* getFront() const { return front; }
    vela::VLNodeRGBA* getBack() const { return back; }
    bool isAvatar() const { return avatar; }

protected:
    // Puts the copies at the current frame's scales and opacities.
    virtual void switchCurFrame();

    vela::VLNodeRGBA* front = nullptr;  // children
    vela::VLNodeRGBA* back = nullptr;
    float frameTime = 0;
    int frame = 0;
    bool avatar = false;
    bool canPause = false;

private:
    // Both copies as figures of that gender and record at `at`.
    bool makeAvatarCopies(int gender, const pb::AvatarInfo* record, const vela::VLPoint& at);
};

// The same portraits as a general casts a skill, with their own frames and
// the "toumushangchang1" armature on top.
class CGeneralCastSkillAnim : public CGeneralEnterCityAnim {
public:
    static CGeneralCastSkillAnim* create(const char* portrait);
    bool initAnim();
    void onExit() override;

protected:
    void switchCurFrame() override;

private:
    BattleControlAnim* armature = nullptr;  // a child
};
