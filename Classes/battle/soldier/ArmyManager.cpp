/*
 * Holds the running battle's list of armies and numbers them. init() must come first: before it,
 * and after clear(), there is no list, so creating or finding an army gives null and the step does
 * nothing. Lookup, step and state writing walk the list from its start and skip null entries.
 */
#include "battle/soldier/ArmyManager.h"

#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/soldier/Army.h"

CArmyManager* CArmyManager::sharedArmyManager()
{
    // Lives for the program: armies of a finished battle are dropped by clear().
    static CArmyManager* manager = new CArmyManager();
    return manager;
}

void CArmyManager::init()
{
    // Drops what an earlier battle left, so a second init() neither leaks the old list nor carries
    // its numbering on.
    clear();
    armies = CLinkedList::create();
    armies->retain();
}

void CArmyManager::clear()
{
    nextArmyId = 0;
    nextSoldierSerialId = 0;
    if (armies != nullptr) {
        CLinkedList* dropped = armies;
        // Forgotten before the walk, so code reached from dropSoldiers() that asks the manager
        // finds no list instead of one being emptied.
        armies = nullptr;
        CLinkedListIterator* it = dropped->beginIter();
        while (it->nextIter()) {
            if (auto* army = static_cast<CArmy*>(it->getContent())) {
                army->dropSoldiers();
            }
        }
        dropped->clear();
        dropped->release();
    }
}

CArmy* CArmyManager::createArmy(CBattlePlayer* owner)
{
    if (armies == nullptr) {
        return nullptr;
    }
    // Ids count up from 0 after clear() and are not reused: with armies 0 and 1 made and 1
    // removed, the next is 2.
    CArmy* army = CArmy::create(static_cast<unsigned int>(nextArmyId++), owner);
    armies->add(army);
    return army;
}

CArmy* CArmyManager::getArmy(unsigned int armyId) const
{
    if (armies == nullptr) {
        return nullptr;
    }
    CLinkedListIterator* it = armies->beginIter();
    while (it->nextIter()) {
        CArmy* army = static_cast<CArmy*>(it->getContent());
        if (army != nullptr && army->getArmyId() == armyId) {
            return army;
        }
    }
    return nullptr;
}

void CArmyManager::removeArmy(unsigned int armyId)
{
    if (CArmy* army = getArmy(armyId)) {
        armies->del(army);
    }
}

void CArmyManager::syncUpdate()
{
    if (armies == nullptr) {
        return;
    }
    CLinkedListIterator* it = armies->beginIter();
    while (it->nextIter()) {
        if (CArmy* army = static_cast<CArmy*>(it->getContent())) {
            army->syncUpdate();
        }
    }
}

void CArmyManager::writeState(CStateWriter& writer) const
{
    // The counters are written even when there is no list.
    writer.section("armies");
    writer.field("nextArmyId", nextArmyId);
    writer.field("nextSerialId", nextSoldierSerialId);
    if (armies == nullptr) {
        return;
    }
    CLinkedListIterator* it = armies->beginIter();
    while (it->nextIter()) {
        if (CArmy* army = static_cast<CArmy*>(it->getContent())) {
            army->writeState(writer);
        }
    }
}
