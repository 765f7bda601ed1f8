#pragma once

#include "cocoa/VLObject.h"

class CArmy;
class CBattlePlayer;
class CLinkedList;
class CStateWriter;

// The running battle's armies in creation order, their ids and the
// battle-wide serial ids of soldier units. init() when a battle starts,
// clear() when it ends; the map's step runs every army's step. One
// process-wide object, main thread only.
class CArmyManager : public vela::VLObject {
public:
    static CArmyManager* sharedArmyManager();

    void init();
    void clear();
    // Null before init().
    CArmy* createArmy(CBattlePlayer* owner);
    CArmy* getArmy(unsigned int armyId) const;
    void removeArmy(unsigned int armyId);
    int allocSoldierSerialId() { return nextSoldierSerialId++; }
    // Every army's step in list order; an army may leave the list meanwhile.
    void syncUpdate();
    CLinkedList* getArmys() const { return armies; }
    // The counters and every army, in list order.
    void writeState(CStateWriter& writer) const;

private:
    CArmyManager() = default;

    int nextArmyId = 0;
    CLinkedList* armies = nullptr;
    int nextSoldierSerialId = 0;
};
