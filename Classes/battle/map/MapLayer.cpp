/*
 * Builds a battle's map from its record, keeps its cities and soldier units, and drives the
 * world's share of a logic step. create() makes the layer current, initialize() fills it with
 * cities and then joins the message clock, and finish() undoes both, also from the destructor.
 * Messages come in through the embedded listener and end in handleMessage(), which tells city
 * orders from the opening's end and the story battle's start. Mystery awards have a path of their
 * own: setMysteryAwards() keeps the candidates, and the story battle's start or the timer stepped
 * in managerSyncUpdate() has them placed.
 */
#include "battle/map/MapLayer.h"

#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleScriptHooks.h"
#include "battle/base/BulletManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/sync_processor/PlayerOrderMsg.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/city/City.h"
#include "battle/formula/HarmNumeral.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleDef.h"
#include "battle/map/RandomModulBattle.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/soldier/Soldier.h"
#include "battle/utils/BattleFloatMode.h"
#include "battle/utils/algorithm/PathFinder.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"

#include <algorithm>

namespace {

// The map of the running battle.
CMapLayer* runningMap = nullptr;

// The template of the cities that take mystery awards.
constexpr int kAwardCityTemplate = 51204;
// Drawn apart from the seeded sequence, which the awards then leave as it is.
constexpr unsigned int kBattleGoodsDraw = 0;

}  // namespace

CMapLayer* CMapLayer::create(int battleMode, const pb::MapDef& map)
{
    CMapLayer* layer = new CMapLayer(battleMode);
    layer->style = map.style();
    layer->paths->init(map);
    layer->collision->init(1200.0, 720.0);
    // Both process-wide pointers move to the new layer here. An older layer that finishes later
    // compares them with its own values first, so it cannot take them away from this one.
    CCollisionManager::setCurrent(layer->collision);
    runningMap = layer;
    layer->autorelease();
    return layer;
}

bool CMapLayer::initialize(const pb::MapDef& map)
{
    // Tested before a city is built or the listener registered, so a refusal leaves nothing to
    // undo. Clients step the same logic, and a sum that one rounds to zero and another keeps would
    // drive their states apart.
    VL_RETURN_FALSE_IF(!BattleFloatMode::keepsSubnormals(),
                       "map %d: the process flushes tiny floats to zero (a start-up of fast maths?), which other "
                       "clients do not: the battle does not start",
                       map.mapid());
    for (int i = 0; i < map.citys_size(); ++i) {
        if (!buildCity(map, i)) {
            return false;
        }
    }
    // The cities whose holding decides the battle are marked on the map.
    for (int id : map.occupytargetcitys()) {
        // A target may be absent: under the no-fire debug switch buildCity() leaves out the cities
        // that shoot.
        if (CCity* city = getCity(static_cast<unsigned int>(id))) {
            city->showOccupyWinIco();
        }
    }
    // Registering comes last, so a failed build leaves the clock with no pointer to the listener.
    // finish() reads the listener's processor id to learn whether it must unregister.
    CSyncManager::sharedSyncManager()->registerProcessor(&listener);
    for (int id :
         {kLogicMsgItemSkill, kLogicMsgCityOrder, kLogicMsgOpeningOver, kLogicMsgStoryBattleStarted, kLogicMsgMap}) {
        listener.addListenMessage(id);
    }
    return true;
}

bool CMapLayer::buildCity(const pb::MapDef& map, int index)
{
    const pb::MapCityDef& record = map.citys(index);
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    if (battle::BattleDebugFlag::getInstance()->m_bNoCityFire) {
        const pb::CityDef* def = registry->getCityDefInfo(record.cityid());
        if (def != nullptr && def->bulletid() != 0) {
            // A city left out counts as built; false would make initialize() give up the whole
            // map.
            return true;
        }
    }
    CCity* city = CCity::create(this, static_cast<unsigned int>(record.mapcityid()), record.cityid());
    VL_RETURN_FALSE_IF(city == nullptr, "map city %d: no city template %d", record.mapcityid(), record.cityid());
    city->init(static_cast<double>(record.x()), static_cast<double>(record.y()));
    addCity(city);
    // By now the city has its position and can be found through getCity().
    city->addToWorld();
    return true;
}

CMapLayer* CMapLayer::current()
{
    return runningMap;
}

CMapLayer::CMapLayer(int battleMode)
    : battleMode(battleMode),
      soldiers(CLinkedList::create()),
      paths(std::make_unique<PathFinder>()),
      collision(new CCollisionManager())
{
    // The list comes from create() and needs a reference of its own. The collision manager comes
    // from new and already carries the one that finish() releases.
    soldiers->retain();
}

CMapLayer::~CMapLayer()
{
    finish();
    // finish() only empties the list, so a finished layer can still be asked for its soldiers
    // until it is destroyed.
    soldiers->release();
}

// May run twice, as the destructor calls it again: the second run finds the collision world null
// and no cities left.
void CMapLayer::finish()
{
    if (runningMap == this) {
        runningMap = nullptr;
    }
    // Projectiles hold their cities and targets.
    CBulletManager::shareBulletManager()->clear();
    if (listener.getProcessorId() != 0) {
        CSyncManager::sharedSyncManager()->unregisterProcessor(&listener);
    }
    if (collision != nullptr) {
        if (CCollisionManager::current() == collision) {
            CCollisionManager::setCurrent(nullptr);
        }
        collision->clear();
        collision->release();
        collision = nullptr;
    }
    soldiers->clear();
    for (CCity* city : cities) {
        city->clear();
        city->release();
    }
    // Each release above pairs with a retain in addCity(). Emptying the vector keeps a second run
    // from releasing the same cities again.
    cities.clear();
}

void CMapLayer::addCity(CCity* city)
{
    if (city != nullptr) {
        city->retain();
        cities.push_back(city);
    }
}

CCity* CMapLayer::getCity(unsigned int mapCityId) const
{
    for (CCity* city : cities) {
        if (city->getMapCityId() == mapCityId) {
            return city;
        }
    }
    return nullptr;
}

// Ownerless boss cities are passed over as well as the local player's. The answer hangs on which
// player is local, so it can differ between clients.
CCity* CMapLayer::enemyBossCity() const
{
    for (CCity* city : cities) {
        const CBattlePlayer* owner = city->getOwner();
        if (city->isBossType() && owner != nullptr && !owner->isSelf()) {
            return city;
        }
    }
    return nullptr;
}

void CMapLayer::addSoldier(CSoldier* soldier)
{
    soldiers->add(soldier);
}

void CMapLayer::delSoldier(CSoldier* soldier)
{
    soldiers->del(soldier);
}

unsigned int CMapLayer::getWalkSoldierCount(const std::string& charId) const
{
    unsigned int count = 0;
    forEachContent<CSoldier>(soldiers, [&](CSoldier* unit) {
        const CBattlePlayer* owner = unit->getOwner();
        // The whole comparison is the condition of the ?:, so a unit adds 1 or 0; a unit without
        // an owner counts for no one.
        count += owner != nullptr && owner->getCharId() == charId ? 1 : 0;
    });
    return count;
}

void CMapLayer::managerSyncUpdate(double step)
{
    if (BattleControl::getInstance()->isPauseMapLogic()) {
        return;
    }
    CArmyManager::sharedArmyManager()->syncUpdate();
    CBulletManager::shareBulletManager()->syncUpdate(step);
    if (collision != nullptr) {
        collision->syncUpdate(step);
    }
    // The listener may end the battle; the clock holds this layer meanwhile.
    if (!CBattleDataManager::sharedBattleDataManager()->isPause()) {
        BattleScriptHooks::current().luaSyncUpdate(static_cast<float>(step));
        if (stepListener != nullptr) {
            stepListener->unpausedStep(step);
        }
        // Runs after the armies and projectiles, so awards are placed by the ownership this step
        // has left behind.
        if (battleGoodsTimer != nullptr) {
            battleGoodsTimer->syncUpdate(static_cast<float>(step));
        }
    }
    // Tested afresh, because the script or unpausedStep() may have changed or removed the listener
    // in between.
    if (stepListener != nullptr) {
        stepListener->worldStepped();
    }
}

void CMapLayer::handleMessage(CBaseMessage* message)
{
    if (auto* order = dynamic_cast<CCityOptMsg*>(message)) {
        onCityOrder(*order);
    } else if (message->getMessageId() == kLogicMsgStoryBattleStarted) {
        onUpdateBattleGoods();
    } else if (message->getMessageId() == kLogicMsgOpeningOver) {
        // The pause is lifted before the listener hears of it, so openingOver() runs with the
        // opening pause already ended.
        CBattleDataManager::sharedBattleDataManager()->endOpeningPause();
        if (stepListener != nullptr) {
            stepListener->openingOver();
        }
    }
}

// Casts are the sides' own (CBattlePlayer hears them); here a side, or one
// of its generals, enters or leaves one of its cities. Orders of no side,
// for no city or another side's city are ignored.
void CMapLayer::onCityOrder(const CCityOptMsg& order)
{
    CBattlePlayer* player = CBattleDataManager::sharedBattleDataManager()->getBattlePlayer(order.charId.c_str());
    if (order.isSkill || player == nullptr) {
        return;
    }
    CCity* city = getCity(order.mapCityId);
    if (city == nullptr || city->getOwner() != player) {
        return;
    }
    // An empty general id stands for the side itself. Entering and leaving share one message: an
    // order for whoever is already inside means leave.
    const bool inPerson = order.generalId.empty();
    if (inPerson && city->isMasterCity()) {
        city->playerExit(player);
        return;
    }
    CBattleGeneral* stationed = city->luaGetWarGeneral();
    if (stationed != nullptr && order.generalId == stationed->getGeneralId()) {
        city->generalLeave();
        return;
    }
    // Only entering needs this garrison, as the leaving cases have returned above. A count equal
    // to the requirement is enough.
    if (city->getCurSoldiers() < HarmNumeral::calcConscribe(city->getConscribe())) {
        return;
    }
    // Whoever holds the city makes room, even when the general then cannot come.
    if (city->isMasterCity()) {
        city->playerExit(player);
    }
    if (stationed != nullptr) {
        city->generalLeave();
    }
    if (inPerson) {
        // A side is in one city at a time, so it quits the earlier one before this one is marked.
        if (CCity* previous = player->getEnterCity()) {
            previous->playerExit(player);
        }
        city->setMasterCity(true);
        return;
    }
    CBattleGeneral* general = player->luaGetGeneralById(order.generalId.c_str());
    if (general == nullptr || general->getEnterCityCooldown() > 0) {
        return;
    }
    // Comes after the cooldown test, so a general that cannot move yet stays in its present city.
    if (CCity* previous = general->getCity()) {
        previous->generalLeave();
    }
    city->generalEnter(general, false);
}

void CMapLayer::writeState(CStateWriter& writer) const
{
    CArmyManager::sharedArmyManager()->writeState(writer);
    CBulletManager::shareBulletManager()->writeState(writer);
    // The section exists only with a timer, so clients must agree on having one or their written
    // states differ.
    if (battleGoodsTimer != nullptr) {
        writer.section("battle goods");
        writer.field("elapsed", battleGoodsTimer->getElapsed());
    }
}

void CMapLayer::setMysteryAwards(std::vector<MysteryAward> candidates, bool timed)
{
    mysteryAwards = std::move(candidates);
    // Dropped before the early returns, so an untimed set-up keeps no timer from an earlier one.
    // Its candidates can still be placed when the story battle starts.
    battleGoodsTimer.reset();
    const BattleDef* constants = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    if (!timed || constants == nullptr) {
        return;
    }
    const auto interval = static_cast<int>(constants->Conf_RandomModulBattleIntevalTime);
    // An interval of 0 would place awards at every step.
    VL_RETURN_IF(interval <= 0, , "battle goods: no timer for an interval of %d s", interval);
    battleGoodsTimer = std::make_unique<RandomModulBattle>(interval, this);
}

void CMapLayer::onUpdateBattleGoods()
{
    vela::VLLog("Every per 5 seconds update goods !!!");
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    const CBattlePlayer* self = registry->getSelfBattlePlayer();
    const size_t held = self != nullptr ? self->luaGetCityCount() : 0;
    std::vector<const MysteryAward*> left;
    // The candidates are not used up: each round draws from the full list again.
    for (const MysteryAward& award : mysteryAwards) {
        left.push_back(&award);
    }
    std::vector<const MysteryAward*> drawn;
    // The comparison guards the unsigned subtraction. With 8 cities, 3 of them held and 4
    // candidates, 5 are wanted and 4 drawn; if 2 neutral award cities exist, the first 2 drawn are
    // placed.
    for (size_t wanted = cities.size() > held ? cities.size() - held : 0; wanted > 0 && !left.empty(); --wanted) {
        const auto pick = left.begin() + registry->randomUint(kBattleGoodsDraw, static_cast<unsigned int>(left.size()));
        drawn.push_back(*pick);
        left.erase(pick);
    }
    auto city = cities.begin();
    for (const MysteryAward* award : drawn) {
        city = std::find_if(city, cities.end(), [](const CCity* each) {
            return each->getOwner() == nullptr && each->getInfo()->cityid() == kAwardCityTemplate;
        });
        if (city == cities.end()) {
            return;  // no award city left for the rest
        }
        (*city)->addMysteryAward(award->awardId, award->gold, award->money, award->goodsTemplateId, award->goodsCount);
        // The next search starts behind this city, so a round gives it one award at most.
        ++city;
    }
}
