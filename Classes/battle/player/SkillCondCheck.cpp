/*
 * Decides whether one unit passes one parsed condition. The dispatcher compares the condition's
 * name with the known ones and hands over to the matching check; the two soldier checks share a
 * helper that works out the count and the threshold. The checks go by the unit's dynamic type, so
 * a unit of the wrong kind fails them. The chance check alone ignores the unit and draws a random
 * number, so each call of it with a parameter costs a draw.
 */
#include "battle/player/SkillCondCheck.h"

#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/player/SkillRecords.h"
#include "battle/player/SkillState.h"
#include "battle/soldier/Soldier.h"

namespace {

constexpr const char* RATE = "rate";
constexpr const char* NO_SKILL_STATE = "nostate";
constexpr const char* GREATER_SOLDIERS = "greater_soldiers";
constexpr const char* LESS_SOLDIERS = "less_soldiers";
constexpr const char* NEED_CITY_TYPE = "need_city_type";
constexpr unsigned int kRateCallId = 4;

// The unit's count and the soldier conditions' threshold: the number, or
// when a share is given that share of the unit's maximum (in single
// precision). False for a condition without parameters and a unit that is
// neither a city nor a soldier unit.
bool soldiersAndThreshold(SkillCond* cond, CSkillOwner* unit, double& current, double& threshold)
{
    // A false return leaves `current` and `threshold` as the caller set them, so they mean
    // something only after true.
    if (cond->paramCount() == 0 || unit == nullptr) {
        return false;
    }
    const auto count = static_cast<float>(cond->realParam(0));
    const float percent = cond->paramCount() >= 2 ? static_cast<float>(cond->realParam(1)) : 0.0f;
    double maximum = 0;
    if (auto* city = dynamic_cast<CCity*>(unit)) {
        current = city->getCurSoldiers();
        maximum = city->getMaxSoldiers();
    } else if (auto* soldier = dynamic_cast<CSoldier*>(unit)) {
        current = soldier->getCurSoldiers();
        maximum = soldier->getMaxSoldiers();
    } else {
        return false;
    }
    float limit = count;
    // A positive share replaces the number altogether: parameters "500 30" on a unit with a
    // maximum of 1000 give about 300, not 500. A share of zero or less leaves the 500.
    if (percent > 0) {
        limit = static_cast<float>(maximum * static_cast<double>(percent / 100.0f));
    }
    threshold = static_cast<double>(limit);
    return true;
}

}  // namespace

bool CSkillCondCheck::checkSkillCond(SkillCond* cond, CSkill*, CSkillOwner* unit)
{
    // No condition is no restriction, so null passes.
    if (cond == nullptr) {
        return true;
    }
    if (cond->name == RATE) {
        return checkRate(cond);
    }
    if (cond->name == NO_SKILL_STATE) {
        return checkNoSkillState(cond, unit);
    }
    if (cond->name == GREATER_SOLDIERS) {
        return checkGreaterSoldiers(cond, unit);
    }
    if (cond->name == LESS_SOLDIERS) {
        return checkLessSoldiers(cond, unit);
    }
    if (cond->name == NEED_CITY_TYPE) {
        return checkCityType(cond, unit);
    }
    return true;
}

bool CSkillCondCheck::checkRate(SkillCond* cond)
{
    if (cond->paramCount() == 0) {
        return false;
    }
    // The parameter is a percentage: 25 becomes 0.25, and a draw of exactly 0.25 still passes.
    // Both sides are narrowed to float before they are compared.
    const auto rate = static_cast<float>(cond->realParam(0) / 100);
    const auto draw = static_cast<float>(CBattleDataManager::sharedBattleDataManager()->randomNumber(kRateCallId));
    return draw <= rate;
}

bool CSkillCondCheck::checkNoSkillState(SkillCond* cond, CSkillOwner* unit)
{
    if (cond->paramCount() == 0) {
        return false;
    }
    const int id = cond->intParam(0);
    auto* owner = dynamic_cast<CSkillStateOwner*>(unit);
    // Id 0 fails instead of counting as "not carried", and so does a unit that cannot carry
    // states.
    return id != 0 && owner != nullptr && !owner->isHasSkillState(static_cast<unsigned int>(id));
}

bool CSkillCondCheck::checkGreaterSoldiers(SkillCond* cond, CSkillOwner* unit)
{
    double current = 0;
    double threshold = 0;
    return soldiersAndThreshold(cond, unit, current, threshold) && current > threshold;
}

bool CSkillCondCheck::checkLessSoldiers(SkillCond* cond, CSkillOwner* unit)
{
    double current = 0;
    double threshold = 0;
    return soldiersAndThreshold(cond, unit, current, threshold) && current < threshold;
}

bool CSkillCondCheck::checkCityType(SkillCond* cond, CSkillOwner* unit)
{
    auto* city = dynamic_cast<CCity*>(unit);
    if (cond->paramCount() == 0 || city == nullptr) {
        return false;
    }
    // The number picks which of the city's three infos has to be present; any other number fails.
    switch (cond->intParam(0)) {
    case 1:
        return city->getAttackGeneralCityInfo() != nullptr;
    case 2:
        return city->getConscribeGeneralCityInfo() != nullptr;
    case 3:
        return city->getSynthesizeGeneralCityInfo() != nullptr;
    default:
        return false;
    }
}
