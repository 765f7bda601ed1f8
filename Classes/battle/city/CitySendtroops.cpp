// A city's send-troops orders: their checks, the pending order and its waves.
#include "battle/city/City.h"
#include "battle/city/CityRules.h"

#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/CityView.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/soldier/Soldier.h"

#include <algorithm>
#include <string>

using namespace city_rules;

namespace {

constexpr int kSendSounds = 14;

// Without the constants table the interval is 0, so the timer never holds a wave back.
double sendInterval()
{
    return constants() != nullptr ? constants()->Conf_SendtroopsInterval : 0;
}

}  // namespace

// A city without an owner is on nobody's team, so sending to it counts as an attack. The other
// city must not be null.
bool CCity::sameTeam(const CCity* other) const
{
    return getOwner() != nullptr && other->getOwner() != nullptr &&
           getOwner()->getTeam() == other->getOwner()->getTeam();
}

// Returns the first reason that forbids sending, so the order of the tests decides which answer
// the caller gets. A null target asks only whether this city could send at all; the target's own
// rules are then skipped.
int CCity::isCanSendTroopsTo(CCity* target)
{
    if (fixed) {
        return kSendUnderRepair;
    }
    const CMapLayer* map = getMapLayer();
    const bool limited = !map->getIsCloseSendtroopsRateLimit();
    const bool own = getOwner() != nullptr && getOwner()->isSelf();
    // With a maximum of 100, 5 soldiers give 0.05 and are refused, while 15 give 0.15 and pass.
    // showStyle gets true only for the local player's city refused here, and false once it passes
    // this test.
    if (limited && curSoldiers / getMaxSoldiers() < kSendRateLimit) {
        showStyle(own);
        return kSendTooFew;
    }
    if (own) {
        showStyle(false);
    }
    // Catches small cities that the share lets through: 1 soldier of 5 is 0.2 of the maximum, yet
    // too few to send.
    if (limited && curSoldiers < 2) {
        return kSendTooFew;
    }
    if (!statesAllowSendtroops()) {
        return kSendStateForbids;
    }
    if (target == nullptr) {
        return kSendAllowed;
    }
    // In a relayed battle every client checks every owner's order: a veto
    // that held only for the local player's orders would split the clients.
    const bool vetoApplies = map->isServerRun() || own;
    if (vetoApplies && !map->getSwitches().isCanSendtroopToCity(target->getMapCityId())) {
        return kSendVetoed;
    }
    // The sender's own permission is tested before the target's, here and for attacks below.
    if (sameTeam(target)) {
        if (!isCanToReinforce()) {
            return kCannotReinforce;
        }
        if (!target->isCanBeReinforce()) {
            return kTargetCannotBeReinforced;
        }
        return kSendAllowed;
    }
    if (!isCanToAttack()) {
        return kCannotAttack;
    }
    if (!target->isCanBeAttack()) {
        return kTargetCannotBeAttacked;
    }
    return kSendAllowed;
}

// Pit towers and skill cities can never be operated. The others must be active, except in robot
// sports, where that is not asked.
bool CCity::luaIsCanOperate() const
{
    const int type = getType();
    if (type == battle::kCityTowerPitfall || battle::isSkillCity(type)) {
        return false;
    }
    return getMapLayer()->getBattleMode() == battle::kModeRobotSports || active;
}

// The share of the city's soldiers that an order takes: half for an NPC's AI order, otherwise the
// owner's percentage, so 75 gives 0.75. The city must have an owner, which handleSendtroopsMessage
// checks first.
double CCity::sendRate(const CSoldierOptMsg& message) const
{
    if (message.isAISendtroops && getOwner()->getInfo().isnpc()) {
        return 0.5;
    }
    return static_cast<float>(getOwner()->getCurrentSendtroopsRate()) / 100.0f;
}

// Checks an order message and turns it into the city's pending order, replacing the previous one;
// autoSendtroops then sends the waves. A message that fails a test is dropped without an answer.
void CCity::handleSendtroopsMessage(CSoldierOptMsg* message)
{
    CBattlePlayer* owner = getOwner();
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    if (registry->isPause() || message == nullptr || owner == nullptr) {
        return;
    }
    // Outside debug battles and script orders, the order must carry the owner's character id and
    // must not aim at this same city.
    if (!battle::BattleDebugFlag::getInstance()->m_bDebugBattle && !message->isScriptOrder &&
        (message->charId != owner->getCharId() || message->toMapCityId == mapCityId)) {
        return;
    }
    if (message->fromMapCityId != mapCityId) {
        return;
    }
    CCity* target = getCity(message->toMapCityId);
    if (target == nullptr || !target->luaIsCanOperate()) {
        return;
    }
    const int mode = getMapLayer()->getBattleMode();
    // Robot sports and live battles skip this check, so their orders pass whatever
    // isCanSendTroopsTo would say.
    if (mode != battle::kModeRobotSports && mode != battle::kModeLive && isCanSendTroopsTo(target) != kSendAllowed) {
        return;
    }
    if (owner->getArmySoldierCount() < 1) {
        return;
    }
    sendTarget = target;
    sendTimer = kFreshOrderTimer;
    armyCountMode = message->hasArmyCount;
    wavesLeft = message->sendArmyCount;
    soldiersPerWave = message->sendArmySoldierCount;
    takeFromCity = message->isDecFormCitySoldier;
    // Fixed when the order arrives: 60 soldiers at a rate of 0.5 give 30, and soldiers who join
    // later do not raise it.
    sendRemaining = curSoldiers * sendRate(*message);
    if (battle::BattleDebugFlag::getInstance()->m_bDebugNet) {
        battle::BattleDebugFlag::SyncLog("String - city-sendtroop : char(%s) from(%u) to(%u) frame(%u) count(%.10f)",
                                         message->charId.c_str(), mapCityId, message->toMapCityId,
                                         CSyncManager::sharedSyncManager()->getFrameCount(), sendRemaining);
    }
    if (mode == battle::kModeLive && message->hasArmyCount) {
        // An earlier plan for the same target is removed first, so a new order replaces it instead
        // of adding to it.
        sendPlans.erase(std::remove_if(sendPlans.begin(), sendPlans.end(),
                                       [target](const AutoSendtroopParams& plan) {
                                           return plan.target->getMapCityId() == target->getMapCityId();
                                       }),
                        sendPlans.end());
        sendPlans.push_back(
            {target, message->sendArmyCount, message->sendArmySoldierCount, message->isDecFormCitySoldier});
    } else if (getMapLayer()->getSwitches().immediateSendtroops) {
        // The timer has just been set past the interval, so this call sends the first wave now
        // instead of at the next update.
        autoSendtroops(CSyncManager::sharedSyncManager()->getLogicElapsed());
    }
    // The send sound is heard on one client only; the sound player draws
    // which one, so the battle's generators move alike on every client.
    if (owner->isSelf()) {
        registry->playSoundVariant("sound/battle/sound/soldier_sendtroops", kSendSounds, 0.5f);
    }
}

// Creates one army and sends it off. False means that no army was made or that it did not set out;
// the city then loses no soldiers and no skills are triggered.
bool CCity::sendWave(CCity* target, double soldiers, bool fromCity)
{
    CArmy* army = CArmyManager::sharedArmyManager()->createArmy(getOwner());
    if (army == nullptr || !army->sendtroops(this, target, static_cast<unsigned int>(soldiers), false)) {
        return false;
    }
    // A boss city's own count is never lowered by its waves.
    if (fromCity && !isBossType()) {
        setCurSoldiers(curSoldiers - soldiers, false);
    }
    forEachContent<CSoldier>(army->getSoldierList(), [this](CSoldier* unit) { addTempArmySoldier(unit); });
    triggerSendSkills(target);
    getOwner()->addSendtropsCount();
    view->playSendtroopsAnim();
    return true;
}

// Also the idle state of the city: with nothing remaining and no army count, an ordinary city's
// next wave comes to 0 and autoSendtroops sends nothing.
void CCity::clearSendOrder()
{
    sendTarget = nullptr;
    sendRemaining = 0;
    wavesLeft = 0;
    soldiersPerWave = 0;
    armyCountMode = false;
    takeFromCity = true;
}

// Sends at most one wave of the pending order per interval. An ordinary order of 30 with an army
// size of 8 goes out as 8, 8, 8 and 6. Losing the owner cancels the order.
void CCity::autoSendtroops(double step)
{
    if (getOwner() == nullptr) {
        clearSendOrder();
        return;
    }
    // The call that fills the timer does not send; the next one does. With an interval of 1 s and
    // steps of 0.5 s, every third call sends.
    if (sendTimer < sendInterval()) {
        sendTimer += static_cast<float>(step);
        return;
    }
    sendTimer = 0;
    double wave;
    // An order with an army count fixes the wave's size itself; a boss city uses its row, and the
    // others the owner's army size or what is left, whichever is less.
    if (armyCountMode) {
        wave = soldiersPerWave;
    } else if (isBossType()) {
        wave = info->sendtroopscount();
    } else {
        wave = std::min<double>(getOwner()->getArmySoldierCount(), sendRemaining);
    }
    // sendWave cuts the count to a whole number, so a rest of 0.4 would become an army of 0
    // without this.
    if (wave > 0 && wave < 1) {
        wave = 1;
    }
    if (wave <= 0) {
        return;
    }
    // Only a wave that set out is taken off, so a failed one is tried again after the next
    // interval.
    if (sendWave(sendTarget, wave, takeFromCity) && takeFromCity && !isBossType()) {
        sendRemaining -= wave;
    }
    // Waves are counted down even when one fails: with 3 waves the third call to send ends the
    // order. A boss city's order without an army count ends after one wave. The test allows for a
    // rest below 0, as a wave raised to 1 leaves.
    const bool finished = armyCountMode ? --wavesLeft <= 0 : isBossType() || sendRemaining <= 0;
    if (finished) {
        clearSendOrder();
    }
}

// Works through the plans of live battles: each interval every plan sends one wave, so several
// targets are served side by side on one timer.
void CCity::autoSendtroops2(double step)
{
    if (getOwner() == nullptr) {
        sendPlans.clear();
        return;
    }
    if (sendTimer < sendInterval()) {
        sendTimer += static_cast<float>(step);
        return;
    }
    sendTimer = 0;
    for (auto plan = sendPlans.begin(); plan != sendPlans.end();) {
        if (plan->soldiers < 1) {
            plan = sendPlans.erase(plan);
            continue;
        }
        sendWave(plan->target, plan->soldiers, plan->takeFromCity);
        // Both ways give the next plan: erase returns the one after the removed, since its old
        // iterator is no longer valid.
        plan = --plan->waves <= 0 ? sendPlans.erase(plan) : plan + 1;
    }
}

// The script's way to send: the count is given, and neither the pending order nor the send checks
// are consulted. Unlike sendWave it triggers no send skills, and the deduction is the caller's
// choice.
void CCity::storySendtroops(CCity* target, int count, bool deduct)
{
    if (getOwner() == nullptr) {
        return;
    }
    CArmy* army = CArmyManager::sharedArmyManager()->createArmy(getOwner());
    if (army != nullptr && army->storySendtroops(this, target, static_cast<unsigned int>(count))) {
        getOwner()->addSendtropsCount();
        view->playSendtroopsAnim();
    }
    if (deduct && !isBossType()) {
        setCurSoldiers(curSoldiers - count, false);
    }
}
