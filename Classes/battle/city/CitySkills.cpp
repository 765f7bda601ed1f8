// What a city's skills change: the sums of its states over its values, the
// send points, and the end of a side's home city.
#include "battle/city/City.h"
#include "battle/city/CityView.h"
#include "battle/player/BattlePlayer.h"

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

void CCity::playerExit(CBattlePlayer* player)
{
    if (player != nullptr && getOwner() == player && masterCity) {
        setMasterCity(false);
    }
}

void CCity::setMasterCity(bool master)
{
    CBattlePlayer* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    masterCity = master;
    view->setHeadSpVisible(master);
    if (master) {
        owner->setEnterCity(this);
    } else if (owner->getEnterCity() == this) {
        owner->setEnterCity(nullptr);
    }
}
