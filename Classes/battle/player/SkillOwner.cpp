/*
 * Keeps a unit's skills and states together in one list and answers everything from it. Trigger
 * points and updates are passed to the entries in list order, while sums and flags are worked out
 * afresh at each call by picking the states out with a dynamic cast, so no total has to be kept up
 * to date. A skill is told of its owner before it enters the list and of its removal after it has
 * left. The context of a trigger is set before the point is raised and is gone afterwards, even
 * when the unit is silenced.
 */
#include "battle/player/SkillOwner.h"

#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLArray.h"

namespace {

// Indexed by the value of SkillPoint, so the order must follow the enum. The fifteen texts cover 0
// to 14; kClick, 15, has none and has to be answered before the lookup.
constexpr const char* kPointTexts[] = {
    "to_attack",     "be_attack",    "be_attack_later", "sendtroops_to_attack", "sendtroops_to_reinforce",
    "to_reinforce",  "be_reinforce", "enter_city",      "arrive_city",          "general_enter",
    "general_leave", "lost_city",    "soldier_death",   "soldier_life_low",     "kill_soldier"};

// The first skill of the list with that id, or null.
CSkill* findSkill(CLinkedList* skills, unsigned int id)
{
    CLinkedListIterator* it = skills->beginIter();
    // The iterator starts before the first entry, so nextIter comes before each getContent.
    while (it->nextIter()) {
        auto* skill = dynamic_cast<CSkill*>(it->getContent());
        if (skill != nullptr && skill->getSkillId() == id) {
            return skill;
        }
    }
    return nullptr;
}

}  // namespace

bool isSkillPointOf(const std::string& point, SkillPoint event)
{
    if (event == SkillPoint::kClick) {
        return true;
    }
    // The general text matches either send event; the exact texts, such as "sendtroops_to_attack",
    // are still matched by the table below.
    if ((event == SkillPoint::kSendtroopsToAttack || event == SkillPoint::kSendtroopsToReinforce) &&
        point == "send_troops") {
        return true;
    }
    return point == kPointTexts[static_cast<int>(event)];
}

CSkillOwner::CSkillOwner(CMapLayer* mapLayer)
    : CBaseGameUnit(mapLayer), skills(CLinkedList::create()), tempArmy(vela::VLArray::create())
{
    // These references are held for the owner's whole life and given back in the destructor.
    skills->retain();
    tempArmy->retain();
}

CSkillOwner::~CSkillOwner()
{
    // The skills go first, while the list still exists. By now the derived part of the unit is
    // destroyed, so a dynamic_cast of the owner to CSoldier gives null and virtual calls end in
    // this class.
    removeAllSkill();
    tempArmy->release();
    skills->release();
}

void CSkillOwner::addSkill(CSkill* skill)
{
    if (skill == nullptr || isHasSkill(skill->getSkillId())) {
        return;
    }
    // Whatever onAdded sets off runs while the skill is not yet in the list: isHasSkill does not
    // find it, and the sums leave it out.
    skill->onAdded(this);
    skills->add(skill);
}

void CSkillOwner::removeSkill(unsigned int id)
{
    CSkill* skill = findSkill(skills, id);
    if (skill == nullptr) {
        return;
    }
    // The skill leaves the list before it is told, so the sums read from here on no longer count
    // it. The owner's reference is kept until the last line, because the object is still used in
    // between.
    skills->del(skill);
    skill->onRemoved(this);
    auto* state = dynamic_cast<CSkillState*>(skill);
    auto* soldier = dynamic_cast<CSoldier*>(this);
    // Only a state that changed the walking speed calls for an update. It has to follow the
    // removal, since getSkillWalkSpeed and getSkillWalkSpeedValue would otherwise still include
    // this state.
    if (state != nullptr && soldier != nullptr &&
        (state->getAttach_Walkspeed() != 0 || state->getAttach_WalkspeedValue() != 0)) {
        soldier->updateWalkSpeed();
    }
    skill->release();
}

void CSkillOwner::removeAllSkill()
{
    // Takes the first entry with a new iterator each round, so the loop stays valid if onRemoved
    // changes the list. Unlike removeSkill, it does not update the walking speed.
    while (skills->size() > 0) {
        CLinkedListIterator* it = skills->beginIter();
        it->nextIter();
        auto* skill = static_cast<CSkill*>(it->getContent());
        skills->del(skill);
        skill->onRemoved(this);
        skill->release();
    }
}

bool CSkillOwner::isHasSkill(unsigned int id) const
{
    return findSkill(skills, id) != nullptr;
}

bool CSkillOwner::isHasSamePointSkill(const char* point) const
{
    bool found = false;
    // The walk cannot be broken off from inside; once a match is found, `found ||` merely spares
    // the remaining comparisons.
    forEachContent<CSkill>(skills, [&](CSkill* skill) { found = found || skill->isSamePoint(point); });
    return found;
}

void CSkillOwner::syncSkillUpdate(double dt)
{
    BattleDebugTest::ElapsedCalc& probe = BattleDebugTest::getInstance()->elapsed[BattleDebugTest::kSkillUpdates];
    probe.begin();
    forEachContent<CSkill>(skills, [dt](CSkill* skill) { skill->syncSkillUpdate(dt); });
    probe.ended();
}

void CSkillOwner::onOwnerPlayerChange()
{
    forEachContent<CSkill>(skills, [](CSkill* skill) { skill->onOwnerPlayerChange(); });
}

void CSkillOwner::onSkillTrigger(SkillPoint event, CSkillOwner* source)
{
    // Silence keeps the event from states as well as skills, but not the clearing at the end.
    if (!silence) {
        forEachContent<CSkill>(skills, [event, source](CSkill* skill) {
            skill->onSkillTrigger(event, source);
            if (event != SkillPoint::kLostCity) {
                return;
            }
            // States outlive the loss of the city and are told of the new owner; a plain skill is
            // removed, but only after the call above let it react.
            if (dynamic_cast<CSkillState*>(skill) != nullptr) {
                skill->onOwnerPlayerChange();
            } else {
                skill->remove();
            }
        });
    }
    // The context serves a single point: a caller that raises two in a row has to set it before
    // each, as raiseHitPoint does.
    clearTempNumerla();
}

double CSkillOwner::sumStates(double (CSkillState::*value)() const) const
{
    // Values may be negative: states of 5 and -2 with a plain skill between them give 3. Since
    // rounding of doubles depends on the order of addition, equal sums need the same list order.
    double sum = 0.0;
    forEachContent<vela::VLObject>(skills, [&](vela::VLObject* object) {
        if (auto* state = dynamic_cast<CSkillState*>(object)) {
            sum += (state->*value)();
        }
    });
    return sum;
}

bool CSkillOwner::statesAllow(bool (CSkillState::*flag)() const) const
{
    // A single forbidding state outweighs any number of allowing ones; a unit without states is
    // allowed everything.
    bool allowed = true;
    forEachContent<vela::VLObject>(skills, [&](vela::VLObject* object) {
        auto* state = dynamic_cast<CSkillState*>(object);
        allowed = allowed && (state == nullptr || (state->*flag)());
    });
    return allowed;
}

bool CSkillOwner::anyState(bool (CSkillState::*flag)() const) const
{
    // The opposite start of statesAllow: without states the answer is false.
    bool found = false;
    forEachContent<vela::VLObject>(skills, [&](vela::VLObject* object) {
        auto* state = dynamic_cast<CSkillState*>(object);
        found = found || (state != nullptr && (state->*flag)());
    });
    return found;
}

// Like the getters that follow, this gives the states' share alone, without any base value of the
// unit, and 0.0 when there are no states.
double CSkillOwner::getSkillAttack() const
{
    return sumStates(&CSkillState::getAttachAttack);
}
double CSkillOwner::getSkillDefence() const
{
    return sumStates(&CSkillState::getAttach_Defence);
}
double CSkillOwner::getSkillConscribe() const
{
    return sumStates(&CSkillState::getAttach_Conscribe);
}
double CSkillOwner::getSkillConscribeSpeedRate() const
{
    return sumStates(&CSkillState::getAttach_ConscribeSpeedRate);
}
double CSkillOwner::getSkillWalkSpeed() const
{
    return sumStates(&CSkillState::getAttach_Walkspeed);
}
// Summed apart from getSkillWalkSpeed; the two are not combined here.
double CSkillOwner::getSkillWalkSpeedValue() const
{
    return sumStates(&CSkillState::getAttach_WalkspeedValue);
}
double CSkillOwner::getSkillHit() const
{
    return sumStates(&CSkillState::getAttach_Hit);
}
double CSkillOwner::getSkillHitRate() const
{
    return sumStates(&CSkillState::getAttach_Hit_Rate);
}
double CSkillOwner::getSkillEvade() const
{
    return sumStates(&CSkillState::getAttach_Evade);
}
double CSkillOwner::getSkillEvadeRate() const
{
    return sumStates(&CSkillState::getAttach_Evade_Rate);
}
double CSkillOwner::getSkillCrit() const
{
    return sumStates(&CSkillState::getAttach_Crit);
}
double CSkillOwner::getSkillCritRate() const
{
    return sumStates(&CSkillState::getAttach_Crit_Rate);
}
double CSkillOwner::getSkillAntiCrit() const
{
    return sumStates(&CSkillState::getAttach_Anticrit);
}
double CSkillOwner::getSkillCritMultiples() const
{
    return sumStates(&CSkillState::getAttach_Crit_Multiples);
}
double CSkillOwner::getSkillAntiCritRate() const
{
    return sumStates(&CSkillState::getAttach_Anti_Crit_Rate);
}
double CSkillOwner::getSkillAttackInterval() const
{
    return sumStates(&CSkillState::getAttachAttackInterval);
}
double CSkillOwner::getSkillMaxSoldiers() const
{
    return sumStates(&CSkillState::getExtraMaxSoldiers);
}
// The rate is only summed, not applied to getSkillMaxSoldiers.
double CSkillOwner::getSkillMaxSoldiersRate() const
{
    return sumStates(&CSkillState::getExtraMaxSoldiersRate);
}
double CSkillOwner::getSkillBulletHarm() const
{
    return sumStates(&CSkillState::getAttachBulletHarm);
}
double CSkillOwner::getSkillBulletHarmRate() const
{
    return sumStates(&CSkillState::getAttachBulletHarmRate);
}

void CSkillOwner::addTempArmySoldier(CSoldier* soldier)
{
    if (soldier != nullptr) {
        tempArmy->addObject(soldier);
    }
}

void CSkillOwner::clearTempNumerla()
{
    // The hit and the reinforcement are only forgotten, not deleted: they belong to whoever set
    // them.
    tempHarm = nullptr;
    tempReinforce = nullptr;
    tempArmy->removeAllObjects();
}

void CSkillOwner::writeSkillState(CStateWriter& writer) const
{
    // The count comes first, then the entries in list order, so the same skills added in another
    // order write a different sequence.
    writer.field("skills", skills->size());
    writer.field("silence", silence);
    forEachContent<CSkill>(skills, [&writer](CSkill* skill) {
        writer.field("skill", skill->getSkillId());
        writer.field("cooling", skill->isCooldown());
        writer.field("castPending", skill->isCastPending());
        // Only states have these two fields, so the number of fields per entry varies.
        if (auto* state = dynamic_cast<CSkillState*>(skill)) {
            writer.field("elapsed", state->getElapsed());
            writer.field("absorbed", state->getAbsorbHarm());
        }
    });
}
