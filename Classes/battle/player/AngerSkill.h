#pragma once

#include "battle/player/Skill.h"

struct AngerSkillRecord;
class CCity;
class CSoldier;

// The second kind of skill a side or general carries, from an anger skill
// record. Cast like a plain skill; once started it runs for its duration
// and, at once and then every interval, picks its targets anew among all
// soldier units and cities of the map (of its kinds and sides, passing the
// first condition of each list), thins them at random (call id 10) to its
// count, and runs its city acts on the cities and its soldier acts on the
// soldier units, handing them its remaining time. It cools down from its
// start. Main thread, logic steps only.
class AngerSkill : public CSkill {
public:
    // False for an id without a record or a null owner.
    bool init(int skillId, CBattlePlayer* owner);

    const AngerSkillRecord* getInfo() const { return info; }
    bool isStart() const { return started; }
    // Starts the run; false while cooling or already running.
    bool start();
    void syncUpdate(double step);
    // Seconds left of the run; 0 while not started.
    double getRemainingTime() const;
    void execAct();

private:
    void updateExec(double dt);
    bool isTarget(CBaseGameUnit* unit, int kind) const;
    bool checkCond(const SkillConds& conds, CSkillOwner* unit);
    void onStop();
    // The run's full-screen animation, shown on the owner's own client only.
    bool isOwnersClient() const;
    void playDurationAnim();
    void stopDurationAnim();

    const AngerSkillRecord* info = nullptr;
    SkillConds cityConds;
    SkillActs cityActs;
    SkillConds soldierConds;
    SkillActs soldierActs;
    double execAccumulator = 0;
    double durationElapsed = 0;
    bool started = false;
};
