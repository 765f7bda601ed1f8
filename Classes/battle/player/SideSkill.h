#pragma once

class AngerSkill;
class CBattlePlayer;
class CSkill;
class CStateWriter;

// The one skill a side or a general casts, plain or anger, made for the
// side from a skill id (an anger record wins), and its delayed execution:
// a cast waits a fixed time of logic steps, then a plain skill fires its
// click point and an anger skill starts. Main thread, logic steps only.
class SideSkill {
public:
    SideSkill() = default;
    ~SideSkill();
    SideSkill(const SideSkill&) = delete;
    SideSkill& operator=(const SideSkill&) = delete;

    // Nothing when the id names neither kind.
    void make(int skillId, CBattlePlayer* side);
    CSkill* getSkill() const { return skill; }
    AngerSkill* getAngerSkill() const { return angerSkill; }
    bool exists() const { return skill != nullptr || angerSkill != nullptr; }
    // The record's second type: the picture of the cast banner.
    int getPictureType() const;

    unsigned int getSkillId() const;
    int getTargetType() const;
    int getTargetForce() const;
    float getCooldownProgress() const;
    // A plain skill enabled and not cooling; an anger skill not cooling and,
    // when `askRunning`, not running.
    bool isReady(bool askRunning) const;
    // The full-screen animation of the skill's trigger text.
    void showTriggerAnim() const;

    bool isPending() const { return pending; }
    void beginDelay();
    // Counts the delay while it is below `wait` seconds; true on the step
    // the pending skill is due, when the holder runs its execution.
    bool advanceDelay(double wait);
    // The skill's own update, once per logic step.
    void update(double dt);
    // Ends the delay and fires; false when the skill refused to.
    bool execute();
    void writeState(CStateWriter& writer) const;

private:
    CSkill* skill = nullptr;
    AngerSkill* angerSkill = nullptr;
    bool pending = false;
    double timer = 0;
};
