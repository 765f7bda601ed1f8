#pragma once

#include "Armature/animation/VLArmatureAnimation.h"
#include "base_nodes/VLNode.h"

#include <functional>
#include <string>
#include <vector>

class BattleControlAnim;

// One soldier figure: an armature of the unit's kind from the battle
// cache, at scale 0.8, with a slight side-to-side sway while it runs. Its
// movements are "run1", "attack1" and "death1", or their "2" variants with
// anger where the armature has them. After its death it is empty and does
// nothing more. Main thread only.
class SoldierAnim : public vela::VLNode {
public:
    static SoldierAnim* create(const char* name);
    using VLNode::init;
    bool init(const char* name);

    void playStandAnim();
    // Starts the run `startFraction` of the way into the movement (0 or
    // less: at its start) and sways after that many seconds.
    void playRunAnim(float startFraction);
    void playAttackAnim(float);
    void playDeathAnim();
    void stopAnim();
    void setAnger(bool flag) { anger = flag; }
    void setAnimScale(float scale);
    // Called after each completed or looped movement but a finished death.
    void registerAnimCallback(vela::VLObject* target, vela::SEL_CallFuncO selector);

    // One sway step; the group calls it every frame while running.
    void update(float dt) override;
    void onExit() override;

    BattleControlAnim* getArmature() const { return armature; }
    bool isSwaying() const { return swaying; }

private:
    // The movement of that kind ("run", "attack", "death"), with anger's variant when there is one.
    std::string movementOf(const char* kind) const;
    void play(const std::string& movement);
    void onPlayRun(float);
    void releaseArmature();
    void animCallback(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                      const char* movement);

    BattleControlAnim* armature = nullptr;  // a child
    unsigned int swayCount = 0;
    bool anger = false;
    bool swaying = false;
    vela::VLObject* callbackTarget = nullptr;
    vela::SEL_CallFuncO callbackSelector = nullptr;
};

// The three figures of one unit, standing at (0, 10), (17, -4) and
// (-12, -7) from the first non-zero soldier count on, whatever the count.
// Every request goes to all of them; their run phases come from the C
// library's generator, which is the screen's, never the battle's. Only the
// first figure's completions reach the group's callback. Main thread only.
class SoldierAnimGroup : public vela::VLNode {
public:
    static constexpr size_t kFigures = 3;

    static SoldierAnimGroup* create(const char* name, unsigned int count);
    using VLNode::init;
    bool init(const char* name, unsigned int count);

    void setSoldierCount(unsigned int count);
    void playStandAnim();
    void playRunAnim();
    void playAttackAnim(float value);
    void playDeathAnim();
    void stopAnim();
    void setAnger(bool flag);
    void setAnimScale(float scale);
    void registerAnimCallback(vela::VLObject* target, vela::SEL_CallFuncO selector);
    // The same for a view: the function runs at the end of each cycle of the first figure.
    void registerAnimCallback(std::function<void()> listener) { loopListener = std::move(listener); }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // Draws the figures after reading what their draws read, figure beside figure.
    void visit() override;

    const std::vector<SoldierAnim*>& getFigures() const { return figures; }
    // In its run animation.
    bool isRunAnimPlaying() const { return running; }

private:
    void createAnim();
    void endedCreate();
    void onAnimComplete(vela::VLObject* figure);
    template <typename Fn>
    void forEachFigure(Fn fn);

    bool running = false;
    bool anger = false;
    std::vector<SoldierAnim*> figures;  // children
    std::vector<SoldierAnim*> spares;   // children
    std::string name;
    unsigned int count = 0;
    float attackValue = 0;
    vela::VLObject* callbackTarget = nullptr;
    vela::SEL_CallFuncO callbackSelector = nullptr;
    std::function<void()> loopListener;
};
