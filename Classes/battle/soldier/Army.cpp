/*
 * Turns an order to move soldiers into a walk path and a list of soldier units, then sets those
 * units going over time. Sending and transferring first record the cities and start position, then
 * derive the shared figures, then search the path, and only then touch units, because each step
 * reads what the one before it stored. A failure there goes through abandon, which empties the
 * army and takes it out of the manager. Cloning reuses an existing path instead of searching for
 * one. Afterwards syncUpdate drives the army until its list is empty, and writeState records it
 * for comparison between clients.
 */
#include "battle/soldier/Army.h"

#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleScriptHooks.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/include/BattleKinds.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/soldier/Soldier.h"
#include "battle/utils/algorithm/Node.h"
#include "battle/utils/algorithm/PathFinder.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "pb/battle.pb.h"

namespace {

constexpr double kSoldierCollisionRadius = 23.0;
constexpr double kSoldierEyeRadius = 69.0;
// Logic milliseconds that must pass between two releases.
constexpr unsigned int kReleaseGap = 100;

// Null counts as not the local player, so the owner of an unowned city can be passed straight in.
bool isSelfCharId(const CBattlePlayer* player)
{
    return player != nullptr && player->getCharId() == CBattleDataManager::sharedBattleDataManager()->getSelfCharId();
}

}  // namespace

// The result is autoreleased: whoever keeps the army beyond the current pool must retain it.
CArmy* CArmy::create(unsigned int armyId, CBattlePlayer* owner)
{
    CArmy* army = new CArmy(armyId, owner);
    army->autorelease();
    return army;
}

CArmy::CArmy(unsigned int armyId, CBattlePlayer* owner) : armyId(armyId), owner(owner), soldiers(CLinkedList::create())
{
    // Pairs with the release in the destructor, so the list lives as long as the army and the
    // other methods use it without a null check.
    soldiers->retain();
    countCreated(BattleDebugTest::kArmies);
}

CArmy::~CArmy()
{
    soldiers->release();
    countRemoved(BattleDebugTest::kArmies);
}

CVector2D CArmy::getWalkPathByIdx(unsigned int index) const
{
    return index < walkPath.size() ? walkPath[index] : CVector2D(0, 0);
}

// Appends to walkPath and never clears it, so an army that may already hold a path must clear it
// first, as canTransferArmy does. When the map has no finder or the finder returns no nodes, the
// result is false and walkPath is unchanged.
bool CArmy::buildPath(const CVector2D& from, CCity* to, const char* traceTag, bool trace)
{
    CMapLayer* map = to->getMapLayer();
    PathFinder* finder = map != nullptr ? map->getAStar() : nullptr;
    std::vector<ANode*> nodes;
    if (finder != nullptr) {
        nodes = *finder->findPath(from.x, from.y, to->getXPos(), to->getYPos(), true);
    }
    if (nodes.empty()) {
        return false;
    }
    const float cell = static_cast<float>(GLOBE_GRIDE_WIDTH);
    for (const ANode* node : nodes) {
        if (trace) {
            // The row is flipped for the log only; the stored point uses node->y as it is.
            battle::BattleDebugFlag::SyncLog("String - %s : army : %u node.x : %d node.y : %d", traceTag, armyId,
                                             node->x, 71 - node->y);
        }
        // Nodes are grid cells, and the added half cell puts the point at the cell's centre. With
        // a cell of 40, for example, node (3, 5) becomes (140, 220).
        walkPath.emplace_back(static_cast<double>(node->x * cell + cell / 2),
                              static_cast<double>(node->y * cell + cell / 2));
    }
    return true;
}

// Reads fromCity without a check, so it must run after the cities are set. When the from city is
// not the local player's, the type keeps its earlier value, kTropsNone on a new army.
void CArmy::setTypeFor(CCity* to)
{
    if (!isSelfCharId(fromCity->getOwner())) {
        return;
    }
    type = to->getOwner() != nullptr && isSelfCharId(to->getOwner()) ? kTropsReinforce : kTropsAttack;
}

void CArmy::setCloneTypeFor(CBattlePlayer* player, CCity* to)
{
    if (!isSelfCharId(player) || to == nullptr) {
        return;
    }
    const CBattlePlayer* self = CBattleDataManager::sharedBattleDataManager()->getSelfBattlePlayer();
    // Compares teams, where setTypeFor compares character ids: a teammate's city counts as
    // reinforced here but as attacked there.
    const bool ally = to->getOwner() != nullptr && self != nullptr && to->getOwner()->getTeam() == self->getTeam();
    type = ally ? kTropsReinforce : kTropsAttack;
}

void CArmy::initProperty()
{
    if (fromCity != nullptr) {
        critMultiples = fromCity->getCritMultiples();
    }
    initSoldierResource();
}

void CArmy::initSoldierResource()
{
    soldierResource = owner != nullptr ? owner->getWarSoldierResource() : "";
}

bool CArmy::ownerAnger() const
{
    return owner != nullptr && owner->luaIsCastTriggerAngerSkill();
}

// Always returns false so that a failing set-up can return it directly. Callers touch no member
// afterwards, since leaving the manager may drop the army's last reference.
bool CArmy::abandon()
{
    dropSoldiers();
    remove();
    return false;
}

void CArmy::attachCityState(CSoldier* soldier) const
{
    const pb::CityDef* info = fromCity != nullptr ? fromCity->getInfo() : nullptr;
    if (info != nullptr) {
        // The 0.0 and null stand for the state's own duration and no source skill.
        soldier->addSkillState(static_cast<unsigned int>(info->soldierattachstateid()), 0.0, nullptr);
    }
}

// Runs only after every unit has been made, so the script never hears of a unit that a later
// failure would drop. For each unit the script is told first and the city's state is added second.
void CArmy::announceUnits()
{
    CLinkedListIterator* it = soldiers->beginIter();
    while (it->nextIter()) {
        auto* soldier = static_cast<CSoldier*>(it->getContent());
        BattleScriptHooks::current().luaCitySendtroops(fromCity, toCity, soldier);
        attachCityState(soldier);
    }
}

CSoldier* CArmy::makeSoldier(CMapLayer* map, double count, bool anger)
{
    auto* soldier =
        new CSoldier(static_cast<unsigned int>(CArmyManager::sharedArmyManager()->allocSoldierSerialId()), this, map);
    soldier->autorelease();
    // A unit that fails to initialise never enters the list and is left to the autorelease pool.
    // Its serial id has been used up all the same.
    if (!soldier->init(count, kSoldierCollisionRadius, kSoldierEyeRadius, soldierResource.c_str(), anger)) {
        return nullptr;
    }
    soldiers->add(soldier);
    return soldier;
}

bool CArmy::sendtroops(CCity* from, CCity* to, unsigned int count, bool)
{
    if (from == nullptr || to == nullptr || owner == nullptr) {
        return abandon();
    }
    const bool trace = battle::BattleDebugFlag::getInstance()->m_bLogMove;
    if (trace) {
        battle::BattleDebugFlag::SyncLog("String - army-sendtroops-1 : army : %u from : %u to : %u soldier : %u",
                                         armyId, from->getMapCityId(), to->getMapCityId(), count);
    }
    fromCity = from;
    toCity = to;
    startPosition = CVector2D(from->getXPos(), from->getYPos());
    initProperty();
    setTypeFor(to);
    const int size = owner->getArmySoldierCount();
    if (size < 1 || !buildPath(startPosition, to, "army-sendtroops-2", trace)) {
        return abandon();
    }
    const unsigned int unitSize = static_cast<unsigned int>(size);
    const bool oneUnit = from->getMapLayer()->getBattleMode() == battle::kModeRobotSports && !owner->isSelf();
    // Rounds up by testing the remainder, which cannot wrap around as adding unitSize - 1 to a
    // huge count could. A count of 250 with a unit size of 100 gives 2 + 1 = 3 units, filled below
    // with 100, 100 and 50. A count of 0 makes no unit here unless oneUnit is set.
    unsigned int units = oneUnit ? 1 : count / unitSize + (count % unitSize != 0 ? 1 : 0);
    unsigned int left = count;
    for (; units > 0; --units) {
        const unsigned int soldiersOfUnit = oneUnit || left < unitSize ? left : unitSize;
        if (makeSoldier(from->getMapLayer(), soldiersOfUnit, ownerAnger()) == nullptr) {
            return abandon();
        }
        left -= soldiersOfUnit;
    }
    announceUnits();
    return true;
}

bool CArmy::storySendtroops(CCity* from, CCity* to, unsigned int count)
{
    if (from == nullptr || to == nullptr) {
        return abandon();
    }
    fromCity = from;
    toCity = to;
    startPosition = CVector2D(from->getXPos(), from->getYPos());
    initProperty();
    setTypeFor(to);
    // The path is tested first, so no unit is made when the cities are not joined.
    if (!buildPath(startPosition, to, "army-sendtroops-2", battle::BattleDebugFlag::getInstance()->m_bLogMove) ||
        makeSoldier(from->getMapLayer(), count, ownerAnger()) == nullptr) {
        return abandon();
    }
    announceUnits();
    return true;
}

CSoldier* CArmy::cloneSoldier(CBattlePlayer* player, CSoldier* source)
{
    CArmy* sourceArmy = source != nullptr ? source->getArmy() : nullptr;
    if (player == nullptr || sourceArmy == nullptr || source->luaGetFromCity() == nullptr) {
        return nullptr;
    }
    fromCity = source->luaGetFromCity();
    toCity = source->luaGetToCity();
    startPosition = CVector2D(fromCity->getXPos(), fromCity->getYPos());
    initProperty();
    if (source->getOwner() != nullptr) {
        // Replaces the figures that initProperty took from this army's owner, so the clone looks
        // like its source even when it belongs to another player.
        soldierResource = source->getOwner()->getWarSoldierResource();
    }
    setCloneTypeFor(player, toCity);
    walkPath.clear();
    for (unsigned int i = 0; i < sourceArmy->getWalkPathSize(); ++i) {
        // The points are copied rather than searched anew, so the source's path index set below
        // means the same place on this path.
        walkPath.push_back(sourceArmy->getWalkPathByIdx(i));
    }
    CSoldier* clone = makeSoldier(source->getMapLayer(), source->getCurSoldiers(), ownerAnger());
    if (clone == nullptr) {
        return nullptr;
    }
    // makeSoldier was given only the current count, so a source reduced from 100 to 60 soldiers
    // needs its maximum of 100 carried over separately.
    clone->setMaxSoldiers(source->getMaxSoldiers());
    clone->setWalkPathIdx(source->getWalkPathIdx());
    clone->setPosition(source->getPosition());
    attachCityState(clone);
    for (vela::VLObject* id : *source->getSkillStateIds()) {
        clone->addSkillState(static_cast<unsigned int>(static_cast<vela::VLInteger*>(id)->getValue()), 0.0, nullptr);
    }
    return clone;
}

CSoldier* CArmy::createCloneSoldier(CSoldier* caster, CSoldier* target, unsigned int count)
{
    if (target == nullptr) {
        return nullptr;
    }
    CSoldier* pathOwner = target;
    fromCity = target->luaGetFromCity();
    toCity = target->luaGetToCity();
    startPosition = target->getPosition();
    if (caster != nullptr && caster->getOwner() != target->getOwner()) {
        fromCity = caster->luaGetFromCity();
        toCity = caster->luaGetToCity();
        pathOwner = caster;
    }
    // Only the soldier figures are loaded, not the from city's critical multiplier as initProperty
    // would: the multiplier comes from the target at the end.
    initSoldierResource();
    // Timed copies never show the anger figures.
    CSoldier* copy = makeSoldier(target->getMapLayer(), count, false);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->setIsCloneSoldier();
    copy->setWalkPathIdx(pathOwner->getWalkPathIdx());
    copy->setPosition(target->getPosition());
    critMultiples = target->getCritMultiples();
    return copy;
}

void CArmy::transferArmy(CCity* to, CSoldier* soldier)
{
    if (to == nullptr || soldier == nullptr || fromCity == nullptr) {
        return;
    }
    CArmy* next = CArmyManager::sharedArmyManager()->createArmy(owner);
    if (next == nullptr) {
        return;
    }
    // The soldier is held across the move: this army's list may hold its
    // last reference. Without a path it stays with this army.
    soldier->retain();
    // On success the unit is briefly in both lists, until the line below takes it out of this one.
    // On failure the new army has already abandoned itself.
    if (next->canTransferArmy(fromCity, to, soldier)) {
        soldiers->del(soldier);
    }
    soldier->release();
}

bool CArmy::canTransferArmy(CCity* from, CCity* to, CSoldier* soldier)
{
    if (from == nullptr || to == nullptr || soldier == nullptr) {
        return abandon();
    }
    const bool trace = battle::BattleDebugFlag::getInstance()->m_bLogSkillAct;
    if (trace) {
        battle::BattleDebugFlag::SyncLog("String - canTransferArmy : new army(%u) from(%u) to(%u) soldier(%u)(%.10f)",
                                         armyId, from->getMapCityId(), to->getMapCityId(),
                                         soldier->getSoldierSerialId(), soldier->getCurSoldiers());
    }
    walkPath.clear();
    fromCity = from;
    toCity = to;
    startPosition = soldier->getPosition();
    initProperty();
    if (!buildPath(startPosition, to, "army-canTransferArmy", trace)) {
        // The unit has not been added or changed yet, so abandoning this new army drops an empty
        // list and leaves the unit to its former army.
        return abandon();
    }
    // Marked inactive with its path index back at 0, the unit waits for this army's syncUpdate to
    // set it going from the first point of the new path.
    soldier->setSoldierActive(false);
    soldier->setArmy(this);
    soldier->setWalkPathIdx(0);
    soldiers->add(soldier);
    return true;
}

void CArmy::removeSoldier(CSoldier* soldier)
{
    if (soldier != nullptr) {
        soldiers->del(soldier);
    }
}

void CArmy::remove()
{
    CArmyManager::sharedArmyManager()->removeArmy(armyId);
}

void CArmy::dropSoldiers()
{
    // Units and army hold each other, so letting the units go may drop the last reference to this
    // army; the extra one keeps it alive until the list is cleared.
    retain();
    CLinkedListIterator* it = soldiers->beginIter();
    while (it->nextIter()) {
        if (auto* soldier = static_cast<CSoldier*>(it->getContent())) {
            soldier->endBattle();
        }
    }
    soldiers->clear();
    release();
}

void CArmy::syncUpdate()
{
    if (BattleControl::getInstance()->isPauseSoldierLogic()) {
        return;
    }
    if (!allReleased) {
        const unsigned int now = CSyncManager::sharedSyncManager()->getClientMilliSecond();
        // The comparison is strict: after a release at 1000, a step at 1100 does nothing and one
        // at 1101 goes on.
        if (now - lastReleaseTime > kReleaseGap) {
            // Assumed true until the loop finds an inactive unit. The pass that starts the last
            // unit therefore still leaves it false, and one more pass that finds none settles it.
            allReleased = true;
            CLinkedListIterator* it = soldiers->beginIter();
            while (it->nextIter()) {
                auto* soldier = static_cast<CSoldier*>(it->getContent());
                if (soldier != nullptr && !soldier->isSoldierActive()) {
                    soldier->soldierAction();
                    allReleased = false;
                    break;
                }
            }
            lastReleaseTime = now;
        }
    }
    // Kept as the last step because removal may destroy the army. Waiting for allReleased also
    // means that an emptied list is noticed only after a pass has found nothing left to start.
    if (allReleased && soldiers->size() == 0) {
        remove();
    }
}

void CArmy::writeState(CStateWriter& writer) const
{
    writer.field("army", armyId);
    // A missing city is written as 0, so the field is present in every record.
    writer.field("from", fromCity != nullptr ? fromCity->getMapCityId() : 0u);
    writer.field("to", toCity != nullptr ? toCity->getMapCityId() : 0u);
    // The type is the local player's statistics and differs between clients.
    writer.field("pathPoints", getWalkPathSize());
    for (const CVector2D& point : walkPath) {
        writer.field("px", point.x);
        writer.field("py", point.y);
    }
    writer.field("units", soldiers->size());
    writer.field("allReleased", allReleased);
    writer.field("lastRelease", lastReleaseTime);
}
