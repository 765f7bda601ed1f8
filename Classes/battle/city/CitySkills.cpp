// What a city's skills change: the sums of its states over its values, the
// send points, the skill and state of its type (a boss city's attack skill
// plays its attack and shakes the map), and its owner's character skills on
// a home city.
#include "battle/BattleTemplates.h"
#include "battle/city/City.h"
#include "battle/city/CityRules.h"
#include "battle/city/CityView.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "pb/innate_ability.pb.h"

namespace {

// The second type of a boss city's own attack skill.
constexpr int kBossAttackSkill = 10000;

}  // namespace

double CCity::skillSum(Attribute attribute) const
{
    switch (attribute) {
    case kAttack:
        return getSkillAttack();
    case kDefence:
        return getSkillDefence();
    case kConscribe:
        return getSkillConscribe();
    case kWalkSpeed:
        return getSkillWalkSpeed();
    case kCrit:
        return getSkillCrit();
    case kAntiCrit:
        return getSkillAntiCrit();
    case kHit:
        return getSkillHit();
    case kEvade:
        return getSkillEvade();
    }
    return 0.0;
}

void CCity::triggerSendSkills(CCity* target)
{
    if (sameTeam(target)) {
        onSkillSendtroopsToReinforce(target);
    } else {
        onSkillSendtroopsToAttack(target);
    }
}

void CCity::onTriggerSkill(CSkill* skill)
{
    if (!isBossType() || skill->getSecondType() != kBossAttackSkill) {
        return;
    }
    view->switchAttackAnim();
    const BattleDef* def = city_rules::constants();
    if (!info->isdisableshakeeffect() && def != nullptr) {
        view->shakeMap(def->Conf_Shake_delaytime, def->Conf_Shake_shaketime, def->Conf_Shake_strenth);
    }
}

void CCity::installOwnerSkill()
{
    const int skillId = info->cityattachskillid();
    const pb::SkillDef* record = BattleTemplates::current().getSkill(skillId);
    if (record != nullptr && !isHasSkill(static_cast<unsigned int>(skillId))) {
        auto* skill = new CSkill();
        skill->init(record);
        addSkill(skill);
    }
    if (info->cityattachstateid() >= 1) {
        addSkillState(static_cast<unsigned int>(info->cityattachstateid()), 0.0, nullptr);
    }
}

void CCity::unInstallOwnerSkill()
{
    removeSkillOfId(info->cityattachskillid());
    if (info->cityattachstateid() >= 1) {
        removeSkillStateById(static_cast<unsigned int>(info->cityattachstateid()), true);
    }
}

void CCity::removeSkillOfId(int id)
{
    // Id 0 names no skill of the tables: a row or side without one.
    if (id > 0) {
        removeSkill(static_cast<unsigned int>(id));
    }
}

std::vector<unsigned int> CCity::characterStates() const
{
    std::vector<unsigned int> states;
    for (int id : getOwner()->getInfo().innateabilityids()) {
        const pb::InnateAbilityDef* ability = BattleTemplates::current().getInnateAbility(id);
        if (ability != nullptr && ability->skillstateid() > 0) {
            states.push_back(static_cast<unsigned int>(ability->skillstateid()));
        }
    }
    return states;
}

void CCity::installCharacterSkill()
{
    if (getOwner() == nullptr || !masterCity || isBossType()) {
        return;
    }
    for (unsigned int state : characterStates()) {
        addSkillState(state, 0.0, nullptr);
    }
}

void CCity::unInstallCharacterSkill()
{
    CBattlePlayer* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    if (owner->getInfo().isnpc()) {
        onSkillGeneralLeaveCity();
    }
    removeSkillOfId(owner->getInfo().skillid());
    for (unsigned int state : characterStates()) {
        removeSkillStateById(state, true);
    }
}
