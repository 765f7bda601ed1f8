/*
 * Carries out what a battle script asks for: it answers queries about cities, players and
 * soldiers, changes the battle's rules, gives orders and drives the display. Rule changes go into
 * a set of switches that lives on the current map, or in `early` while there is no map. Orders
 * take one of three paths: straight to the sync manager, out through BattleOrders, or directly to
 * a city. Display requests go to the stage and do nothing without one. Several methods do both,
 * and there the logic part comes first and does not depend on the stage.
 */
#include "battle/script/BattleLuaManager.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleOrders.h"
#include "battle/BattleScriptSwitches.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/SoldierOptMsg.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/script/BattleScriptStage.h"
#include "battle/soldier/Soldier.h"
#include "battle/timer/GameTimer.h"
#include "cocoa/VLArray.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

using namespace vela;

namespace {

CBattleDataManager* registry()
{
    return CBattleDataManager::sharedBattleDataManager();
}

// The banner a script shows while it has the player's operations off.
const char* const kStoryBanner = "juqingjinxingzhong";

// A file a script names for an animation: a relative name inside the
// resource folders, or it is refused with a line logged.
bool isAnimFile(const char* name, const char* file)
{
    // `name` goes into the log line unchecked, so callers test it for null before they come here.
    if (file != nullptr && vela::VLFileUtils::isSafeRelativeName(file)) {
        return true;
    }
    vela::VLLog("script animation %s: refused file %s", name, file != nullptr ? file : "(null)");
    return false;
}

}  // namespace

CBattleLuaManager* CBattleLuaManager::instance = nullptr;

CBattleLuaManager* CBattleLuaManager::sharedManager()
{
    if (!instance) {
        instance = new CBattleLuaManager();
    }
    return instance;
}

// Gives up the class's own reference and clears the pointer, so the next sharedManager() call
// makes a new manager with default switches and no timers.
void CBattleLuaManager::purgeSharedManager()
{
    vlReleaseNull(instance);
}

CBattleLuaManager::CBattleLuaManager() : timers(VLArray::create())
{
    // Paired with the release in the destructor, so the list lives as long as the manager.
    timers->retain();
}

CBattleLuaManager::~CBattleLuaManager()
{
    timers->release();
    // The pointer is cleared only if it still names this object. An object that outlives
    // purgeSharedManager must not wipe the pointer to its successor.
    if (instance == this) {
        instance = nullptr;
    }
}

// A null argument keeps the present stage; removeBattleLayer is the way to drop it. The cache of
// cities without a target is emptied in both cases, because its answers belong to the battle
// before.
void CBattleLuaManager::setBattleLayer(BattleScriptStage* battleStage)
{
    if (battleStage) {
        stage = battleStage;
    }
    citiesWithoutTarget.clear();
}

// Only the pointer is dropped and the stage is not deleted. Queries, switches and orders that do
// not test the stage go on working.
void CBattleLuaManager::removeBattleLayer()
{
    stage = nullptr;
}

// Replaces the map's whole set of switches, so anything set on that map before this call is lost.
// The copy must come before the reset, or the map would get defaults. After the reset, the next
// battle's early settings start clean.
void CBattleLuaManager::handSwitchesTo(CMapLayer& map)
{
    map.getSwitches() = early;
    early = BattleScriptSwitches();
}

// A script may set switches while it loads, before the map exists. closeCityFixed() called then
// lands in `early` and reaches the map through handSwitchesTo; called later it changes the map
// directly.
BattleScriptSwitches& CBattleLuaManager::switches()
{
    CMapLayer* map = CMapLayer::current();
    return map ? map->getSwitches() : early;
}

// Makes the same choice as the version above, so a reader sees what a setter wrote a moment ago.
const BattleScriptSwitches& CBattleLuaManager::switches() const
{
    const CMapLayer* map = CMapLayer::current();
    return map ? map->getSwitches() : early;
}

// The field is named by a member pointer, so all the boolean switches share this one path and none
// can miss the choice between map and `early`.
void CBattleLuaManager::setLogicSwitch(bool BattleScriptSwitches::*field, bool value)
{
    switches().*field = value;
}

bool CBattleLuaManager::logicSwitch(bool BattleScriptSwitches::*field) const
{
    return switches().*field;
}

// This getter and the ones that follow, down to isCloseAchievementCheck, read the switch anew on
// each call. Their answer can therefore change when a map appears or goes, even if no script has
// run in between.
bool CBattleLuaManager::isNewHandlerStory() const
{
    return logicSwitch(&BattleScriptSwitches::newHandlerStory);
}
bool CBattleLuaManager::isDisableSoldierAttackSoldier() const
{
    return logicSwitch(&BattleScriptSwitches::disableSoldierAttackSoldier);
}
bool CBattleLuaManager::isDisableGeneralAutoEnterCity() const
{
    return logicSwitch(&BattleScriptSwitches::disableGeneralAutoEnterCity);
}
bool CBattleLuaManager::isVisibleSoldierPanel() const
{
    return logicSwitch(&BattleScriptSwitches::visibleSoldierPanel);
}
bool CBattleLuaManager::isHideEnemySoldierNum() const
{
    return logicSwitch(&BattleScriptSwitches::hideEnemySoldierNum);
}
bool CBattleLuaManager::isPauseSoldier() const
{
    return logicSwitch(&BattleScriptSwitches::pauseSoldier);
}
bool CBattleLuaManager::isDisableSoldierHarm() const
{
    return logicSwitch(&BattleScriptSwitches::disableSoldierHarm);
}
bool CBattleLuaManager::isOpenImmediatelySendtroopsMode() const
{
    return logicSwitch(&BattleScriptSwitches::immediateSendtroops);
}
bool CBattleLuaManager::isCloseSoldierConscribe() const
{
    return logicSwitch(&BattleScriptSwitches::closeSoldierConscribe);
}
bool CBattleLuaManager::isCloseCityFixed() const
{
    return logicSwitch(&BattleScriptSwitches::closeCityFixed);
}
bool CBattleLuaManager::isDisenableOperator() const
{
    return logicSwitch(&BattleScriptSwitches::disableOperator);
}
bool CBattleLuaManager::isCloseGameCountdwon() const
{
    return logicSwitch(&BattleScriptSwitches::closeGameCountdown);
}
bool CBattleLuaManager::isDisableAllSkill() const
{
    return logicSwitch(&BattleScriptSwitches::disableAllSkill);
}
bool CBattleLuaManager::isSkillSkipPause() const
{
    return logicSwitch(&BattleScriptSwitches::skillSkipPause);
}
bool CBattleLuaManager::isCloseAchievementCheck() const
{
    return logicSwitch(&BattleScriptSwitches::closeAchievementCheck);
}

// createTimer puts only CGameTimer objects into the list, which is what makes the unchecked cast
// valid. Anything else added to it would break this loop and the one in resumeGameTimer.
void CBattleLuaManager::pauseGameTimer()
{
    for (unsigned int i = 0; i < timers->count(); ++i) {
        static_cast<CGameTimer*>(timers->objectAtIndex(i))->pause();
    }
}

void CBattleLuaManager::resumeGameTimer()
{
    for (unsigned int i = 0; i < timers->count(); ++i) {
        static_cast<CGameTimer*>(timers->objectAtIndex(i))->continueGo();
    }
}

void CBattleLuaManager::pauseGameStudioAnims()
{
    if (stage) {
        stage->pauseStudioAnims();
    }
}

void CBattleLuaManager::resumeGameStudioAnims()
{
    if (stage) {
        stage->resumeStudioAnims();
    }
}

bool CBattleLuaManager::isCanSendtroopToCity(unsigned int mapCityId) const
{
    return switches().isCanSendtroopToCity(mapCityId);
}

// Returns true as soon as it finds a city other than mapCityId that is not hidden and is open as a
// target; it returns false if there is none or no map. Only the "none" result is remembered. With
// cities 1, 2 and 3, and 2 and 3 closed, a call for 1 walks the list, stores 1 and returns false;
// later calls return false without the walk until the cache is emptied.
bool CBattleLuaManager::isCanNotSendtroop(unsigned int mapCityId)
{
    CMapLayer* map = CMapLayer::current();
    if (map == nullptr || citiesWithoutTarget.count(mapCityId) != 0) {
        return false;
    }
    for (CCity* city : map->getCitys()) {
        if (!city->luaIsHideCity() && city->getMapCityId() != mapCityId && isCanSendtroopToCity(city->getMapCityId())) {
            return true;
        }
    }
    citiesWithoutTarget.insert(mapCityId);
    return false;
}

// Whole seconds, rounded down: 2999 ms gives 2.
unsigned int CBattleLuaManager::getBattleTime() const
{
    return CSyncManager::sharedSyncManager()->getClientMilliSecond() / 1000;
}

// Draws from sequence 0, the same one that randomUint and playCityWinAnim use. A script that draws
// on one client only would shift the later results there, so draws must not depend on local
// display state.
double CBattleLuaManager::randomNumber()
{
    return registry()->randomNumber(0);
}

unsigned int CBattleLuaManager::randomUint(unsigned int n)
{
    return registry()->randomUint(0, n);
}

void CBattleLuaManager::pauseBattle()
{
    registry()->pauseBattle();
}

void CBattleLuaManager::continueBattle()
{
    registry()->resumeBattle();
}

// Joining the list is what lets pauseGameTimer and resumeGameTimer reach the timer, so scripts
// should get their timers here.
CGameTimer* CBattleLuaManager::createTimer()
{
    CGameTimer* timer = CGameTimer::create();
    timers->addObject(timer);
    return timer;
}

unsigned int CBattleLuaManager::getCityCount() const
{
    CMapLayer* map = CMapLayer::current();
    return map ? static_cast<unsigned int>(map->getCitys().size()) : 0;
}

// Takes a position from 0 to getCityCount() - 1, not a map city id; getCityById is the lookup by
// id. A position past the end gives null.
CCity* CBattleLuaManager::getCityByIdx(unsigned int index) const
{
    CMapLayer* map = CMapLayer::current();
    return map && index < map->getCitys().size() ? map->getCitys()[index] : nullptr;
}

CCity* CBattleLuaManager::getCityById(unsigned int mapCityId) const
{
    CMapLayer* map = CMapLayer::current();
    return map ? map->getCity(mapCityId) : nullptr;
}

unsigned int CBattleLuaManager::getPlayerCount() const
{
    return registry()->getBattlePlayerCount();
}

CBattlePlayer* CBattleLuaManager::getPlayerByIdx(unsigned int index) const
{
    return registry()->getBattlePlayerByIdx(index);
}

// A null id gives null, and several methods below rely on this in place of a test of their own.
CBattlePlayer* CBattleLuaManager::getPlayer(const char* charId) const
{
    return charId ? registry()->getBattlePlayer(charId) : nullptr;
}

CBattlePlayer* CBattleLuaManager::getSelf() const
{
    return registry()->getSelfBattlePlayer();
}

CBattlePlayer* CBattleLuaManager::getAnyEnemyPlayer() const
{
    return registry()->getAnyEnemyBattlePlayer();
}

// Without a stage the answer is 0.0, so a script cannot take 0 as proof that two cities share a
// place.
double CBattleLuaManager::getCity2CityDistance(unsigned int from, unsigned int to) const
{
    return stage ? stage->getCity2CityDistance(from, to) : 0.0;
}

VLArray* CBattleLuaManager::getWalkSoldiers() const
{
    return getPlayerWalkSoldiers(nullptr);
}

// A null charId lists every walking soldier, including those without an owner; with an id,
// ownerless soldiers are left out. Without a map the result is an empty array and not null, so
// scripts can loop over it directly.
VLArray* CBattleLuaManager::getPlayerWalkSoldiers(const char* charId) const
{
    VLArray* walking = VLArray::create();
    if (CMapLayer* map = CMapLayer::current()) {
        forEachContent<CSoldier>(map->getSoldiers(), [&](CSoldier* soldier) {
            CBattlePlayer* owner = soldier->getOwner();
            if (charId == nullptr || (owner && owner->getCharId() == charId)) {
                walking->addObject(soldier);
            }
        });
    }
    return walking;
}

// The shared gate for the four send methods below: it returns the source city if the order may go
// ahead, else null. It refuses a city sending to itself, an unknown source, a pitfall tower or
// skill city as the source, and a target that is unknown or cannot be operated. needsOwner also
// refuses an unowned source, for callers that act in the owner's name. A result that is not null
// therefore proves that the target exists too.
CCity* CBattleLuaManager::sendtroopsSource(unsigned int from, unsigned int to, bool needsOwner) const
{
    CCity* source = from != to ? getCityById(from) : nullptr;
    if (source == nullptr) {
        return nullptr;
    }
    const int type = source->luaGetCityType();
    if (type == battle::kCityTowerPitfall || battle::isSkillCity(type)) {
        return nullptr;
    }
    if (needsOwner && source->getOwner() == nullptr) {
        return nullptr;
    }
    CCity* target = getCityById(to);
    return target && target->luaIsCanOperate() ? source : nullptr;
}

// Sends in the local player's name, whoever owns the source city, which is why no owner is asked
// for. If there is no local player object, the registry's own id for it is used. The message goes
// directly to the sync manager and is marked as a script order.
void CBattleLuaManager::sendtroops(unsigned int from, unsigned int to, bool takeFromCity)
{
    CBattlePlayer* self = getSelf();
    if (sendtroopsSource(from, to, false) == nullptr) {
        return;
    }
    auto* message = new CSoldierOptMsg();
    message->charId = self ? self->getCharId() : registry()->getSelfCharId();
    message->fromMapCityId = from;
    message->toMapCityId = to;
    message->isScriptOrder = true;
    message->isDecFormCitySoldier = takeFromCity;
    CSyncManager::sharedSyncManager()->dispatchMessage(message);
}

// Unlike sendtroops this names the acting player explicitly and goes out through BattleOrders,
// marked as an AI order. The source field is a list, which here holds a single city.
void CBattleLuaManager::aiSendtroop(const char* charId, unsigned int from, unsigned int to)
{
    if (charId == nullptr || sendtroopsSource(from, to, false) == nullptr) {
        return;
    }
    pb::SoldierOpt order;
    order.set_charid(charId);
    order.set_tomapcityid(static_cast<int>(to));
    order.add_frommapcityids(static_cast<int>(from));
    order.set_isaisendtroops(true);
    BattleOrders::current().sendSoldierOpt(order);
}

void CBattleLuaManager::npcSendtroops(int from, int to, int armyCount, int armySoldierCount, bool decFromCity)
{
    CCity* source = sendtroopsSource(static_cast<unsigned int>(from), static_cast<unsigned int>(to), true);
    if (source == nullptr) {
        return;
    }
    // Every client's script gives the same order at the same step, so it goes
    // straight to the logic: its army count, soldiers per wave and keeping the
    // city's soldiers are refused on the sides' relayed orders.
    auto* message = new CSoldierOptMsg();
    // The owner is used without a test because sendtroopsSource was called with needsOwner set.
    message->charId = source->getOwner()->getCharId();
    message->fromMapCityId = static_cast<unsigned int>(from);
    message->toMapCityId = static_cast<unsigned int>(to);
    // Only a count of 1 or more is flagged as given. With armyCount 0 or below the number is still
    // copied, but hasArmyCount stays false.
    message->hasArmyCount = armyCount >= 1;
    message->sendArmyCount = armyCount;
    message->sendArmySoldierCount = armySoldierCount;
    message->isDecFormCitySoldier = decFromCity;
    CSyncManager::sharedSyncManager()->dispatchMessage(message);
}

// Acts on the city directly, with no message and no order. The target lookup needs no null test,
// since sendtroopsSource has just found the same city.
void CBattleLuaManager::storySendtroops(int from, int to, int count, bool takeFromCity)
{
    if (CCity* source = sendtroopsSource(static_cast<unsigned int>(from), static_cast<unsigned int>(to), true)) {
        source->storySendtroops(getCityById(static_cast<unsigned int>(to)), count, takeFromCity);
    }
}

// Closes one city as a target for isCanNotSendtroop's walk. Closing it twice is harmless because
// the ids form a set.
void CBattleLuaManager::disableSendtroopToCity(unsigned int mapCityId)
{
    switches().closedSendtroopTargets.insert(mapCityId);
    citiesWithoutTarget.clear();
}

void CBattleLuaManager::enableSendtroopToCity(unsigned int mapCityId)
{
    // erase returns 0 if the city was not closed. Nothing has changed then, so the remembered
    // answers stay valid and are kept.
    if (switches().closedSendtroopTargets.erase(mapCityId) != 0) {
        citiesWithoutTarget.clear();
    }
}

// Returns both pointers or neither, so callers need to test only the general. The city must also
// accept a general at this moment. An unknown or null charId ends as a null general.
std::pair<CBattleGeneral*, CCity*> CBattleLuaManager::generalAndCity(const char* charId, unsigned int templateId,
                                                                     unsigned int mapCityId) const
{
    CBattlePlayer* player = getPlayer(charId);
    CBattleGeneral* general = player ? player->luaGetGeneralByTemplateId(templateId) : nullptr;
    CCity* city = getCityById(mapCityId);
    if (general == nullptr || city == nullptr || !city->luaIsCanEnterGeneral()) {
        return {nullptr, nullptr};
    }
    return {general, city};
}

// Puts the general in place at once, with no order sent. The general's owner and whatever general
// is present are taken out of the target city before the cooldown is looked at. Only a general
// whose cooldown has run out then moves in.
void CBattleLuaManager::setGeneralEnterCity(const char* charId, unsigned int templateId, unsigned int mapCityId)
{
    auto [general, city] = generalAndCity(charId, templateId, mapCityId);
    if (stage == nullptr || general == nullptr) {
        return;
    }
    city->playerExit(general->getOwner());
    city->generalLeave();
    if (general->getEnterCityCooldown() <= 0) {
        // The general leaves its present city before it enters the new one, so it is never held by
        // two cities at once.
        if (CCity* present = general->getCity()) {
            present->generalLeave();
        }
        city->generalEnter(general, false);
    }
}

// Both generalEnterCity versions end here, so their orders carry the same three fields: general,
// player and city.
void CBattleLuaManager::sendGeneralEnter(CBattleGeneral* general, const std::string& charId, CCity* city)
{
    pb::CityOpt order;
    order.set_generalid(general->getGeneralId());
    order.set_charid(charId);
    order.set_cityid(static_cast<int>(city->getMapCityId()));
    BattleOrders::current().sendCityOpt(order);
}

void CBattleLuaManager::generalEnterCity(const char* charId, unsigned int templateId, unsigned int mapCityId)
{
    auto [general, city] = generalAndCity(charId, templateId, mapCityId);
    // charId cannot be null at this point: generalAndCity finds a general only through a player,
    // and getPlayer gives none for a null id. The conversion to a string depends on that.
    if (stage && general) {
        sendGeneralEnter(general, charId, city);
    }
}

// For a script that already holds the general. The player id comes from the general's owner, so a
// general without an owner gives no order.
void CBattleLuaManager::generalEnterCity(CBattleGeneral* general, unsigned int mapCityId)
{
    CBattlePlayer* owner = general ? general->getOwner() : nullptr;
    CCity* city = getCityById(mapCityId);
    if (stage && owner && city && city->luaIsCanEnterGeneral()) {
        sendGeneralEnter(general, owner->getCharId(), city);
    }
}

// Works only for an owned city that is a master city or holds a general. The general's id is added
// only when there is one, so a master city without a general sends just the player and the city.
void CBattleLuaManager::generalLeaveCity(unsigned int mapCityId)
{
    CCity* city = getCityById(mapCityId);
    CBattlePlayer* owner = city ? city->getOwner() : nullptr;
    if (owner == nullptr || !(city->isMasterCity() || city->luaGetWarGeneral())) {
        return;
    }
    pb::CityOpt order;
    order.set_charid(owner->getCharId());
    order.set_cityid(static_cast<int>(mapCityId));
    if (CBattleGeneral* general = city->luaGetWarGeneral()) {
        order.set_generalid(general->getGeneralId());
    }
    BattleOrders::current().sendCityOpt(order);
}

// The player must not be in a city already, and the city must have an owner, not be a master city
// and hold no general. The order leaves the general's id unset, which sets it apart from
// sendGeneralEnter's.
void CBattleLuaManager::playerEnterCity(const char* charId, unsigned int mapCityId)
{
    CBattlePlayer* player = getPlayer(charId);
    CCity* city = getCityById(mapCityId);
    if (player == nullptr || player->getEnterCity() || city == nullptr || city->getOwner() == nullptr ||
        city->isMasterCity() || city->luaGetWarGeneral()) {
        return;
    }
    pb::CityOpt order;
    order.set_charid(charId);
    order.set_cityid(static_cast<int>(mapCityId));
    BattleOrders::current().sendCityOpt(order);
}

// The script names no city: it is taken from where the player stands now. The order has the same
// two fields as the one in playerEnterCity. A player who is in no city sends nothing.
void CBattleLuaManager::playerLeaveCity(const char* charId)
{
    CBattlePlayer* player = getPlayer(charId);
    CCity* city = player ? player->getEnterCity() : nullptr;
    if (city == nullptr) {
        return;
    }
    pb::CityOpt order;
    order.set_charid(charId);
    order.set_cityid(static_cast<int>(city->getMapCityId()));
    BattleOrders::current().sendCityOpt(order);
}

// An empty charId is refused like a null one, and so is an id with no player in this battle. An
// empty or null generalId leaves that field unset, so the order names the player alone. The
// isskill mark tells this order from the enter and leave orders, which use the same message type.
void CBattleLuaManager::triggerSkill(const char* charId, const char* generalId)
{
    if (charId == nullptr || *charId == '\0' || getPlayer(charId) == nullptr) {
        return;
    }
    pb::CityOpt order;
    order.set_charid(charId);
    if (generalId && *generalId) {
        order.set_generalid(generalId);
    }
    order.set_isskill(true);
    BattleOrders::current().sendCityOpt(order);
}

void CBattleLuaManager::disableGeneralEnterCity(int mapCityId)
{
    if (CCity* city = getCityById(static_cast<unsigned int>(mapCityId))) {
        city->setDisableGeneralEnter(true);
    }
}

void CBattleLuaManager::enableGeneralEnterCity(int mapCityId)
{
    if (CCity* city = getCityById(static_cast<unsigned int>(mapCityId))) {
        city->setDisableGeneralEnter(false);
    }
}

// Adds one star for each call, for the local player only. It does not notice repeats, so a script
// must call it once for each star earned.
void CBattleLuaManager::storyStarComplete()
{
    if (CBattlePlayer* self = getSelf()) {
        self->setPveStarCount(self->getPveStarCount() + 1);
    }
}

// The value is kept here as well as passed on, so a call made before there is a stage is not lost
// to the manager.
void CBattleLuaManager::setIsCheckGameOver(bool check)
{
    checkGameOver = check;
    if (stage) {
        stage->setIsCheckGameOver(check);
    }
}

// `team` is the side left standing. For team 1 and players on teams 1, 2 and 2, the last two get
// death() before the stage is told that the game is over. Without a stage the deaths still happen.
void CBattleLuaManager::setBattleResult(unsigned int team)
{
    for (CBattlePlayer* player : registry()->getAllBattlePlayer()) {
        if (static_cast<unsigned int>(player->getTeam()) != team) {
            player->death();
        }
    }
    if (stage) {
        stage->onGameOver(team);
    }
}

void CBattleLuaManager::setStoryTalkId(unsigned int talkId)
{
    if (stage) {
        stage->setTalkId(talkId);
    }
}

// The speaker is required, and a missing one is logged even when there is no stage. Null for `a`
// or `c` becomes an empty string, while `e` is passed on as it is, so the stage may receive null
// there.
void CBattleLuaManager::addStoryTalk(const char* a, const char* speaker, const char* c, bool flag, const char* e)
{
    if (speaker == nullptr) {
        VLLog("In addStoryTalk function PlayerName is NULL");
        return;
    }
    if (stage) {
        stage->addTalk(a ? a : "", speaker, c ? c : "", flag, e);
    }
}

// The battle HUD is hidden before the talk starts; hideStoryTalk is the counterpart that brings it
// back.
void CBattleLuaManager::showStoryTalk()
{
    if (stage) {
        stage->setHUDVisible(false);
        stage->startStoryTalk();
    }
}

void CBattleLuaManager::hideStoryTalk()
{
    if (stage) {
        // The HUD returns only if the battle UI is meant to be shown at all, so ending a talk does
        // not reveal a UI that was turned off. The talk view goes away in either case.
        if (registry()->m_bShowBattleUI) {
            stage->setHUDVisible(true);
        }
        stage->hideTalkView();
    }
}

// Stores the text in the registry and needs no stage. Null clears the text.
void CBattleLuaManager::showGuideDialog(const char* text)
{
    registry()->m_sGuideText = text ? text : "";
}

// The shared path for the three single-file methods below. For the map layers x is moved 40 to the
// left, so 100 becomes 60, while the UI layer keeps 100. The file is tested last, so a refusal is
// logged only when the other arguments were usable.
void CBattleLuaManager::addAnim(const char* name, const char* movement, const char* file, float x, float y, int loop,
                                int layer)
{
    if (stage && name && movement && isAnimFile(name, file)) {
        const auto where = static_cast<BattleScriptStage::AnimLayer>(layer);
        stage->addStudioAnim(name, movement, file, where == BattleScriptStage::kOverUI ? x : x - 40, y, loop, where);
    }
}

void CBattleLuaManager::addStudioAnim(const char* name, const char* exportFile, const char* plistFile,
                                      const char* imageFile, float x, float y, int loop)
{
    // All three files must pass. The tests stop at the first refused file, so only that one is
    // logged and nothing is added.
    if (stage && name && isAnimFile(name, exportFile) && isAnimFile(name, plistFile) && isAnimFile(name, imageFile)) {
        stage->addStudioAnimFromFiles(name, exportFile, plistFile, imageFile, x - 40, y, loop);
    }
}

// The fixed layer is all that separates this from the next two methods: over the map here, under
// the map and over the UI there.
void CBattleLuaManager::addStudioAnim2(const char* name, const char* movement, const char* file, float x, float y,
                                       int loop)
{
    addAnim(name, movement, file, x, y, loop, BattleScriptStage::kOverMap);
}

void CBattleLuaManager::addStudioAnimByMap(const char* name, const char* movement, const char* file, float x, float y,
                                           int loop)
{
    addAnim(name, movement, file, x, y, loop, BattleScriptStage::kUnderMap);
}

void CBattleLuaManager::addStudioAnimByUI(const char* name, const char* movement, const char* file, float x, float y,
                                          int loop)
{
    addAnim(name, movement, file, x, y, loop, BattleScriptStage::kOverUI);
}

// Finds the animation by the name it was added under, so a script must keep those names apart if
// it wants to remove them one by one.
void CBattleLuaManager::removeStudioAnim(const char* name)
{
    if (stage && name) {
        stage->removeStudioAnim(name);
    }
}

void CBattleLuaManager::gameShake(float a, float b)
{
    if (stage) {
        stage->shake(a, b);
    }
}

// The reward counts go into the result report: logic state, drawn from the
// battle's id-0 sequence and counted whether or not a screen drops the icons.
void CBattleLuaManager::playCityWinAnim(unsigned int mapCityId)
{
    const CMapLayer* map = CMapLayer::current();
    // Returning here takes no draws, so cityWinAnimClosed and the map's state affect the random
    // sequence and must agree on every client.
    if (cityWinAnimClosed || map == nullptr || map->getBattleMode() == pb::BOSS_RUSH ||
        map->getCity(mapCityId) == nullptr) {
        return;
    }
    // Experience is drawn before prestige, and both before the local player is looked up. The
    // order and number of draws therefore stay the same even if there is no local player to
    // credit.
    const unsigned int experience = registry()->randomUint(0, 4) + 6;
    const unsigned int prestige = registry()->randomUint(0, 4) + 5;
    if (CBattlePlayer* self = registry()->getSelfBattlePlayer()) {
        self->setDropExpIcoCount(self->getDropExpIcoCount() + experience);
        self->setDropPrestigeIcoCount(self->getDropPrestigeIcoCount() + prestige);
    }
    if (stage) {
        stage->playCityWinAnim(mapCityId, experience, prestige);
    }
}

// The setting is kept even when there is no map or stage; the shadows change only for the cities
// present now.
void CBattleLuaManager::setBattleEffect(bool on)
{
    battleEffect = on;
    if (CMapLayer* map = CMapLayer::current(); map && stage) {
        for (CCity* city : map->getCitys()) {
            stage->setCityShadow(city->getMapCityId(), on);
        }
    }
}

void CBattleLuaManager::addGuideMaskLayer(float a, float b, float c)
{
    if (stage) {
        // Taking the old mask away first keeps a second call from stacking one mask on another.
        stage->removeGuideMask();
        stage->addGuideMask(a, b, c);
    }
}

void CBattleLuaManager::removeGuideMaskLayer()
{
    if (stage) {
        stage->removeGuideMask();
    }
}

// `tag` is the handle that setGameUINum and removeGameUINum use later. Nothing is drawn unless
// there is both a stage and a map.
void CBattleLuaManager::addGameUINum(int tag, const char* atlas, float x, float y, float scale, int value)
{
    if (stage && atlas && CMapLayer::current()) {
        stage->addDynamicNum(tag, atlas, x, y, scale, value);
    }
}

void CBattleLuaManager::setGameUINum(int tag, int value)
{
    if (stage && CMapLayer::current()) {
        stage->setDynamicNum(tag, value);
    }
}

void CBattleLuaManager::removeGameUINum(int tag)
{
    if (stage && CMapLayer::current()) {
        stage->removeDynamicNum(tag);
    }
}

// Pictures are removed by tag through removeGameUI, while numbers have their own removal in
// removeGameUINum.
void CBattleLuaManager::addGameUIPic(int tag, const char* image, float x, float y, float scale)
{
    if (stage && image && CMapLayer::current()) {
        stage->addPicture(tag, image, x, y, scale);
    }
}

void CBattleLuaManager::removeGameUI(int tag)
{
    if (stage && CMapLayer::current()) {
        stage->removePicture(tag);
    }
}

// Works on the cities themselves and so needs no stage. The flag records the wish even without a
// map, when there are no cities to change yet.
void CBattleLuaManager::hideCityHead()
{
    hideCityHeadOn = true;
    if (CMapLayer* map = CMapLayer::current()) {
        for (CCity* city : map->getCitys()) {
            city->hideHead();
        }
    }
}

// Goes through the stage for one city, unlike hideCityHead, and leaves hideCityHeadOn alone. An
// unknown id is ignored.
void CBattleLuaManager::hideCityHeadPlan(int mapCityId)
{
    if (stage && getCityById(static_cast<unsigned int>(mapCityId))) {
        stage->hideCityHead(static_cast<unsigned int>(mapCityId));
    }
}

void CBattleLuaManager::hideCitySoldierNumPlan(int mapCityId)
{
    if (stage && getCityById(static_cast<unsigned int>(mapCityId))) {
        stage->hideCityNum(static_cast<unsigned int>(mapCityId));
    }
}

// The flag is set first, so it holds even if the map or stage is missing and the loop is skipped.
void CBattleLuaManager::closeSoldierCountShow()
{
    closeSoldierCountShowOn = true;
    if (CMapLayer* map = CMapLayer::current(); map && stage) {
        for (CCity* city : map->getCitys()) {
            stage->disableCityBloodNum(city->getMapCityId());
        }
    }
}

// The switch is set before the early return, so the rule holds even when nothing can be hidden on
// screen yet. City numbers are then hidden for the local player's enemies only, and the walking
// soldiers' numbers are handled by the last call.
void CBattleLuaManager::hideEnemySoldierNum()
{
    setLogicSwitch(&BattleScriptSwitches::hideEnemySoldierNum, true);
    CMapLayer* map = CMapLayer::current();
    if (map == nullptr || stage == nullptr) {
        return;
    }
    for (CCity* city : map->getCitys()) {
        if (CBattlePlayer::isEnemyOfSelf(city->getOwner())) {
            stage->hideCityNum(city->getMapCityId());
        }
    }
    stage->showSoldierNums(false, true);
}

// The switch follows `show` with or without a stage, so isVisibleSoldierPanel gives the same
// answer on a machine with no display.
void CBattleLuaManager::showSoldierNumPanel(bool show)
{
    setLogicSwitch(&BattleScriptSwitches::visibleSoldierPanel, show);
    if (stage) {
        stage->showSoldierNums(show, false);
    }
}

void CBattleLuaManager::hideFriendButton()
{
    if (stage) {
        stage->hideFriendButton();
    }
}

void CBattleLuaManager::hideSendtroopRateButton()
{
    if (stage) {
        stage->hideSendtroopsRateButtons();
    }
}

void CBattleLuaManager::hideGameCoolDown()
{
    if (stage) {
        stage->setCountDownVisible(false);
    }
}

void CBattleLuaManager::showGameCoolDown()
{
    if (stage) {
        stage->setCountDownVisible(true);
    }
}

// The switch is what isDisableAllSkill reports; hiding the skills on the stage is only its visible
// side. enableAllSkill undoes both.
void CBattleLuaManager::disableAllSkill()
{
    setLogicSwitch(&BattleScriptSwitches::disableAllSkill, true);
    if (stage) {
        stage->setSkillsShown(false);
    }
}

void CBattleLuaManager::enableAllSkill()
{
    setLogicSwitch(&BattleScriptSwitches::disableAllSkill, false);
    if (stage) {
        stage->setSkillsShown(true);
    }
}

void CBattleLuaManager::grayAndDisableSkillPanel(bool gray, int n)
{
    if (stage) {
        stage->grayAndDisableSkillPanel(gray, n);
    }
}

void CBattleLuaManager::setNewHandlerStory()
{
    setLogicSwitch(&BattleScriptSwitches::newHandlerStory, true);
    if (stage) {
        stage->setNewHandlerUI();
    }
}

// The banner is centred and sits 130 below the top: a visible area of 960 by 640 puts it at 480,
// 510. It goes on the UI layer, where addAnim does not shift x, so it stays centred.
void CBattleLuaManager::disableOperator()
{
    setLogicSwitch(&BattleScriptSwitches::disableOperator, true);
    if (stage) {
        addStudioAnimByUI(kStoryBanner, "Animation1", "battle/studio_anim/chapter1/juqingjinxingzhong.ExportJson",
                          stage->visibleWidth() / 2, stage->visibleHeight() - 130, -1);
    }
}

void CBattleLuaManager::enableOperator()
{
    setLogicSwitch(&BattleScriptSwitches::disableOperator, false);
    // Uses the same name as disableOperator, which is how the banner is found again.
    removeStudioAnim(kStoryBanner);
}

// Turning the block off also hides the city menu at once, so a menu that was held open does not
// stay behind. Turning it on changes only the flag.
void CBattleLuaManager::disableHideCityMenu(bool disabled)
{
    hideCityMenuDisabled = disabled;
    if (!disabled && stage) {
        stage->hideCityMenu();
    }
}

void CBattleLuaManager::playSound(const char* file)
{
    if (file) {
        registry()->playSound(file);
    }
}

void CBattleLuaManager::playBGMusic(const char* file)
{
    if (file) {
        registry()->playBackgroundMusic(file, true);
    }
}

void CBattleLuaManager::stopSound()
{
    registry()->stopSounds();
}

void CBattleLuaManager::stopBGMusic()
{
    registry()->stopBackgroundMusic();
}

void CBattleLuaManager::pauseBattleAudio()
{
    registry()->pauseBattleAudio();
}

void CBattleLuaManager::resumeBattleAudio()
{
    registry()->resumeBattleAudio();
}

// Takes no argument and only ever switches on, so a script cannot undo it with a second call.
// Being a logic switch, it needs no stage.
void CBattleLuaManager::closeCityFixed()
{
    setLogicSwitch(&BattleScriptSwitches::closeCityFixed, true);
}

void CBattleLuaManager::closeSoldierConscribe()
{
    setLogicSwitch(&BattleScriptSwitches::closeSoldierConscribe, true);
}

void CBattleLuaManager::openImmediatelySendtroopsMode()
{
    setLogicSwitch(&BattleScriptSwitches::immediateSendtroops, true);
}

void CBattleLuaManager::disableSoldierAttackSoldier()
{
    setLogicSwitch(&BattleScriptSwitches::disableSoldierAttackSoldier, true);
}

// Clears the same switch that disableSoldierAttackSoldier sets, so the last call wins and repeated
// calls do not add up.
void CBattleLuaManager::enableSoldierAttackSoldier()
{
    setLogicSwitch(&BattleScriptSwitches::disableSoldierAttackSoldier, false);
}

void CBattleLuaManager::disableSoldierHarm(bool disabled)
{
    setLogicSwitch(&BattleScriptSwitches::disableSoldierHarm, disabled);
}

// Sets a rule and does not touch the timers or animations; those have their own pause methods.
void CBattleLuaManager::pauseSoldier()
{
    setLogicSwitch(&BattleScriptSwitches::pauseSoldier, true);
}

void CBattleLuaManager::resumeSoldier()
{
    setLogicSwitch(&BattleScriptSwitches::pauseSoldier, false);
}

void CBattleLuaManager::disableGeneralAutoEnterCity()
{
    setLogicSwitch(&BattleScriptSwitches::disableGeneralAutoEnterCity, true);
}

void CBattleLuaManager::closeAchievementCheck()
{
    setLogicSwitch(&BattleScriptSwitches::closeAchievementCheck, true);
}

void CBattleLuaManager::setSkillSkipPause(bool skips)
{
    setLogicSwitch(&BattleScriptSwitches::skillSkipPause, skips);
}

// Only the first argument is used. It is stored as unsigned, so -1 becomes 4294967295.
void CBattleLuaManager::luaTestFunc(int value, const char*, float)
{
    BattleDebugTest::getInstance()->value = static_cast<uint32_t>(value);
}

// Null strings are stored as empty ones, since a std::string cannot be assigned from a null
// pointer. Each call replaces all three values.
void CBattleLuaManager::setTempGeneral(int templateId, const char* a, const char* b)
{
    tempGeneralId = templateId;
    tempGeneralA = a ? a : "";
    tempGeneralB = b ? b : "";
}
