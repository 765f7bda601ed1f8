#pragma once

#include "Armature/animation/VLArmatureAnimation.h"
#include "base_nodes/VLNode.h"

#include <string>

class BattleControlAnim;

// A skill's skeletal animation: the armature of the skill's name, taken
// from the battle cache ("fx/fire" loads
// "battle/skill/fx/fire/fire.ExportJson" and plays the armature "fire"),
// a child of this node until the node leaves the stage, when it goes back
// to the cache. Each end of its movement (a completion or a loop) calls the
// owner's callback with this node; the target is retained until then.
// Main thread only.
//
//     CBattleSkillStudioAnim* fire = CBattleSkillStudioAnim::create("fire", this,
//                                                                   VL_CALLFUNCO_SELECTOR(Skill::onAnimEnd));
//     mapLayer->addChild(fire);
//     fire->playAnim();
class CBattleSkillStudioAnim : public vela::VLNode {
public:
    // Null for an empty name or an armature the cache cannot make.
    static CBattleSkillStudioAnim* create(const char* name, vela::VLObject* target, vela::SEL_CallFuncO selector);
    ~CBattleSkillStudioAnim() override;

    using VLNode::init;
    bool init(const char* name, vela::VLObject* target, vela::SEL_CallFuncO selector);
    void onExit() override;

    void playAnim();
    void stopAnim();
    void clear();

    bool isPlaying() const { return playing; }
    BattleControlAnim* getAnim() const { return anim; }
    // "battle/skill/<name>/<last part of name>.ExportJson" and that last part.
    static std::string dataFileOf(const std::string& name);
    static std::string armatureNameOf(const std::string& name);

private:
    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* movement);

    vela::VLObject* target = nullptr;  // retained
    vela::SEL_CallFuncO selector = nullptr;
    bool playing = false;
    BattleControlAnim* anim = nullptr;  // a child
};
