// The acts on numbers: attribute attachments, the hit being worked out,
// soldier counts and the kill credit of skills.
#include "battle/BattleDataManager.h"
#include "battle/SkillPresentation.h"
#include "battle/city/City.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/SkillActExecute.h"
#include "battle/player/SkillActTable.h"
#include "battle/player/SkillRecords.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLArray.h"

#include <cstdio>

namespace {

// The bits combine into the `type` mask an act passes in, so a type of 5 selects the common and
// the crit part, and 15 selects all four. A part whose bit is missing from the mask is left out of
// the sum or the reduction.
constexpr int kHarmCommon = 1;
constexpr int kHarmExtra = 2;
constexpr int kHarmCrit = 4;
constexpr int kHarmSkill = 8;

// The four parts of a hit, in the order every harm act visits them.
struct HarmPart {
    int bit;
    double (HarmNumeral::*get)() const;
    void (HarmNumeral::*set)(double);
};
// The member pointers let one loop read and write any part. The row order matters where an amount
// runs out on the way: `absorb` and `attach_Absorb_Harm` drain common harm first and skill harm
// last.
constexpr HarmPart kHarmParts[] = {{kHarmCommon, &HarmNumeral::getCommonHarm, &HarmNumeral::setCommonHarm},
                                   {kHarmExtra, &HarmNumeral::getExtraHarm, &HarmNumeral::setExtraHarm},
                                   {kHarmCrit, &HarmNumeral::getCritHarm, &HarmNumeral::setCritHarm},
                                   {kHarmSkill, &HarmNumeral::getSkillHarm, &HarmNumeral::setSkillHarm}};

// Gives the hit that the skill's owner is working on, or null when there is no owner or no hit.
// The harm acts treat null as nothing to do, and changes made through the pointer act on the
// owner's own hit.
HarmNumeral* pendingHarm(CSkill* skill)
{
    return skill->getOwner() != nullptr ? skill->getOwner()->getTempHarmNumeral() : nullptr;
}

// Takes up to `remaining` off the selected parts in order; the parts'
// sum after it.
double absorb(HarmNumeral* harm, int type, double remaining)
{
    // The sum covers the selected parts as they stand after the reduction. Taking 120 from common
    // 100 and extra 50 leaves 0 and 30, and 30 is returned.
    double sum = 0;
    for (const HarmPart& part : kHarmParts) {
        if ((type & part.bit) == 0) {
            continue;
        }
        const double value = (harm->*part.get)();
        if (remaining > value) {
            remaining -= value;
            (harm->*part.set)(0);
        } else {
            (harm->*part.set)(value - remaining);
            // From here on nothing more is taken, but the loop has to go on so that the later
            // selected parts still enter the sum.
            remaining = 0;
        }
        sum += (harm->*part.get)();
    }
    return sum;
}

// Callers that build a head text ask this first, so no formatting is done while the log is off.
bool tracesHarmActs()
{
    return battle::BattleDebugFlag::getInstance()->m_bLogSkillAct;
}

// A harm act's trace line: its tag, what the act worked with (`head`,
// already formatted) and the hit's four parts.
void traceHarm(const char* tag, const char* head, const HarmNumeral* harm)
{
    battle::BattleDebugFlag::SyncLog(
        "String - %s : %s commonHarm(%.10f) extraHarm(%.10f) critHarm(%.10f) skillHarm(%.10f)", tag, head,
        harm->getCommonHarm(), harm->getExtraHarm(), harm->getCritHarm(), harm->getSkillHarm());
}

void traceHarmTotal(const char* tag, const HarmNumeral* harm)
{
    if (tracesHarmActs()) {
        // `snprintf` is bounded by the buffer, so a very large number is cut off in the trace and
        // cannot run past the end.
        char head[64];
        std::snprintf(head, sizeof head, "harm(%.10f)", harm->getTotalHarm());
        traceHarm(tag, head, harm);
    }
}

// `sum` is printed as totalHarm, but it is what `absorb` returned: the selected parts after the
// flat reduction, not the whole hit.
void traceResist(const char* tag, const HarmNumeral* harm, double flat, double sum, double percent, double resisted)
{
    if (tracesHarmActs()) {
        char head[160];
        std::snprintf(head, sizeof head, "harm(%.10f) totalHarm(%.10f) percent(%.10f) resistHarm(%.10f)", flat, sum,
                      percent, resisted);
        traceHarm(tag, head, harm);
    }
}

void traceAbsorb(const char* tag, const HarmNumeral* harm, int type, double maximum, double left, double absorbed)
{
    if (tracesHarmActs()) {
        char head[160];
        std::snprintf(head, sizeof head, "type(%d) max(%.10f) left(%.10f) curAbsorb(%.10f)", type, maximum, left,
                      absorbed);
        traceHarm(tag, head, harm);
    }
}

// Takes `d` soldiers from a city or soldier unit; a unit's loss is the
// skill's side's kill.
void passHarm(CSkill* skill, vela::VLObject* target, double d)
{
    // A city's loss is applied without any kill credit; that is given only in the soldier branch.
    if (auto* city = dynamic_cast<CCity*>(target)) {
        city->luaSetCityCurSoldiers(city->getCurSoldiers() - d);
    } else if (auto* soldier = dynamic_cast<CSoldier*>(target)) {
        // The count is lowered before `isDeath` is asked, so the kill credit sees the unit as this
        // loss leaves it.
        soldier->luaSetCurSoldiers(soldier->getCurSoldiers() - d);
        CSkillActExecute::setSkillKillSoldier(skill, d, soldier->isDeath());
    }
}

// A city of these types counts its garrison as its maximum.
bool countsGarrisonAsMaximum(const CCity* city)
{
    return city->getType() == 21 || city->getType() == 26;
}

// Either of the two log flags turns this line on. `count` is the number of soldiers the target
// ends up with, not the size of the change.
void traceCount(bool increase, bool city, double count)
{
    if (tracesHarmActs() || battle::BattleDebugFlag::getInstance()->m_bLogSoldierCount) {
        battle::BattleDebugFlag::SyncLog("String - skill_%s_soldier => %s : count : %.10f",
                                         increase ? "increase" : "decrease", city ? "city" : "soldier", count);
    }
}

}  // namespace

// Shared by the plain attribute attachments. A non-zero `value` is stored as it is and `percent`
// is then ignored; with a `value` of 0 the percentage of the holder's attribute is stored. For an
// attack of 150, value 0 and percent 20 store 30, while value 5 and percent 20 store 5. Nothing
// happens when the skill is not a state or has no owner.
void CSkillActExecute::attachShareOf(CSkill* skill, double value, double percent, UnitAttribute attribute,
                                     StateSetter setter)
{
    auto* state = dynamic_cast<CSkillState*>(skill);
    CSkillOwner* holder = skill->getOwner();
    if (state != nullptr && holder != nullptr) {
        (state->*setter)(value != 0 ? value : (holder->*attribute)() * percent / 100);
    }
}

void CSkillActExecute::attachAttackInteval(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getAttackInterval, &CSkillState::setAttachAttackInterval);
}

void CSkillActExecute::attachWalkspeed(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getWalkSpeed, &CSkillState::setAttach_Walkspeed);
}

// Does not go through `attachShareOf`, because the percentage is taken from what `calcWalkSpeed`
// returns for the player's level and the holder's walk speed, not from the attribute itself.
void CSkillActExecute::attachWalkspeedValue(CSkill* skill, double value, double percent)
{
    auto* state = dynamic_cast<CSkillState*>(skill);
    CSkillOwner* holder = skill->getOwner();
    if (state == nullptr || holder == nullptr) {
        return;
    }
    // A holder without a player is calculated at level 0.
    const int level = holder->getOwner() != nullptr ? holder->getOwner()->getLevel() : 0;
    const double attached =
        value != 0 ? value : HarmNumeral::calcWalkSpeed(level, holder->getWalkSpeed()) * percent / 100;
    // Stored before `updateWalkSpeed` is called, so that the update runs with the new attachment
    // in place. The update is requested only for soldier units and only for a non-zero attachment.
    state->setAttach_WalkspeedValue(attached);
    auto* soldier = dynamic_cast<CSoldier*>(holder);
    if (attached != 0 && soldier != nullptr) {
        soldier->updateWalkSpeed();
    }
}

void CSkillActExecute::attachAttack(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getAttack, &CSkillState::setAttachAttack);
}

void CSkillActExecute::attachDefence(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getDefence, &CSkillState::setAttach_Defence);
}

void CSkillActExecute::attachConscribe(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getConscribe, &CSkillState::setAttach_Conscribe);
}

// Here `value` and `percent` do not exclude each other: both are stored, the percentage undivided,
// and no share of the holder's attribute is worked out.
void CSkillActExecute::attachConscribeSpeed(CSkill* skill, double value, double percent)
{
    auto* state = dynamic_cast<CSkillState*>(skill);
    if (state != nullptr && skill->getOwner() != nullptr) {
        state->setAttach_ConscribeSpeed(value);
        state->setAttach_ConscribeSpeedRate(percent);
    }
}

void CSkillActExecute::attachCrit(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getCrit, &CSkillState::setAttach_Crit);
}

void CSkillActExecute::attachAnticrit(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getAntiCrit, &CSkillState::setAttach_Anticrit);
}

void CSkillActExecute::attachEvade(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getEvade, &CSkillState::setAttach_Evade);
}

void CSkillActExecute::attachHit(CSkill* skill, double value, double percent)
{
    attachShareOf(skill, value, percent, &CBaseGameUnit::getHit, &CSkillState::setAttach_Hit);
}

// The result tells whether the code is one of the harm acts, not whether it had an effect. An act
// with too few parameters does nothing and still returns true; false is kept for codes outside
// this group.
bool CSkillActExecute::runHarmAct(SkillAct* act, CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary,
                                  vela::VLArray* merged)
{
    switch (act->code) {
    case kActAttachHarm:
    case kActResistHarm:
        // The parameters are the part mask, the flat amount and the percentage, in that order.
        if (act->paramCount() >= 3) {
            (act->code == kActAttachHarm ? attach_Harm : attach_Resist_Harm)(skill, act->intParam(0), act->realParam(1),
                                                                             act->realParam(2));
        }
        return true;
    case kActAbsorbHarm:
    case kActSuckHarm:
        if (act->paramCount() >= 2) {
            (act->code == kActAbsorbHarm ? attach_Absorb_Harm : attach_Suck_Harm)(skill, act->intParam(0),
                                                                                  act->realParam(1));
        }
        return true;
    case kActReboundHarm:
        // The first percentage is read as an integer and the second as a real number. The third
        // parameter is optional; without it the harm is not divided among the targets.
        if (act->paramCount() >= 2) {
            attach_Rebound_Harm(skill, primary, secondary, act->intParam(0), act->realParam(1),
                                act->paramCount() >= 3 && act->intParam(2) != 0);
        }
        return true;
    case kActAreaHarm:
        execAreaHarm(act, skill, primary, secondary);
        return true;
    // This act takes the merged list because it has one percentage for all targets. Rebound and
    // area harm need the two lists apart, since each list has its own.
    case kActTransformHarm:
        transformHarm(act, skill, merged);
        return true;
    default:
        return false;
    }
}

// With parts of 100, 20, 50 and 10, a type of 5 gives 100 + 50 = 150. A mask that holds none of
// the four bits gives 0.
double CSkillActExecute::getHarmByType(int type, HarmNumeral* harm)
{
    double sum = 0;
    for (const HarmPart& part : kHarmParts) {
        if (type & part.bit) {
            sum += (harm->*part.get)();
        }
    }
    return sum;
}

// The bonus goes into the skill part whatever parts the mask selects; the mask only decides what
// the percentage is taken from. With common harm 100, skill harm 0, type 1, flat 10 and percent
// 20, skill harm becomes 10 + 20 = 30.
void CSkillActExecute::attach_Harm(CSkill* skill, int type, double flat, double percent)
{
    HarmNumeral* harm = pendingHarm(skill);
    if (harm == nullptr) {
        return;
    }
    if (tracesHarmActs()) {
        char head[128];
        std::snprintf(head, sizeof head, "type(%d) value1(%.10f) value2(%.10f)", type, flat, percent);
        traceHarm("skill-act-attach_harm=>1", head, harm);
    }
    // Read before the flat amount is added, because the mask may include the skill part itself.
    // With skill harm 100, type 8, flat 10 and percent 20 the result is 130; reading it afterwards
    // would give 132.
    const double base = getHarmByType(type, harm);
    harm->setSkillHarm(harm->getSkillHarm() + flat);
    harm->setSkillHarm(harm->getSkillHarm() + base * percent / 100);
    traceHarmTotal("skill-act-attach_harm=>2", harm);
}

// The flat reduction comes first and the percentage applies to what it leaves. For common 100,
// extra 50, type 3, flat 30 and percent 10, the first step leaves 70 and 50, the resisted share is
// 12, and the hit ends with 58 and 50.
void CSkillActExecute::attach_Resist_Harm(CSkill* skill, int type, double flat, double percent)
{
    HarmNumeral* harm = pendingHarm(skill);
    if (harm == nullptr) {
        return;
    }
    traceHarmTotal("skill-act-resist_harm=>1", harm);
    const double sum = absorb(harm, type, flat);
    const double resisted = percent / 100 * sum;
    traceResist("skill-act-resist_harm=>2", harm, flat, sum, percent, resisted);
    absorb(harm, type, resisted);
    traceResist("skill-act-resist_harm=>3", harm, flat, sum, percent, resisted);
    // The floor of 0 covers all four parts, including those outside the mask.
    for (const HarmPart& part : kHarmParts) {
        if ((harm->*part.get)() < 0) {
            (harm->*part.set)(0);
        }
    }
}

// Works as a shield with a capacity that lasts over several hits: the amount absorbed so far is
// kept in the state, so the skill has to be a state. With a maximum of 100 and 80 already
// absorbed, a common part of 50 loses 20 and keeps 30.
void CSkillActExecute::attach_Absorb_Harm(CSkill* skill, int type, double maximum)
{
    HarmNumeral* harm = pendingHarm(skill);
    auto* state = dynamic_cast<CSkillState*>(skill);
    if (harm == nullptr || state == nullptr) {
        return;
    }
    state->setAbsorbHarmType(static_cast<unsigned int>(type));
    state->setMaxAbsorbHarm(maximum);
    // This can be 0 or less when the shield is used up or is now given a smaller maximum; the loop
    // then takes nothing.
    double left = maximum - state->getAbsorbHarm();
    double taken = 0;
    traceAbsorb("skill-act-absorb_harm=>1", harm, type, maximum, left, state->getAbsorbHarm());
    for (const HarmPart& part : kHarmParts) {
        const double value = (harm->*part.get)();
        // Parts at or below 0 are skipped, as a negative one would otherwise raise `left` and
        // lower `taken`.
        if ((type & part.bit) == 0 || left <= 0 || value <= 0) {
            continue;
        }
        if (value > left) {
            taken += left;
            (harm->*part.set)(value - left);
            left = 0;
        } else {
            taken += value;
            left -= value;
            (harm->*part.set)(0);
        }
    }
    state->incAbsorbHarm(taken);
    traceAbsorb("skill-act-absorb_harm=>2", harm, type, maximum, left, state->getAbsorbHarm());
}

// Heals the skill's holder by a percentage of the selected parts and leaves the hit itself
// unchanged. Common harm 200 with type 1 and percent 15 gives 30 soldiers. A holder that is
// neither a soldier unit nor a city gains nothing.
void CSkillActExecute::attach_Suck_Harm(CSkill* skill, int type, double percent)
{
    HarmNumeral* harm = pendingHarm(skill);
    if (harm == nullptr) {
        return;
    }
    const double rate = percent / 100;
    double gain = 0;
    for (const HarmPart& part : kHarmParts) {
        if (type & part.bit) {
            gain += (harm->*part.get)() * rate;
        }
    }
    CSkillOwner* holder = skill->getOwner();
    if (auto* soldier = dynamic_cast<CSoldier*>(holder)) {
        soldier->luaSetCurSoldiers(soldier->getCurSoldiers() + gain);
    } else if (auto* city = dynamic_cast<CCity*>(holder)) {
        city->luaSetCityCurSoldiers(city->getCurSoldiers() + gain);
    }
}

// Sends a percentage of the whole hit to the targets in both lists without reducing the hit. With
// `share`, every amount is divided by the number of targets in the two lists together: a hit of
// 300 at 50 percent for two primary targets and 20 percent for one secondary target passes 50, 50
// and 20.
void CSkillActExecute::attach_Rebound_Harm(CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary,
                                           double primaryPercent, double secondaryPercent, bool share)
{
    HarmNumeral* harm = pendingHarm(skill);
    if (harm == nullptr) {
        return;
    }
    const double total = harm->getTotalHarm();
    // A null list counts as empty. Both counts are needed before the first pass, because the
    // divisor spans the two lists.
    const unsigned int nA = primary != nullptr ? primary->count() : 0;
    const unsigned int nB = secondary != nullptr ? secondary->count() : 0;
    auto pass = [&](vela::VLArray* list, unsigned int count, double percent) {
        for (unsigned int i = 0; i < count; ++i) {
            double d = total * percent / 100;
            if (share) {
                // The divisor cannot be 0 here, since the loop body runs only when one of the
                // lists has an entry.
                d = d / (nA + nB);
            }
            passHarm(skill, list->objectAtIndex(i), d);
        }
    };
    pass(primary, nA, primaryPercent);
    pass(secondary, nB, secondaryPercent);
}

// Each target takes the full percentage of its list, with no division by the number of targets. A
// hit of 200 with parameters 50 and 25 costs a primary target 100 and a secondary one 50.
void CSkillActExecute::execAreaHarm(SkillAct* act, CSkill* skill, vela::VLArray* primary, vela::VLArray* secondary)
{
    HarmNumeral* harm = pendingHarm(skill);
    if (harm == nullptr || act->paramCount() < 2) {
        return;
    }
    // Read once before any harm is passed on, so all targets are measured against the same total.
    const double total = harm->getTotalHarm();
    const double percents[] = {act->realParam(0), act->realParam(1)};
    vela::VLArray* lists[] = {primary, secondary};
    for (int i = 0; i < 2; ++i) {
        const unsigned int count = lists[i] != nullptr ? lists[i]->count() : 0;
        for (unsigned int j = 0; j < count; ++j) {
            passHarm(skill, lists[i]->objectAtIndex(j), total * percents[i] / 100);
        }
    }
}

// Turns the hit into soldiers for the targets and then empties it. Each city or soldier unit gains
// the full amount: a hit of 400 at 25 percent gives each of them 100. `targets` must not be null.
void CSkillActExecute::transformHarm(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    HarmNumeral* harm = pendingHarm(skill);
    if (harm == nullptr || act->paramCount() == 0) {
        return;
    }
    const double value = harm->getTotalHarm() * act->realParam(0) / 100;
    // A negative amount leaves the hit as it was. An amount of 0 passes, so the hit is still
    // emptied below.
    if (value < 0) {
        return;
    }
    for (vela::VLObject* target : *targets) {
        if (auto* city = dynamic_cast<CCity*>(target)) {
            SkillPresentation::current().showUnitValue(city, static_cast<float>(value), battle::kNumberGain);
            city->luaSetCityCurSoldiers(city->getCurSoldiers() + value);
        } else if (auto* soldier = dynamic_cast<CSoldier*>(target)) {
            SkillPresentation::current().showUnitValue(soldier, static_cast<float>(value), battle::kNumberGain);
            soldier->setCurSoldier(soldier->getCurSoldiers() + value);
        }
    }
    // Must come after the total has been read. The hit is emptied even when no target could take
    // the gain.
    for (const HarmPart& part : kHarmParts) {
        (harm->*part.set)(0);
    }
    // The flags go with the numbers, so the emptied hit no longer counts as a miss or a critical
    // one.
    harm->isMiss = false;
    harm->isCrit = false;
}

// A negative number is dropped together with its army kill, whereas 0 is let through, so a
// destroyed unit can be counted even when no soldiers are added.
void CSkillActExecute::setSkillKillSoldier(CSkill* skill, double killed, bool armyKilled)
{
    if (killed < 0) {
        return;
    }
    // For a state the credit goes to the player it came from; for other skills it goes to the
    // skill's owner player.
    auto* state = dynamic_cast<CSkillState*>(skill);
    CBattlePlayer* player = state != nullptr ? state->getFromPlayer() : skill->getOwnerPlayer();
    if (player == nullptr) {
        return;
    }
    if (armyKilled) {
        player->setKillArmyCount(player->getKillArmyCount() + 1);
    }
    player->addKillSoldiersCount(static_cast<float>(killed));
}

// The parameters are a fixed amount, a percentage of the maximum and a percentage of the count,
// the last two optional and 0 when left out. They are applied in another order: amount, count,
// maximum. With 1000 soldiers, a maximum of 2000 and parameters 100, 10 and 5, an increase goes
// 1100, 1155, 1355 and a decrease goes 900, 855, 655.
void CSkillActExecute::increaseOrDecreaseSoldiers(SkillAct* act, CSkill* skill, vela::VLArray* targets)
{
    if (act->paramCount() == 0) {
        return;
    }
    const bool increase = act->code == kActIncreaseSoldier;
    const double amount = act->realParam(0);
    const double maxRate = act->paramCount() >= 2 ? act->realParam(1) / 100 : 0;
    const double countRate = act->paramCount() >= 3 ? act->realParam(2) / 100 : 0;
    for (vela::VLObject* target : *targets) {
        auto* city = dynamic_cast<CCity*>(target);
        auto* soldier = dynamic_cast<CSoldier*>(target);
        auto* owner = dynamic_cast<CSkillStateOwner*>(target);
        // Units that are already dead are passed over, so they are neither changed nor credited as
        // a kill again.
        if ((city == nullptr && soldier == nullptr) || (soldier != nullptr && soldier->isDeath())) {
            continue;
        }
        if ((increase && owner->isIgnoreIncreaseSoldier()) || (!increase && owner->isIgnoreDecreaseSoldier())) {
            continue;
        }
        const double current = city != nullptr ? city->getCurSoldiers() : soldier->getCurSoldiers();
        double maximum = soldier != nullptr ? soldier->getMaxSoldiers() : city->getMaxSoldiers();
        // For these cities the percentage of the maximum becomes a percentage of the present
        // garrison: 10 percent with 500 soldiers inside is 50.
        if (city != nullptr && countsGarrisonAsMaximum(city)) {
            maximum = current;
        }
        double next = current;
        double killed = 0;
        if (increase) {
            next = next + amount;
            next = next + next * countRate;
            next = next + maximum * maxRate;
        } else {
            killed = amount;
            next = next - amount;
            // `killed` has to take its share before `next` is lowered, or the two would use
            // different counts. In the example above it grows 100, 145, 345, which matches 1000 -
            // 655.
            killed = killed + next * countRate;
            next = next - next * countRate;
            killed = killed + maximum * maxRate;
            next = next - maximum * maxRate;
        }
        // The size of the change without its sign; gain or loss is told by the number kind passed
        // along with it.
        const double shown = next > current ? next - current : current - next;
        SkillPresentation::current().showUnitValue(owner, static_cast<float>(shown),
                                                   increase ? battle::kNumberGain : battle::kNumberSkill);
        traceCount(increase, city != nullptr, next);
        // Cities end here, with neither the attack sound nor any kill credit.
        if (city != nullptr) {
            city->setCurSoldiers(next, false);
            continue;
        }
        if (current > next) {
            CBattleDataManager::sharedBattleDataManager()->playSound("sound/skill_attack.mp3");
        }
        soldier->setCurSoldier(next);
        // Comes after the new count is set, so that `isDeath` reflects it. For an increase
        // `killed` is still 0 and adds no soldiers to the credit.
        setSkillKillSoldier(skill, killed, soldier->isDeath());
    }
}
