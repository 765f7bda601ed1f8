/*
 * Carries a timed skill from its table record through a run of repeated executions. init resolves
 * the record and parses its act and condition lists, and start opens the run and executes at once.
 * After that, syncUpdate drives everything: it checks the cooldown, then advances one clock for
 * the whole run and another for the gap between executions. execAct reads the run clock through
 * getRemainingTime, so the run state has to be set before it is called.
 */
#include "battle/player/AngerSkill.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleTemplates.h"
#include "battle/SkillPresentation.h"
#include "battle/base/LinkedList.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/SkillActExecute.h"
#include "battle/player/SkillCondCheck.h"
#include "battle/player/SkillTargetSelect.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"

namespace {

constexpr unsigned int kThinCallId = 10;

// A run's length or interval: milliseconds to seconds in single precision.
double seconds(int milliseconds)
{
    // The division is done in float and then widened, so 100 ms becomes the float nearest 0.1, not
    // the double nearest it. The run's limits are compared with double clocks, and changing the
    // precision here could move an execution or the end of the run to another step.
    return static_cast<double>(static_cast<float>(milliseconds) / 1000.0f);
}

}  // namespace

bool AngerSkill::init(int skillId, CBattlePlayer* owner)
{
    info = BattleTemplates::current().getAngerSkill(skillId);
    // Both failures leave the act and condition lists empty. The later methods read info without
    // testing it, so a skill whose init returned false must not be started.
    if (info == nullptr || owner == nullptr) {
        return false;
    }
    setOwnerPlayer(owner);
    setSkillId(static_cast<unsigned int>(info->skillId));
    cityActs = parseActInfo(info->cityExecAct);
    cityConds = parseCondInfo(info->cityExecCond);
    soldierActs = parseActInfo(info->soldierExecAct);
    soldierConds = parseCondInfo(info->soldierExecCond);
    setCooldown(static_cast<double>(info->coolDown));
    return true;
}

bool AngerSkill::start()
{
    if (isCooldown() || started) {
        return false;
    }
    // The flag and both clocks are set before execAct because getRemainingTime gives 0 while
    // started is false. In this order the first execution hands its acts the full duration.
    started = true;
    setCooling(true, 0);
    execAccumulator = 0;
    durationElapsed = 0;
    playDurationAnim();
    execAct();
    return true;
}

void AngerSkill::syncUpdate(double step)
{
    checkCooldown();
    updateExec(step);
}

double AngerSkill::getRemainingTime() const
{
    return started ? seconds(info->duration) - durationElapsed : 0.0;
}

void AngerSkill::updateExec(double dt)
{
    if (!started) {
        return;
    }
    durationElapsed += dt;
    // The end is tested before the interval, so the step that passes the duration stops the run
    // without executing. With a duration of 3000, an interval of 1000 and steps of 0.5 s,
    // executions fall at 0, 1.5 and 2.5 s, and the run stops at 3.5 s, because both comparisons
    // are strict.
    if (durationElapsed > seconds(info->duration)) {
        started = false;
        onStop();
        return;
    }
    execAccumulator += dt;
    const double interval = seconds(info->execInterval);
    if (execAccumulator > interval) {
        // Subtracting the interval instead of clearing the clock carries the excess over: 1.5 s
        // against an interval of 1 s leaves 0.5 s. A step executes at most once, however much time
        // has gathered.
        execAccumulator -= interval;
        execAct();
    }
}

void AngerSkill::onStop()
{
    stopDurationAnim();
}

bool AngerSkill::isOwnersClient() const
{
    return getOwnerPlayer() != nullptr && getOwnerPlayer()->isSelf();
}

void AngerSkill::playDurationAnim()
{
    if (isOwnersClient()) {
        SkillPresentation::current().showAngerDuration(info->durationAnim, true);
    }
}

void AngerSkill::stopDurationAnim()
{
    if (isOwnersClient()) {
        SkillPresentation::current().showAngerDuration(info->durationAnim, false);
    }
}

bool AngerSkill::isTarget(CBaseGameUnit* unit, int kind) const
{
    // targetType is a bit mask tested against kind: execAct passes 1 for soldier units and 2 for
    // cities, so a value of 3 admits both.
    return (info->targetType & kind) != 0 &&
           CSkillTargetSelect::isTargetForce(getOwnerPlayer(), unit->getOwner(),
                                             static_cast<unsigned int>(info->targetForce));
}

bool AngerSkill::checkCond(const SkillConds& conds, CSkillOwner* unit)
{
    return conds.empty() || CSkillCondCheck::checkSkillCond(conds.front().get(), this, unit);
}

void AngerSkill::execAct()
{
    CMapLayer* map = currentBattleMap();
    if (map == nullptr) {
        return;
    }
    vela::VLKeepAlive alive(this);
    vela::VLArray* candidates = vela::VLArray::create();
    // Soldier units are gathered before cities. The random index below is a position in this list,
    // so the gathering order helps decide which targets are dropped.
    forEachContent<CSoldier>(map->getSoldiers(), [&](CSoldier* soldier) {
        if (isTarget(soldier, 1) && checkCond(soldierConds, soldier)) {
            candidates->addObject(soldier);
        }
    });
    for (CCity* city : map->getCitys()) {
        if (isTarget(city, 2) && checkCond(cityConds, city)) {
            candidates->addObject(city);
        }
    }
    if (candidates->count() == 0) {
        return;
    }
    // A count of 0 or less means no limit. With 5 candidates and a count of 2, three are removed,
    // by draws over 5, 4 and then 3. When there is nothing to thin, no random number is drawn.
    if (info->targetCount > 0) {
        while (candidates->count() > static_cast<unsigned int>(info->targetCount)) {
            const unsigned int count = candidates->count();
            const unsigned int index = CBattleDataManager::sharedBattleDataManager()->randomUint(kThinCallId, count);
            if (index >= count) {
                break;
            }
            candidates->removeObjectAtIndex(index);
        }
    }
    vela::VLArray* soldiers = vela::VLArray::create();
    vela::VLArray* cities = vela::VLArray::create();
    for (vela::VLObject* candidate : *candidates) {
        const bool city = dynamic_cast<CCity*>(candidate) != nullptr;
        (city ? cities : soldiers)->addObject(candidate);
        SkillPresentation::current().showUnitAnim(
            dynamic_cast<CSkillOwner*>(candidate), city ? info->cityTargetAnim : info->soldierTargetAnim,
            city ? info->cityTargetAnimBack > 0 : info->soldierTargetAnimBack > 0);
    }
    // The run's seconds are turned back into milliseconds for the acts, and read once so that all
    // acts of this execution get the same value.
    const double remaining = getRemainingTime() * 1000;
    // City acts run before soldier acts, each in list order. If just one kind of target was
    // chosen, the other kind's acts are still called, with an empty array.
    for (const auto& act : cityActs) {
        CSkillActExecute::execute(act.get(), this, cities, vela::VLArray::create(), remaining);
    }
    for (const auto& act : soldierActs) {
        CSkillActExecute::execute(act.get(), this, soldiers, vela::VLArray::create(), remaining);
    }
}
