#pragma once

#include "battle/utils/Vector2D.h"
#include "cocoa/VLObject.h"

#include <string>
#include <vector>

class CBattlePlayer;
class CCity;
class CLinkedList;
class CMapLayer;
class CSoldier;
class CStateWriter;

// Who an army was sent for, as the local player's statistics count it.
enum tropsType {
    kTropsNone = 0,
    kTropsAttack = 1,
    kTropsReinforce = 2,
};

// One order to move soldiers from a city to another: the walk path between
// them, the soldier units that walk it and what they share. Sending splits
// the soldiers into units of the owner's unit size; the army's step releases
// them onto the path one by one, at least 101 ms of logic time apart, and
// the army leaves the army manager once its last unit has left it. Made by
// CArmyManager::createArmy. Main thread only.
class CArmy : public vela::VLObject {
public:
    static CArmy* create(unsigned int armyId, CBattlePlayer* owner);
    ~CArmy() override;

    virtual tropsType geteType() const { return type; }
    virtual void seteType(tropsType value) { type = value; }

    unsigned int getArmyId() const { return armyId; }
    CBattlePlayer* getOwner() const { return owner; }
    void setArmyOwner(CBattlePlayer* player) { owner = player; }
    CCity* getFromCity() const { return fromCity; }
    CCity* getToCity() const { return toCity; }
    int getTargetMapPropId() const { return 0; }
    double getCritMultiples() const { return critMultiples; }
    CLinkedList* getSoldierList() const { return soldiers; }
    unsigned int getWalkPathSize() const { return static_cast<unsigned int>(walkPath.size()); }
    // (0, 0) past the end.
    CVector2D getWalkPathByIdx(unsigned int index) const;

    // `count` soldiers from `from` to `to`, as units of the owner's unit
    // size. All or nothing: false, with the army removed and no unit left,
    // when a city is missing, the unit size is below 1, no path joins the
    // cities or a unit cannot be made.
    bool sendtroops(CCity* from, CCity* to, unsigned int count, bool);
    // The whole count as one unit, for a story script.
    bool storySendtroops(CCity* from, CCity* to, unsigned int count);
    // A unit of `player` copying `source` (its count, path place, position
    // and skill states, bound where the source is bound), in this army made
    // for `player`; null without a player or a source with an army.
    CSoldier* cloneSoldier(CBattlePlayer* player, CSoldier* source);
    // A timed copy of `target`, with `count` soldiers, in this army (the
    // target's); a caster of another owner lends the copy its own cities
    // and path place.
    CSoldier* createCloneSoldier(CSoldier* caster, CSoldier* target, unsigned int count);
    // Moves the unit into a new army of the same owner that walks to `to`;
    // without a path there the unit stays in this army.
    void transferArmy(CCity* to, CSoldier* soldier);
    // Adopts the unit into this new army with a path from its position.
    bool canTransferArmy(CCity* from, CCity* to, CSoldier* soldier);
    void removeSoldier(CSoldier* soldier);
    // Leaves the army manager.
    void remove();
    // Lets go of every unit and each unit of the army, which hold each
    // other: the end of a battle.
    void dropSoldiers();
    // Releases the next unit when its time has come.
    void syncUpdate();
    void writeState(CStateWriter& writer) const;

private:
    CArmy(unsigned int armyId, CBattlePlayer* owner);

    // The smoothed path to the city's position as map points; each node is
    // traced under `traceTag` when `trace` is on.
    bool buildPath(const CVector2D& from, CCity* to, const char* traceTag, bool trace);
    void setTypeFor(CCity* to);
    // The clone's rule: by the clone's player, and a city of its side reinforces.
    void setCloneTypeFor(CBattlePlayer* player, CCity* to);
    // The from city's critical multiplier and the owner's soldier figures.
    void initProperty();
    void initSoldierResource();
    // Whether the owner's units show the figures of a cast anger skill.
    bool ownerAnger() const;
    // Drops every unit made so far and leaves the manager: a failed set-up
    // leaves nothing behind.
    bool abandon();
    CSoldier* makeSoldier(CMapLayer* map, double count, bool anger);
    // The skill state the from city's template puts on every unit it sends.
    void attachCityState(CSoldier* soldier) const;
    // Tells the script of each unit sent, once the whole set-up has held,
    // and gives each the from city's state.
    void announceUnits();

    unsigned int armyId;
    CBattlePlayer* owner;
    CVector2D startPosition;
    std::vector<CVector2D> walkPath;
    CLinkedList* soldiers;
    bool allReleased = false;
    unsigned int lastReleaseTime = 0;
    CCity* fromCity = nullptr;
    CCity* toCity = nullptr;
    double critMultiples = 0;
    tropsType type = kTropsNone;
    std::string soldierResource;
};
