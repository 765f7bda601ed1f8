#pragma once

#include "battle/player/SkillState.h"

#include <memory>
#include <optional>

class CArmy;
class CCity;
class CFiniteStateMachine;
class HarmNumeral;
class SoldierView;
struct SoldierLook;
struct SynthesizeGeneralCityDef;

namespace battle {
// The soldier figures' folder: a kind's armature is <path><kind>/<kind>.ExportJson.
inline constexpr const char* Soldier_Path = "battle/soldiers/";
// The figures of the units a dynamic city sends (city types 22, 23, 24).
inline constexpr const char* Soldier_Special_speed = "battle/soldiers/saicheshou/saicheshou";
inline constexpr const char* Soldier_Special_attack = "battle/soldiers/zhadanren/zhadanren";
inline constexpr const char* Soldier_Special_constribe = "battle/soldiers/jiuhuyuan/jiuhuyuan";
}  // namespace battle

// One body of soldiers that marches, fights and dies as one: a circle on the
// map with a soldier count, a heading and a facing (logic fields, which its
// view is told). Its army makes it and releases it into the world; its
// state machine runs once per logic step and hears the unit's messages, and
// its states walk it along the army's path. A released unit enters
// MarchStateName, a dying one DeathStateName. Main thread only.
//
//     CSoldier* unit = new CSoldier(serial, army, map);
//     unit->init(10, 23.0, 69.0, resource, false);
//     ...
//     unit->soldierAction();  // by the army: into the world
class CSoldier : public CSkillStateOwner {
public:
    static constexpr const char* MarchStateName = "CMarchState";
    static constexpr const char* FindPropStateName = "CFindPropState";
    static constexpr const char* DeathStateName = "CDeathState";

    CSoldier(unsigned int serialId, CArmy* army, CMapLayer* map);
    ~CSoldier() override;

    // The body as a soldier unit, or null for another kind of body.
    static CSoldier* ofBody(CCollisionEntity* body)
    {
        return body != nullptr && body->isSoldierBody() ? static_cast<CSoldier*>(body) : nullptr;
    }

    // Sets the radii and the count, makes the unit's view and adds its
    // states (none entered yet). False for a count below 1: such a unit would
    // be dead before it set out.
    bool init(double soldiers, double collisionRadius, double eyeRadius, const char* resource, bool anger);
    // Released by the army: in the world and active.
    void soldierAction();
    // Lets go of the army, the view and the states, whose enemies may hold
    // this unit in turn: the end of a battle.
    void endBattle() { clear(); }

    void addToWorld() override;
    void removedFromWorld() override;
    void onAdded() override;
    // The current state's exit, before the unit leaves the collision world.
    void onRemoved() override;
    void syncUpdate(double step) override;
    void handleMessage(CBaseMessage* message) override;
    void writeState(CStateWriter& writer) const override;

    // Combat values: what the unit's skill states add to the owner's, raised
    // by the owner's synthesize cities; the states alone without an owner.
    double getAttack() override;
    double getDefence() override;
    double getConscribe() override;
    double getWalkSpeed() override;
    double getCrit() override;
    double getAntiCrit() override;
    double getHit() override;
    double getEvade() override;
    // Seconds between two attacks: one, and what the states add.
    double getAttackInterval() override { return getSkillAttackInterval() + 1.0; }

    // Combat. An attack computes both hits of an exchange from the two
    // sides' strengths, so that any fight ends within a few hits; the hit
    // on the target lands first. Consecutive hits on one target shorten the
    // fight further.
    void attackCity(CCity* city);
    void attackSoldier(CSoldier* enemy);
    // Applies a hit of `attacker`; the unit's state sees a death at its next
    // step. A hit above the count kills, unless a skill of the unit's own
    // for a low count takes it over.
    void onBeAttack(CBaseGameUnit* attacker, HarmNumeral* harm);
    // After the unit's own hit: nothing hears it (the other points of a hit
    // go through raiseHitPoint).
    void onAfterToAttack(CSkillOwner*, HarmNumeral*) {}
    double getCritMultiples() const;
    // Skill states may forbid both.
    bool isCanFindEnemy() const { return !anyState(&CSkillState::getUnable_FindEnemy); }
    bool isCanBeEnemyFind() const { return !anyState(&CSkillState::getUnable_BeEnemyFind); }

    // One step towards (x, y), unless the step would overshoot the point.
    // Gives the step's length (getWalkSpeedByFrame() until the combat values
    // change) when it read it, nothing when the unit may not walk.
    std::optional<double> walk(double x, double y);
    bool isCanWalk() const { return statesAllow(&CSkillState::getUnable_Walk); }
    double getWalkSpeedByFrame();
    void updateWalkSpeed() { speedChanged = true; }
    const CVector2D& getVelocity() const { return velocity; }
    unsigned int getWalkPathIdx() const { return walkPathIdx; }
    void setWalkPathIdx(unsigned int index) { walkPathIdx = index; }

    double getCurSoldiers() const { return curSoldiers; }
    void setCurSoldier(double soldiers);
    double getMaxSoldiers() const { return maxSoldiers; }
    void setMaxSoldiers(double soldiers) { maxSoldiers = soldiers; }
    bool isDeath() const { return curSoldiers < 1.0; }
    // Into the death state, which raises the death-before point and drops
    // the skills; a unit that is dying already goes on dying.
    void death();
    // A timed copy (lifetime above 0) takes no new skills.
    void addSkill(CSkill* skill) override;

    CArmy* getArmy() const { return army; }
    // Retains the new army, releases the old.
    void setArmy(CArmy* next);
    unsigned int getSoldierSerialId() const { return serialId; }
    bool isSoldierActive() const { return active; }
    void setSoldierActive(bool value) { active = value; }
    bool isCloneSoldier() const { return clone; }
    void setIsCloneSoldier() { clone = true; }
    // Milliseconds a timed copy has left: 0 unlimited, -1 run out.
    int getDurationTime() const { return lifetime; }
    void setDurationTime(int milliseconds) { lifetime = milliseconds; }
    int getTeam() const;
    int getOwnerLevel() const;
    CCity* luaGetFromCity() const;
    CCity* luaGetToCity() const;
    // The first city in map order held by another side; distance plays no part.
    CCity* getLatelyEnemyCity() const;
    bool isStealth() const { return false; }
    // The figures' animations, turned to the unit's facing.
    void playWalkAnim();
    void playDeathAnim();
    void playAttackAnim();
    void stopAnim();
    void luaSetCurSoldiers(double soldiers) { setCurSoldier(soldiers); }
    SoldierView* getView() const { return view.get(); }
    // Whether the unit asked its view for the morale effect: while its owner
    // holds a windmill city (decided at every step).
    bool isShowShiQiAnim() const { return moraleShown; }
    // Morale rose (a windmill city of the owner): the figures swell once.
    void playShiQiIncAnim();
    // The skill of a map prop the unit picked up; no prop gives one yet.
    int getPickupPropSkillId() const { return 0; }
    // The count takes its side's colour: the local side's, or its team's.
    void setNumColor();
    // After a change of holder: while the script hides enemy numbers, the
    // count hides for an enemy holder and shows again for the local team.
    void showOwnersCount();
    // Made by init(); the unit's states join it as it sets out. Null after clear().
    CFiniteStateMachine* getStateMachine() const { return machine; }

private:
    // Shows or hides the number by battle mode and colours it by owner.
    void initView();
    bool isEnemyCountHidden() const;
    void updateDirection();
    void checkDenseFog();
    // The length of one step at that walk speed, kept while the speed stays.
    double stepLengthAt(double walkSpeed);
    double combatValue(double (CSkillOwner::*skill)() const, double (CBattlePlayer::*value)(),
                       int SynthesizeGeneralCityDef::*bonus) const;
    // Shows the morale effect while the owner holds a windmill city.
    void updateMoraleEffect(double step);
    // The figures of units sent by the dynamic cities (types 22 to 24), else
    // the army's.
    SoldierLook lookOf(double soldiers, const char* resource, bool anger) const;
    void clear();
    // Counts the hit on a new target from the first again.
    void noteTarget(unsigned int cityId, unsigned int serial);
    // One hit of an exchange landing on `target`, or its miss shown.
    void strike(CSoldier* target, HarmNumeral* harm);
    // A hit above the count: the kill, its numbers and its statistics.
    void takeLethalHit(CBaseGameUnit* attacker, CSkillOwner* striker, const HarmNumeral& harm, bool harmless);
    // Trace lines of the debug switches (SoldierTrace.cpp); callers test the switch.
    void traceAddToWorld(const CVector2D& start);
    void traceUpdate();
    void traceWalkTowards(double x, double y);
    void traceHeading();
    void traceWalkEnd(double walkSpeed, double length, double distance);
    // The step speed worked out anew (`changed`) or as it stands.
    void traceStepSpeed(bool changed, double walkSpeed);

    std::unique_ptr<SoldierView> view;
    CFiniteStateMachine* machine = nullptr;
    double curSoldiers = 0;
    double maxSoldiers = 0;
    bool active = false;
    CArmy* army = nullptr;
    CVector2D velocity;
    float facing = -1.0f;
    unsigned int walkPathIdx = 0;
    bool speedChanged = true;
    double cachedWalkSpeed = 0;
    double stepSpeed = 0;
    unsigned int serialId;
    int lifetime = 0;
    // Set for a unit that entered at its army's start; clones and copies
    // placed by their maker are not checked against the dense fog.
    bool checksDenseFog = false;
    // What the unit last asked of its view; display only, not in the state hash.
    bool moraleShown = false;
    bool clone = false;
    unsigned int lastAttackedCity = 0;
    unsigned int lastAttackedSoldier = 0;
    unsigned int hitsOnTarget = 0;
};
