// A city under attack: the hits of units at its walls, its fall, and the
// units that enter it to reinforce or take it.
#include "battle/BattleAchievement.h"
#include "battle/BattleDataManager.h"
#include "battle/BattlePresentation.h"
#include "battle/BattleStarConditions.h"
#include "battle/city/City.h"
#include "battle/city/CityRules.h"
#include "battle/city/CityView.h"
#include "battle/city/ReinforceNumerla.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

#include <algorithm>

using namespace city_rules;

namespace {

// The robot battles' home city, over which reinforcements show no number.
constexpr unsigned int kRobotHomeCity = 10002;

void showNumber(const CBaseGameUnit& unit, double value, int kind)
{
    BattlePresentation::current().showValue(unit, value, kind);
}

// Each positive part gets a number of its own, so a hit with common harm 30 and crit harm 15 shows
// 30 and 15, not 45. Parts at 0 show nothing.
void showHarmNumbers(const CBaseGameUnit& city, const HarmNumeral& harm)
{
    const struct {
        double value;
        int kind;
    } parts[] = {{harm.getSkillHarm(), battle::kNumberSkill},
                 {harm.getCommonHarm(), battle::kNumberCommon},
                 {harm.getCritHarm(), battle::kNumberCrit}};
    for (const auto& part : parts) {
        if (part.value > 0) {
            showNumber(city, part.value, part.kind);
        }
    }
}

// What a neutral city deals and takes, whatever the rolls.
void neutralHits(const BattleDef& def, CSoldier* unit, HarmNumeral* onCity, HarmNumeral* onUnit)
{
    // With both miss flags cleared, an exchange with a neutral city runs both hit branches of
    // onBeSoldierAttack and counts no dodge.
    for (HarmNumeral* harm : {onCity, onUnit}) {
        harm->isMiss = false;
        harm->isCrit = false;
        harm->setExtraHarm(0);
        harm->setCritHarm(0);
        harm->setSkillHarm(0);
    }
    onCity->setCommonHarm(def.Conf_NeutralCityBeAttackHarm);
    // The counter-hit scales with the unit's maximum, not its present strength: a maximum of 200
    // at a rate of 5 costs 200 * 5 / 100 = 10.
    onUnit->setCommonHarm(unit->getMaxSoldiers() * def.Conf_NeutralCityAttackHarmRate / 100);
}

}  // namespace

void CCity::onBeSoldierAttack(CSoldier* unit, HarmNumeral* onCity, HarmNumeral* onUnit)
{
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    if (def == nullptr || unit == nullptr) {
        return;
    }
    // Skills and the city's fall run inside this exchange, so all four objects are held until it
    // returns.
    vela::VLKeepAlive alive(this, unit, onCity, onUnit);
    if (getOwner() == nullptr) {
        neutralHits(*def, unit, onCity, onUnit);
    }
    if (onCity->isMiss) {
        showNumber(*this, 0, battle::kNumberMiss);
        if (getOwner() != nullptr) {
            getOwner()->addShanbiCount();
        }
    } else {
        // The attacker's trigger comes before onBeAttack reads the harm, so whatever a skill
        // changes in it still counts.
        unit->raiseHitPoint(SkillPoint::kToAttack, this, onCity);
        onBeAttack(unit, onCity);
        unit->onAfterToAttack(this, onCity);
    }
    // The counter-hit lands even when the first half made the city fall. The owner may be gone by
    // then, which is why it is tested again here instead of being remembered from above.
    if (onUnit->isMiss) {
        showNumber(*unit, 0, battle::kNumberMiss);
        if (unit->getOwner() != nullptr) {
            unit->getOwner()->addShanbiCount();
        }
    } else {
        raiseHitPoint(SkillPoint::kToAttack, unit, onUnit);
        unit->onBeAttack(this, onUnit);
        onAfterToAttack(unit, onUnit);
    }
}

void CCity::onBeAttack(CSoldier* unit, HarmNumeral* harm)
{
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    // Raised ahead of the numbers and the loss, so both use the harm as the skills leave it.
    raiseHitPoint(SkillPoint::kBeforeBeAttack, unit, harm);
    // This switch keeps the numbers hidden and the garrison unchanged, while the triggers and the
    // kill and death counts below still run.
    const bool harmless = getMapLayer()->getSwitches().disableSoldierHarm;
    if (!harmless) {
        showHarmNumbers(*this, *harm);
    }
    double loss = 0;
    if (getOwner() != nullptr) {
        const double total = harm->getTotalHarm();
        // The loss stops at what the garrison has: a hit of 50 on 30 soldiers counts as 30 killed
        // and 30 dead.
        loss = curSoldiers < total ? curSoldiers : total;
    } else if (def != nullptr) {
        loss = def->Conf_NeutralCityBeAttackHarm;
    }
    if (!harmless) {
        setCurSoldiers(curSoldiers - loss, false);
    }
    if (unit->getOwner() != nullptr) {
        unit->getOwner()->addKillSoldiersCount(static_cast<float>(loss));
    }
    // Counted before onAfterBeAttack, because a fall there takes the owner away and the deaths
    // would be credited to nobody.
    if (getOwner() != nullptr) {
        getOwner()->addDeathSoldierCount(static_cast<float>(loss));
    }
    onAfterBeAttack(unit, harm);
}

void CCity::onAfterBeAttack(CSoldier* unit, HarmNumeral* harm)
{
    raiseHitPoint(SkillPoint::kAfterBeAttack, unit, harm);
    // Fractions do not hold a city: 0.4 left falls, exactly 1 stands.
    if (curSoldiers < 1.0) {
        onSoldierDestroyCity(unit);
    }
}

void CCity::onSoldierDestroyCity(CSoldier* unit)
{
    // The skills hear of the loss while the city still has its owner; onLeaveCity clears it next.
    onSkillLostCity(unit);
    onLeaveCity();
    if (getOwner() != nullptr) {
        setCurCityOwner(nullptr);
    }
    if (isBossType()) {
        setBossCityDestroyState();
    }
}

void CCity::onLeaveCity()
{
    // Remembered before the owner is cleared, since countCapture later decides by it how the
    // capture counts. A neutral city leaves null here.
    lastOwner = getOwner();
    if (lastOwner != nullptr && masterCity) {
        view->setHeadSpVisible(false);
    }
    // The owner's home city here ends with the change: its character
    // skills go with it.
    setCurCityOwner(nullptr);
    // Drops the fraction a fall can leave, so 0.4 becomes 0. A boss city depends on this, because
    // isCanEnter wants it at 0 or less.
    setCurSoldiers(0, false);
}

void CCity::setBossCityDestroyState()
{
    view->switchDestroyAnim();
    // A city already destroyed only replays the clip; its skill is removed once, at the first
    // fall.
    if (destroyed) {
        return;
    }
    destroyed = true;
    // The first fall plays the destroy clip once more.
    view->switchDestroyAnim();
    unInstallOwnerSkill();
}

bool CCity::isCanEnter(CSoldier* unit) const
{
    // The army's owner goes before the unit's own. A sender without owner is never an ally, so it
    // can enter only an empty city.
    const CBattlePlayer* sender = unit->getArmy() != nullptr ? unit->getArmy()->getOwner() : unit->getOwner();
    if (getOwner() != nullptr && sender != nullptr && sender->getInfo().team() == getOwner()->getInfo().team()) {
        return true;
    }
    // With 0.5 soldiers left an ordinary city can be entered, a boss city cannot.
    return curSoldiers < 1.0 && (!isBossType() || curSoldiers <= 0);
}

void CCity::soldierEnter(CSoldier* unit)
{
    if (unit == nullptr) {
        return;
    }
    vela::VLKeepAlive alive(this, unit);
    if (unit->getPickupPropSkillId() == 0) {
        // This skill point runs before the owner is read, so the choice between reinforcing and
        // taking uses the owner as the skills leave it.
        unit->onSkillEnterCity(this);
        CBattlePlayer* owner = getOwner();
        // The garrison is not tested here: a unit of another team takes the city whatever it
        // holds, so isCanEnter has to be asked beforehand.
        if (owner != nullptr && owner->getTeam() == unit->getTeam()) {
            reinforceBy(unit);
        } else {
            captureBy(unit);
        }
    }
    handOverMysteryAward(unit);
}

void CCity::reinforceBy(CSoldier* unit)
{
    ReinforceNumerla reinforce;
    // The number shown is this base strength. The skills of both sides then work on the record,
    // and its total is what joins the garrison.
    reinforce.baseSoldiers = unit->getCurSoldiers();
    if (getMapLayer()->getBattleMode() != battle::kModeRobotSports || mapCityId != kRobotHomeCity) {
        showNumber(*this, reinforce.baseSoldiers, battle::kNumberReinforce);
    }
    unit->setTempReinforceNumerla(&reinforce);
    unit->onSkillToReinforce(this);
    setTempReinforceNumerla(&reinforce);
    onSkillBeReinforce(unit);
    unit->setCurSoldier(0);
    setCurSoldiers(curSoldiers + reinforce.getTotalSoldiers(), false);
}

void CCity::captureBy(CSoldier* unit)
{
    // Every capture counts, also of a city a script emptied without taking
    // it from its holder: the last holder an attack left decides how.
    countCapture(unit->getOwner());
    view->playEnterPlayerAnim(false);
    setCurCityOwner(unit->getOwner());
    // Added to what is left: 20 soldiers entering a city that holds 0.5 make 20.5. The unit is
    // emptied only afterwards, as its count is read here.
    setCurSoldiers(curSoldiers + unit->getCurSoldiers(), false);
    unit->setCurSoldier(0);
    fixCity();
}

void CCity::handOverMysteryAward(CSoldier* unit)
{
    CBattlePlayer* side = unit->getOwner();
    // An award stays in place when the arriving unit has no owner, and waits for the next one.
    if (side == nullptr || mysteryAwardId == 0) {
        return;
    }
    side->pushMysteryAward(mysteryAwardId);
    vela::VLLog(" player push into ID:%d", mysteryAwardId);
    mysteryAwardId = 0;
    BattlePresentation::current().removeMysteryAward(*this);
}

void CCity::addMysteryAward(int awardId, int gold, int money, int goodsTemplateId, int count)
{
    // One award fits at a time; a second call replaces the id of the first.
    mysteryAwardId = awardId;
    vela::VLLog("%d, %d, %d, %d", gold, money, goodsTemplateId, count);
    BattlePresentation::current().showMysteryAward(*this, goodsTemplateId, count, gold, money);
}

void CCity::countCapture(CBattlePlayer* taker)
{
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    const bool byOwn = taker != nullptr && taker->isSelf();
    // A city that was neutral counts only when the local player takes it. One lost by another
    // player raises both capture counters whoever the taker is, and one lost by the local player
    // counts as taken from them.
    if (lastOwner == nullptr) {
        if (byOwn) {
            stars->addCapture();
        }
    } else if (!lastOwner->isSelf()) {
        stars->addCapture();
        stars->addPlayerCityCapture();
    } else {
        stars->addOwnCityTaken();
    }
    stars->updateBattleStar();
    if (byOwn) {
        BattleAchievement::getInstance()->checkEnterCitySuccess(1);
    }
}

unsigned int CCity::startAttack(CSoldier* unit)
{
    // A unit already listed is not retained again, so a single stopAttack balances any number of
    // startAttack calls.
    if (std::find(attackers.begin(), attackers.end(), unit) == attackers.end()) {
        unit->retain();
        attackers.push_back(unit);
    }
    return static_cast<unsigned int>(attackers.size());
}

void CCity::stopAttack(CSoldier* unit)
{
    auto it = std::find(attackers.begin(), attackers.end(), unit);
    if (it != attackers.end()) {
        // Erased before the release, so the list never holds a unit that this release may destroy.
        attackers.erase(it);
        unit->release();
    }
}

void CCity::releaseAttackers()
{
    for (CSoldier* unit : attackers) {
        unit->release();
    }
    attackers.clear();
}

int CCity::encircleSoldierCount(bool ofSelf) const
{
    const CBattlePlayer* owner = getOwner();
    // A neutral city, or the local player's own when asked for their units, gives 0. With two
    // local units, one of another player and one without owner at another player's city, true
    // gives 2 and false gives 1.
    if (owner == nullptr || (ofSelf && owner->isSelf())) {
        return 0;
    }
    return static_cast<int>(std::count_if(attackers.begin(), attackers.end(), [ofSelf](CSoldier* unit) {
        const CBattlePlayer* side = unit->getOwner();
        return side != nullptr && side->isSelf() == ofSelf;
    }));
}
