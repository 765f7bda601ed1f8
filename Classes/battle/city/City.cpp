/*
 * Runs one city on the battle map: its garrison, conscription, repair, combat values and picture,
 * advanced by syncUpdate() once per logic step. create() finds the table row, then init() places
 * the city, makes its view and sets the first garrison; both must come before the first step. The
 * logic keeps its soldier counts as doubles and hands the view float copies. Combat values are
 * summed on demand from the owner, the table row and the skills, so they follow a change of owner.
 * writeState() puts the values that clients must agree on into the state hash.
 */
#include "battle/city/City.h"
#include "battle/city/CityRules.h"

#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/CityView.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleKinds.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/timer/GameTimer.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cfloat>

using namespace city_rules;

namespace {

// A side's place in the battle's player list, -1 for none: two sides of one
// team must not read alike in the state hash.
int sideIndex(const CBattlePlayer* player)
{
    // The index is written instead of the pointer because addresses differ from one client to the
    // next, while the list position can be compared.
    const std::vector<CBattlePlayer*>& players = CBattleDataManager::sharedBattleDataManager()->getAllBattlePlayer();
    const auto it = std::find(players.begin(), players.end(), player);
    return it != players.end() ? static_cast<int>(it - players.begin()) : -1;
}

// The three lookups here share one numbering, 0 for attack up to 7 for evade, and have to change
// together. Any number outside 0 to 6 reads as evade in this one.
int propertyOf(const pb::BaseBattlePropertyDef& property, int attribute)
{
    switch (attribute) {
    case 0:
        return property.attack();
    case 1:
        return property.defence();
    case 2:
        return property.conscribe();
    case 3:
        return property.walkspeed();
    case 4:
        return property.crit();
    case 5:
        return property.anticrit();
    case 6:
        return property.hit();
    default:
        return property.evade();
    }
}

int synthesizeBonusOf(const SynthesizeGeneralCityDef& def, int attribute)
{
    // The order of this array is the attribute numbering itself. The index is not checked, so it
    // must be 0 to 7.
    const int bonuses[] = {def.Attack, def.Defence,  def.Conscribe, def.WalkSpeed,
                           def.Crit,   def.AntiCrit, def.Hit,       def.Evade};
    return bonuses[attribute];
}

double playerAttributeOf(CBattlePlayer& player, int attribute)
{
    switch (attribute) {
    case 0:
        return player.getAttack();
    case 1:
        return player.getDefence();
    case 2:
        return player.getConscribe();
    case 3:
        return player.getWalkSpeed();
    case 4:
        return player.getCrit();
    case 5:
        return player.getAntiCrit();
    case 6:
        return player.getHit();
    default:
        return player.getEvade();
    }
}

}  // namespace

// Returns null, with a log line, when the template id has no table row. The new city is
// autoreleased, so a caller that keeps it must retain it, and it has no view or position until
// init().
CCity* CCity::create(CMapLayer* map, unsigned int mapCityId, unsigned int cityTemplateId)
{
    const pb::CityDef* info =
        CBattleDataManager::sharedBattleDataManager()->getCityDefInfo(static_cast<int>(cityTemplateId));
    VL_RETURN_NULL_IF(info == nullptr, "no city id is %u", cityTemplateId);
    CCity* city = new CCity(map, mapCityId, info);
    city->autorelease();
    return city;
}

// A table maximum of -1 means no limit and becomes FLT_MAX, the largest finite value that survives
// the float casts made for the view.
CCity::CCity(CMapLayer* map, unsigned int mapCityId, const pb::CityDef* info)
    : CSkillStateOwner(map),
      mapCityId(mapCityId),
      info(info),
      baseMaxSoldiers(info->maxsoldiers() == -1 ? static_cast<double>(FLT_MAX) : info->maxsoldiers()),
      viewTick(CGameTick::create())
{
    viewTick->retain();
    setCollisionRadius(battle::getCityRadius(info->citytype()));
    setEyeRadius(info->attackradius());
}

CCity::~CCity()
{
    clear();
    viewTick->release();
}

// Leaves view empty, and syncUpdate() uses the view without a check, so a cleared city must not be
// stepped again.
void CCity::clear()
{
    dropGeneral();
    removeAllSkill();
    releaseAttackers();
    view.reset();
    sendTarget = nullptr;
    sendPlans.clear();
}

bool CCity::init(double x, double y)
{
    // The y given counts downwards and is flipped over a height of 720: x = 100, y = 65 gives
    // worldX = 209 and worldY = 720 - 220 = 500.
    const double worldX = x + 109;
    const double worldY = 720 - (y + 155);
    setXPos(worldX);
    setYPos(worldY);
    if (isBossType()) {
        setXPos(worldX + info->attackxpos());
        setYPos(worldY + info->attackypos());
    }
    view = CityViews::current().createCityView(*this);
    if (!view) {
        // The plain CityView stands in when the factory gives none, so the rest of the class can
        // call the view without null checks.
        view = std::make_unique<CityView>();
    }
    view->setCityMaxSoldiers(static_cast<float>(curSoldiers), static_cast<float>(getMaxSoldiers()));
    view->setBloodMaxLength(battle::getCityBloodCount(getType()));
    view->setTowerFireRange(info->attackradius(), true);
    view->setConscribeProgress(100);
    const BattleDef* def = constants();
    // This has to follow the creation of the view, which setCurSoldiers() updates. Common cities
    // start with the neutral default when the constants are loaded; all others, and common ones
    // without constants, use their table row.
    setCurSoldiers(
        battle::isCommonCity(getType()) && def != nullptr ? def->Conf_NeutralCityDefaultSoldiers : info->defsoldiers(),
        false);
    setCurCityOwner(getOwner());
    installOwnerSkill();
    return true;
}

bool CCity::isBossType() const
{
    return battle::isBossCity(getType());
}

bool CCity::isSkillCity() const
{
    return battle::isSkillCity(getType());
}

// The listed types are towers at all times. Any other city counts as one only while it has an
// attackGeneral, so the answer can change during a battle.
bool CCity::isTowerCity() const
{
    switch (getType()) {
    case battle::kCityTowerSingleAttack:
    case battle::kCityTowerMultiAttack:
    case battle::kCityTowerAddBuff:
    case battle::kCityTowerSubBuff:
    case battle::kCityTowerPitfall:
    case battle::kCityBoss2:
    case battle::kCityNewTower:
        return true;
    default:
        return attackGeneral != nullptr;
    }
}

int CCity::getOwnerLevel() const
{
    return getOwner() != nullptr ? getOwner()->getLevel() : 0;
}

void CCity::onAdded()
{
    CBaseGameUnit::onAdded();
    addListenMessage(kLogicMsgSendTroops);
}

void CCity::handleMessage(CBaseMessage* message)
{
    // The cast rests on the id alone: kLogicMsgSendTroops may be carried only by a CSoldierOptMsg.
    if (message != nullptr && message->getMessageId() == kLogicMsgSendTroops) {
        handleSendtroopsMessage(static_cast<CSoldierOptMsg*>(message));
    }
}

void CCity::syncUpdate(double step)
{
    CMapLayer* map = getMapLayer();
    const int mode = map->getBattleMode();
    // An inactive city stands still in every mode but kModeLive, where it goes on being stepped.
    if (BattleControl::getInstance()->isPauseCityLogic() || (mode != battle::kModeLive && !active) ||
        CBattleDataManager::sharedBattleDataManager()->isPause()) {
        return;
    }
    if (battle::BattleDebugFlag::getInstance()->m_bDebugNet) {
        battle::BattleDebugFlag::SyncLog("String - city-soldier-count : city(%u) frame(%u) count(%.10f)", mapCityId,
                                         CSyncManager::sharedSyncManager()->getFrameCount(), curSoldiers);
    }
    // A skill city has its own update and skips everything below, conscription and troop sending
    // included.
    if (isSkillCity()) {
        syncSkillCityUpdate(step);
        return;
    }
    syncTowerUpdate(step);
    const BattleScriptSwitches& switches = map->getSwitches();
    if (!switches.closeSoldierConscribe) {
        if (getOwner() != nullptr) {
            if (getMaxSoldiers() > curSoldiers) {
                conscribeSoldiers2(step);
            } else {
                view->setConscribeProgress(100);
            }
        } else if (!isBossType() && mode != battle::kModeRobotSports && constants() != nullptr) {
            // Neutral cities get their maximum from the constants anew in each step, which
            // replaces whatever was set before, and it must be in place before the growth check
            // reads it.
            baseMaxSoldiers = constants()->Conf_NeutralCityMaxSoldiers;
            updateNeutralCityState(step);
        }
    }
    syncSkillUpdate(step);
    if (fixed) {
        updateFixCity(step);
    }
    updateSynthesizeAnim(step);
    view->checkDenseFog();
    if (!switches.immediateSendtroops) {
        // In live mode queued plans go first, and sendTarget is served only in steps that find the
        // list empty. Other modes use sendTarget alone.
        if (mode == battle::kModeLive && !sendPlans.empty()) {
            autoSendtroops2(step);
        } else if (sendTarget != nullptr) {
            autoSendtroops(step);
        }
    }
    delayGeneralEnterCity(step);
    view->syncUpdate(static_cast<float>(step));
}

// Combat values.

double CCity::cityAttribute(Attribute attribute) const
{
    // The city's own share, without the owner: the getCity... getters return this, the plain
    // getters return unitAttribute().
    return propertyOf(info->battleproperty(), attribute) + skillSum(attribute);
}

double CCity::unitAttribute(Attribute attribute) const
{
    CBattlePlayer* owner = getOwner();
    // A neutral city has no player values or synthesize bonus to add.
    if (owner == nullptr) {
        return cityAttribute(attribute);
    }
    const double sum = playerAttributeOf(*owner, attribute) + cityAttribute(attribute);
    // Each further synthesize city of the owner counts half as much as the one before.
    int bonus = 0;
    int rank = 0;
    for (const SynthesizeGeneralCityDef* def : owner->getSynthesizeRows()) {
        // Past 30 halvings every bonus has shrunk to 0 (and a wider shift would not be defined).
        bonus += rank <= 30 ? synthesizeBonusOf(*def, attribute) / (1 << rank) : 0;
        ++rank;
    }
    // The bonus is a percentage on the whole sum. With a sum of 200 and rows of 20, 10 and 5,
    // integer division gives 20 + 5 + 1 = 26, so the result is 252. The order of the rows
    // therefore matters.
    return sum * (1 + bonus / 100.0);
}

double CCity::getAttack()
{
    return unitAttribute(kAttack);
}
double CCity::getDefence()
{
    return unitAttribute(kDefence);
}
double CCity::getConscribe()
{
    return unitAttribute(kConscribe);
}
double CCity::getWalkSpeed()
{
    return unitAttribute(kWalkSpeed);
}
double CCity::getCrit()
{
    return unitAttribute(kCrit);
}
double CCity::getAntiCrit()
{
    return unitAttribute(kAntiCrit);
}
double CCity::getHit()
{
    return unitAttribute(kHit);
}
double CCity::getEvade()
{
    return unitAttribute(kEvade);
}
double CCity::getCityAttack()
{
    return cityAttribute(kAttack);
}
double CCity::getCityDefence()
{
    return cityAttribute(kDefence);
}
double CCity::getCityConscribe()
{
    return cityAttribute(kConscribe);
}
double CCity::getCityWalkSpeed()
{
    return cityAttribute(kWalkSpeed);
}
double CCity::getCityCrit()
{
    return cityAttribute(kCrit);
}
double CCity::getCityAntiCrit()
{
    return cityAttribute(kAntiCrit);
}
double CCity::getCityHit()
{
    return cityAttribute(kHit);
}
double CCity::getCityEvade()
{
    return cityAttribute(kEvade);
}

double CCity::getCritMultiples()
{
    return (getOwner() != nullptr ? getOwner()->getCritMultiples() : 0.0) + getCityCritMultiples();
}

// The garrison.

void CCity::setCurSoldiers(double value, bool conscribed)
{
    if (value == curSoldiers) {
        return;
    }
    if (battle::BattleDebugFlag::getInstance()->m_bLogSync) {
        battle::BattleDebugFlag::SyncLog("String - city-set-soldiers : city(%u) set count(%.10f)", mapCityId, value);
    }
    // Zero, negative and NaN values all end as 0, and larger ones are capped at kMaxSoldierCount.
    curSoldiers = value > 0 ? std::min(value, kMaxSoldierCount) : 0;
    // Conscription changes the count often, so its display waits for viewTick. The logic value is
    // already stored by now, so the wait affects only the picture.
    if (conscribed && !viewTick->isTick(0.1)) {
        return;
    }
    showStyle(getOwner() != nullptr && getOwner()->isSelf() && curSoldiers / baseMaxSoldiers < kSendRateLimit);
    view->setCurSoldiers(static_cast<float>(curSoldiers), 1.0f);
}

void CCity::showStyle(bool low)
{
    if (view) {
        view->hideCityStyle(low);
    }
}

double CCity::getMaxSoldiers()
{
    if (isBossType()) {
        return baseMaxSoldiers;
    }
    const double rate = skillMaxSoldiersRate();
    const double max = baseMaxSoldiers + skillMaxSoldiers();
    // The rate is a percentage of the total, not an addition to it: base 100, skill bonus 20 and
    // rate 150 give 180. A rate of 0 or less means that no rate applies.
    return rate > 0 ? max * rate / 100 : max;
}

void CCity::setCityMaxSoldiers()
{
    if (!isBossType()) {
        // Computed afresh from the conscribe value each time, so repeated calls do not pile up the
        // general's percentage. A CityMaxSoldier of 25 multiplies the result by 1.25.
        baseMaxSoldiers = HarmNumeral::calcMaxSoldierCount(getConscribe());
        if (conscribeGeneral != nullptr) {
            baseMaxSoldiers *= 1 + conscribeGeneral->CityMaxSoldier / 100.0f;
        }
    }
    if (view) {
        view->setCityMaxSoldiers(static_cast<float>(curSoldiers), static_cast<float>(getMaxSoldiers()));
    }
}

void CCity::playerEnter(CBattlePlayer* player, double soldiers)
{
    // The owner comes first because getConscribe() below adds the owner's values.
    setCurCityOwner(player);
    // A boss city takes the given number as both garrison and maximum. For other cities only the
    // sign counts: zero or more fills the garrison to the calculated count, and a negative number
    // leaves it as it is.
    if (soldiers > 0 && isBossType()) {
        setCurSoldiers(soldiers, false);
        baseMaxSoldiers = soldiers;
    } else if (soldiers >= 0) {
        setCurSoldiers(HarmNumeral::calcMaxSoldierCount(getConscribe()), false);
    }
    setCityMaxSoldiers();
}

// Conscription and the timed states.

bool CCity::isCanConscribe()
{
    CBattlePlayer* owner = getOwner();
    return !fixed && !isBossType() && info->iscanconscribe() && owner != nullptr && !owner->IsMaxBattlePeopleCount() &&
           owner->isCanConscribe() && statesAllowConscribe();
}

void CCity::conscribeSoldiers2(double step)
{
    const BattleDef* def = constants();
    // Returning before the timer grows means that blocked time, such as a repair, earns no
    // soldiers later, while time already gathered is kept.
    if (def == nullptr || !isCanConscribe()) {
        return;
    }
    conscribeTimer += step;
    if (conscribeTimer < def->Conf_ConscribeD) {
        return;
    }
    // Subtracting keeps the overshoot, so the average pace is right although steps are 1/24 s.
    // With an interval of 0.3 s the first gain comes at step 8 (0.333 s), and the 0.033 s left
    // over brings the next one 7 steps later.
    conscribeTimer -= def->Conf_ConscribeD;
    const double general = conscribeGeneral != nullptr ? conscribeGeneral->ConscribeSpeed : 0;
    // With a conscribe value of 120, Conf_ConscribeC 60, a general's 20 and a skill rate of 30,
    // the gain is 120 / 60 * 1.5 = 3 soldiers. The two percentages add up before they multiply.
    const double gain = getConscribe() / def->Conf_ConscribeC * (1 + (general + skillConscribeSpeedRate()) / 100);
    setCurSoldiers(curSoldiers + gain, true);
    view->setConscribeProgress(static_cast<float>(curSoldiers / getMaxSoldiers() * 100));
    getOwner()->addReinforceSoldierCount(static_cast<float>(gain));
}

void CCity::updateNeutralCityState(double step)
{
    const BattleDef* def = constants();
    if (curSoldiers >= getMaxSoldiers() || def == nullptr) {
        return;
    }
    neutralTimer += step;
    if (neutralTimer >= def->Conf_NeutralCityConscribeInterval) {
        // Unlike conscribeTimer this one drops the overshoot: an interval of 0.3 s gives a gain
        // every 8 steps.
        neutralTimer = 0;
        setCurSoldiers(curSoldiers + def->Conf_NeutralCityConscribeSoldiers, false);
    }
}

void CCity::fixCity()
{
    if (getMapLayer()->getSwitches().closeCityFixed) {
        return;
    }
    fixed = true;
    // Calling this during a repair starts it over from the beginning.
    fixElapsed = 0;
    // The table time is in milliseconds, the logic in seconds: 10000 becomes 10.
    const double full = battle::getFixTime(getType()) / 1000;
    if (fixDuration == 0) {
        fixDuration = full;
    }
    view->playRepairCityAnim(static_cast<float>(fixDuration), static_cast<float>(full));
}

void CCity::updateFixCity(double step)
{
    fixElapsed += step;
    const double left = fixDuration - fixElapsed;
    // The repair ends as soon as less than a whole second is left.
    if (left < 1) {
        // With a duration of 10 s the city is released once more than 9 s have passed. The flag is
        // cleared before autoEnterCity(), so the owner's entry finds a city that can conscribe
        // again.
        fixed = false;
        fixElapsed = 0;
        view->stopRepairCityAnim();
        if (getOwner() != nullptr) {
            getOwner()->autoEnterCity(this);
        }
        return;
    }
    view->playRepairCityAnim(static_cast<float>(left), static_cast<float>(battle::getFixTime(getType()) / 1000));
}

double CCity::getTorchRadius() const
{
    if (isTowerCity()) {
        return 200;
    }
    float radius = static_cast<float>(2 * getEyeRadius());
    // A city without an eye radius falls back on its size: a collision radius of 40 gives 160.
    if (radius == 0) {
        radius = static_cast<float>(4 * getCollisionRadius());
    }
    return radius;
}

void CCity::updateSynthesizeAnim(double step)
{
    CBattlePlayer* owner = getOwner();
    if (synthesizeGeneral == nullptr || owner == nullptr) {
        return;
    }
    windmillTimer += static_cast<float>(step);
    if (windmillTimer >= 0.1f) {
        windmillTimer = 0;
        // The frames run 1, 2, 3, 4 and back to 1. At 1/24 s a step the timer passes 0.1 on every
        // third step, so a frame lasts 0.125 s.
        windmillFrame = windmillFrame >= 4 ? 1 : windmillFrame + 1;
    }
    // Only the drawing depends on isSelf(), which differs between clients. The timer and frame
    // above are part of the hashed state and must advance whether or not anything is drawn.
    if (owner->isSelf() || getMapLayer()->getBattleMode() != battle::kModeRobotSports) {
        setCityRes("windmill", owner->isSelf(), windmillFrame);
    }
}

void CCity::playAttackAnim()
{
    view->switchAttackAnim();
}

void CCity::luaSetOwner(CBattlePlayer* player)
{
    // A new owner ends the old one's home city in setCurCityOwner; handed to
    // its own owner again, the city stops being a home city all the same.
    if (player != nullptr && player == getOwner()) {
        playerExit(player);
    }
    setCurCityOwner(player);
}

void CCity::luaHideCity(bool playLeaving)
{
    // Outside live mode this also stops the city's logic, until luaShowCity() sets the flag again.
    active = false;
    view->setVisible(false);
    if (playLeaving) {
        view->playEnterPlayerAnim(false);
    }
}

void CCity::luaShowCity()
{
    active = true;
    view->showCityVisibleAnim();
}

void CCity::writeState(CStateWriter& writer) const
{
    // Names, order and number of these fields feed the hash, so every client must write them
    // alike. A new field that influences the logic belongs here too.
    CBaseGameUnit::writeState(writer);
    writer.field("mapCityId", mapCityId);
    writer.field("owner", sideIndex(getOwner()));
    writer.field("soldiers", curSoldiers);
    writer.field("maxSoldiers", baseMaxSoldiers);
    writer.field("conscribeTimer", conscribeTimer);
    writer.field("neutralTimer", neutralTimer);
    writer.field("fixed", fixed);
    writer.field("fixElapsed", fixElapsed);
    writer.field("active", active);
    writer.field("master", masterCity);
    writer.field("windmillFrame", windmillFrame);
    writer.field("windmillTimer", windmillTimer);
    writer.field("generalChangePending", generalChangePending);
    writer.field("generalChangeTimer", generalChangeTimer);
    writeSkillState(writer);
    // The target is written by its map id, with 0 for none, because a pointer would not compare
    // between clients.
    writer.field("sendTarget", sendTarget != nullptr ? sendTarget->getMapCityId() : 0u);
    writer.field("sendTimer", sendTimer);
    writer.field("sendRemaining", sendRemaining);
    writer.field("wavesLeft", wavesLeft);
    // Of the plans and the attackers only the counts are written.
    writer.field("sendPlans", static_cast<unsigned int>(sendPlans.size()));
    writer.field("attackers", static_cast<unsigned int>(attackers.size()));
    writer.field("towerTimer", towerTimer);
    writer.field("pitState", pitState);
    writer.field("pitTimer", pitTimer);
    writer.field("lastOwner", sideIndex(lastOwner));
    writer.field("destroyed", destroyed);
    writer.field("mysteryAward", mysteryAwardId);
}
