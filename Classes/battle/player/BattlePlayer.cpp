/*
 * Holds one side's state in a battle and moves it forward both by time and by orders. The
 * constructor builds the properties, generals and skill from the side's record. Each unpaused step
 * advances the generals first, then morale, the side's own cast and its enter-city cooldown.
 * Orders arrive through handleMessage, which picks out those for this character and changes the
 * send-troops rate, begins a cast or marks the side dead. Changes of city holdings also bump a
 * counter shared by all sides, which tells each when its kept synthesize rows are stale.
 */
#include "battle/player/BattlePlayer.h"

#include "battle/BattleAchievement.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleGlobalInfo.h"
#include "battle/BattleOrders.h"
#include "battle/BattleStarConditions.h"
#include "battle/BattleTemplates.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleKinds.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/soldier/Soldier.h"
#include "cocoa/VLKeepAlive.h"
#include "pb/innate_ability.pb.h"
#include "pb/soldier.pb.h"

#include <algorithm>
#include <utility>

namespace {

const BattleDef* constants()
{
    return CBattleDataManager::sharedBattleDataManager()->getBattleDef();
}

double logicElapsed()
{
    return CSyncManager::sharedSyncManager()->getLogicElapsed();
}

// One innate ability's increase and rate per property, attack to evade.
void raise(double (&properties)[8], const pb::InnateAbilityDef& ability)
{
    // The order of both arrays must match the indexes the property getters use, from 0 for attack
    // to 7 for evade.
    const int incs[8] = {ability.attackinc(), ability.defenceinc(),  ability.conscribeinc(), ability.walkspeedinc(),
                         ability.critinc(),   ability.anticritinc(), ability.hitinc(),       ability.evadeinc()};
    const int rates[8] = {ability.attackincrate(),    ability.defenceincrate(), ability.conscribeincrate(),
                          ability.walkspeedincrate(), ability.critincrate(),    ability.anticritincrate(),
                          ability.hitincrate(),       ability.evadeincrate()};
    // The flat increases go in before the rates, so an ability's rate also raises its own
    // increase. A property of 100 with an increase of 20 and a rate of 1500 becomes 120 and then
    // 138.
    for (int i = 0; i < 8; ++i) {
        properties[i] += static_cast<double>(incs[i]);
    }
    for (int i = 0; i < 8; ++i) {
        // Rates are in ten-thousandths: 1500 gives a factor of 1.15, and 0 leaves the property as
        // it is.
        const float factor = static_cast<float>(rates[i]) / 10000.0f + 1.0f;
        properties[i] *= static_cast<double>(factor);
    }
}

}  // namespace

// cooldownElapsed starts equal to cooldownSeconds, so the side may enter a city at once. This
// relies on cooldownSeconds being declared before it.
CBattlePlayer::CBattlePlayer(pb::BattlePlayerDef record)
    : info(std::move(record)),
      cooldownSeconds(BattleTemplates::current().enterCityCooldown()),
      cooldownElapsed(cooldownSeconds)
{
    const BattleTemplates& tables = BattleTemplates::current();
    // Without the constants, morale stays at 0.
    if (const BattleDef* def = constants()) {
        morale = def->Conf_InitMoraleValue;
    }
    characterQuality = tables.getCharacterQuality(info.suitlevel());
    const pb::BaseBattlePropertyDef& property = info.property();
    const int values[8] = {property.attack(), property.defence(),  property.conscribe(), property.walkspeed(),
                           property.crit(),   property.anticrit(), property.hit(),       property.evade()};
    for (int i = 0; i < 8; ++i) {
        baseProperties[i] = values[i];
    }
    // The side's own abilities are applied first, then each general's in war order. The order
    // affects the result, since rates multiply what is already there: from 100, a rate of 1000
    // followed by an increase of 20 gives 130, while the reverse gives 132.
    applyInnateAbilities(info.innateabilityids());
    for (const pb::BattlePlayerGeneralDef& general : info.wargenerals()) {
        addGeneral(general);
        applyInnateAbilities(general.innateabilityids());
    }
    addListenMessage(kLogicMsgPlayerOrder);
    addListenMessage(kLogicMsgCityOrder);
    addListenMessage(kLogicMsgPlayerLeave);
    // A side whose soldier template is missing draws its soldiers with no
    // picture set rather than failing.
    const pb::SoldierTemplateDef* soldier = tables.getSoldierTemplate(info.warsoldiertemplateid());
    warSoldierResource = soldier != nullptr ? soldier->resource() : std::string();
    cast.make(info.skillid(), this);
}

CBattlePlayer::~CBattlePlayer()
{
    // Drops the reference each general has had since addGeneral created it.
    for (CBattleGeneral* general : warGenerals) {
        general->release();
    }
}

void CBattlePlayer::applyInnateAbilities(const google::protobuf::RepeatedField<int32_t>& ids)
{
    for (int32_t id : ids) {
        // An id without a table entry is skipped. Abilities change the base properties alone; the
        // attachments are added later in the getters and are not multiplied by the rates.
        if (const pb::InnateAbilityDef* ability = BattleTemplates::current().getInnateAbility(id)) {
            raise(baseProperties, *ability);
        }
    }
}

void CBattlePlayer::addGeneral(const pb::BattlePlayerGeneralDef& def)
{
    auto* general = new CBattleGeneral(def);
    general->setOwner(this);
    warGenerals.push_back(general);
}

bool CBattlePlayer::isSelf() const
{
    return info.charid() == CBattleDataManager::sharedBattleDataManager()->getSelfCharId();
}

bool CBattlePlayer::isSelfTeam() const
{
    const CBattlePlayer* self = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer();
    // Without a local side, no side counts as its team, so isEnemyOfSelf is then true for every
    // side.
    return self != nullptr && self->getTeam() == getTeam();
}

int CBattlePlayer::getArmySoldierCount()
{
    const BattleDef* def = constants();
    if (def == nullptr || def->Conf_SendtroopsA == 0) {
        return 0;
    }
    // The fraction is cut off: a conscribe of 250 with a divisor of 100 gives 2.
    return static_cast<int>(getConscribe() / def->Conf_SendtroopsA);
}

void CBattlePlayer::sendSavedSendtroopsRate()
{
    const int saved = BattleTemplates::current().savedSendtroopsRate();
    // A saved rate the battle screen does not offer (a settings file written by hand) keeps the default.
    if (!isSelf() || !battle::isOfferedSendtroopsRate(saved)) {
        return;
    }
    // The rate is not stored here. It changes when the order reaches handleMessage, at the same
    // point as for any other order.
    pb::PlayerOpt order;
    order.set_charid(info.charid());
    order.set_sendtroopsrate(saved);
    BattleOrders::current().sendPlayerOpt(order);
}

namespace {
// Counts every change that may change a side's synthesize rows; starts above
// the count a side's rows were never worked out at.
unsigned long long g_synthesizeChanges = 1;
}  // namespace

void CBattlePlayer::noteSynthesizeChange()
{
    ++g_synthesizeChanges;
}

const std::vector<const SynthesizeGeneralCityDef*>& CBattlePlayer::getSynthesizeRows()
{
    // The rows are rebuilt on the first read after a change. The stamp starts at 0 and the counter
    // at 1, so the first call always builds them. As the counter is shared, a change on one side
    // makes the others rebuild too. A later call may refill the returned vector, so its elements
    // should not be held across changes.
    if (synthesizeRowsOf != g_synthesizeChanges) {
        synthesizeRowsOf = g_synthesizeChanges;
        synthesizeRows.clear();
        for (const CCity* city : occupiedCities) {
            if (const SynthesizeGeneralCityDef* row = city->getSynthesizeGeneralCityInfo()) {
                synthesizeRows.push_back(row);
            }
        }
    }
    return synthesizeRows;
}

void CBattlePlayer::onOccupyCity(CCity* city)
{
    // A null city or one already held is ignored, which keeps each city in the list once and at
    // its first position.
    if (city != nullptr && std::find(occupiedCities.begin(), occupiedCities.end(), city) == occupiedCities.end()) {
        occupiedCities.push_back(city);
        noteSynthesizeChange();
    }
}

void CBattlePlayer::onLostCity(CCity* city)
{
    // Erasing a city that is not held changes nothing, and the cities left keep their order. The
    // counter is bumped either way, which costs at most a rebuild.
    occupiedCities.erase(std::remove(occupiedCities.begin(), occupiedCities.end(), city), occupiedCities.end());
    noteSynthesizeChange();
}

void CBattlePlayer::death()
{
    // A second call, such as a repeated leave message, does nothing.
    if (dead) {
        return;
    }
    dead = true;
    // The list is walked in place and cleared afterwards, so playerExit must not add to it or
    // remove from it.
    for (CCity* city : occupiedCities) {
        city->playerExit(this);
    }
    occupiedCities.clear();
    noteSynthesizeChange();
    enteredCity = nullptr;
}

void CBattlePlayer::setEnterCity(CCity* city)
{
    enteredCity = city;
    // Clearing the entered city with null leaves the cooldown running as it was; a real entry
    // restarts it.
    if (city != nullptr) {
        cooldownElapsed = 0;
    }
}

double CBattlePlayer::getEnterCityCooldown() const
{
    return cooldownElapsed < cooldownSeconds ? cooldownSeconds - cooldownElapsed : 0.0;
}

void CBattlePlayer::updateMoraleValue()
{
    const BattleDef* def = constants();
    // The maximum decides whether morale may grow, not where it stops: at 98 of 100, a recovery of
    // 5 gives 103, and recovery then pauses until morale is below 100 again. The gathered time is
    // kept during the pause.
    if (def == nullptr || morale >= def->Conf_MoraleMaxValue) {
        return;
    }
    // A step either gathers time or pays out, not both. With an interval of 1 and steps of 0.25,
    // four steps fill the accumulator and the fifth adds the morale. Subtracting the interval
    // keeps any excess for the next round.
    if (moraleAccumulator < def->Conf_MoraleRecoverInterval) {
        moraleAccumulator += logicElapsed();
    } else {
        moraleAccumulator -= def->Conf_MoraleRecoverInterval;
        morale += def->Conf_MoraleRecoverValue;
    }
}

void CBattlePlayer::soldierDeathIncMoraleValue()
{
    const BattleDef* def = constants();
    if (def != nullptr && morale < def->Conf_MoraleMaxValue) {
        morale += 1;
    }
}

void CBattlePlayer::triggerSkillConsumeMoraleValue()
{
    // No lower bound is applied, so whether the side can afford the cast has to be settled before
    // this call.
    if (const BattleDef* def = constants()) {
        morale -= def->Conf_TriggerSkillConsumeMoraleValue;
    }
}

void CBattlePlayer::syncUpdate(double step)
{
    // Returning before anything else freezes the generals, morale, cast delays and cooldowns
    // together, so none of them gains time on another during a pause.
    if (BattleControl::getInstance()->isPausePlayerLogic() ||
        CBattleDataManager::sharedBattleDataManager()->isPause()) {
        return;
    }
    vela::VLKeepAlive alive(this);
    // The loop goes by index and reads the size each time, so a general appended during an update
    // does not invalidate it as it would an iterator.
    for (size_t i = 0; i < warGenerals.size(); ++i) {
        warGenerals[i]->syncUpdate(step);
    }
    updateMoraleValue();
    // When the delay runs out, the skill executes before the cast's regular update of the same
    // step.
    if (cast.advanceDelay(1.4)) {
        onDelayExecSkill();
    }
    cast.update(step);
    cooldownElapsed += logicElapsed();
}

void CBattlePlayer::handleMessage(CBaseMessage* message)
{
    if (auto* order = dynamic_cast<CPlayerOptMsg*>(message)) {
        // The character id is compared because the message may be meant for another side. A rate
        // that is absent or not among the offered ones leaves the current rate in place.
        if (order->charId == info.charid() && order->hasSendtroopsRate &&
            battle::isOfferedSendtroopsRate(order->sendtroopsRate)) {
            sendtroopsRate = order->sendtroopsRate;
        }
    } else if (auto* cityOrder = dynamic_cast<CCityOptMsg*>(message)) {
        if (cityOrder->charId == info.charid()) {
            onCityOrder(*cityOrder);
        }
    } else if (auto* leave = dynamic_cast<CPlayerLeaveMsg*>(message)) {
        if (leave->charId == info.charid()) {
            death();
        }
    }
}

void CBattlePlayer::onCityOrder(const CCityOptMsg& order)
{
    // City orders that are not casts are ignored here.
    if (!order.isSkill) {
        return;
    }
    // An empty general id means the side's own skill. An id that matches none of its generals is
    // dropped.
    if (order.generalId.empty()) {
        onTriggerSkill();
    } else if (CBattleGeneral* general = luaGetGeneralById(order.generalId.c_str())) {
        general->onTriggerSkill();
    }
}

void CBattlePlayer::addOutSideSoldierKill(int count)
{
    fieldKills += count;
    if (isSelf()) {
        BattleAchievement::getInstance()->checkSoldierKillEnemy(count);
    }
}

void CBattlePlayer::addCityKillEnemy(int count)
{
    cityKills += count;
    if (isSelf()) {
        BattleAchievement::getInstance()->checkCityKillEnemy(count);
    }
}

void CBattlePlayer::addOutSideSoldierDeath(int count)
{
    fieldDeaths += count;
    if (isSelf()) {
        BattleAchievement::getInstance()->checkEnemyKillSoldier(count);
    }
}

void CBattlePlayer::onDelayExecSkill()
{
    // If nothing was executed, the star conditions are not told of a cast.
    if (!cast.execute()) {
        return;
    }
    CBattleStarConditions* stars = CBattleStarConditions::sharedStarConditions();
    stars->addSkillCast();
    stars->updateBattleStar();
}

void CBattlePlayer::addDeathSoldierCount(float count)
{
    // The sum is cut to a whole number on each call: 10 lost plus 2.7 stores 12, and the 0.7 is
    // not carried into the next call.
    lostSoldiers = static_cast<unsigned int>(static_cast<float>(lostSoldiers) + count);
}

void CBattlePlayer::writeState(CStateWriter& writer) const
{
    writer.field("team", info.team());
    writer.field("sendtroopsRate", sendtroopsRate);
    writer.field("cities", static_cast<unsigned int>(occupiedCities.size()));
    writer.field("dead", dead);
    writer.field("morale", morale);
    writer.field("moraleAccumulator", moraleAccumulator);
    writer.field("cooldownElapsed", cooldownElapsed);
    // The city is written by its map id, with 0 standing for no entered city.
    writer.field("enteredCity", enteredCity != nullptr ? enteredCity->getMapCityId() : 0u);
    cast.writeState(writer);
    // The generals write their own fields in war order, between the side's cast and its
    // statistics.
    for (const CBattleGeneral* general : warGenerals) {
        general->writeState(writer);
    }
    writer.field("reinforced", reinforcedSoldiers);
    writer.field("sentWaves", sentWaves);
    writer.field("killed", killedSoldiers);
    writer.field("lost", lostSoldiers);
    writer.field("killedUnits", killedArmies);
    writer.field("evaded", evadedHits);
    for (int award : mysteryAwards) {
        writer.field("award", award);
    }
    writer.field("fieldKills", fieldKills);
    writer.field("cityKills", cityKills);
    writer.field("fieldDeaths", fieldDeaths);
}
