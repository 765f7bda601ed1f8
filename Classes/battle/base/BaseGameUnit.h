#pragma once

#include "battle/base/collision/CollisionEntity.h"

class CBattlePlayer;
class CCity;
class CMapLayer;

// A body on the battle map with an owner and the combat values every map
// unit answers (cities and soldiers define them).
class CBaseGameUnit : public CCollisionEntity {
public:
    explicit CBaseGameUnit(CMapLayer* mapLayer) : mapLayer(mapLayer) {}

    void syncUpdate(double) override {}

    virtual double getAttack() = 0;
    virtual double getDefence() = 0;
    virtual double getConscribe() = 0;
    virtual double getWalkSpeed() = 0;
    virtual double getCrit() = 0;
    virtual double getAntiCrit() = 0;
    virtual double getHit() = 0;
    virtual double getEvade() = 0;
    virtual double getAttackInterval() = 0;
    CBattlePlayer* getOwner() const { return owner; }
    // Not retained: the player outlives its units.
    virtual void setOwner(CBattlePlayer* player) { owner = player; }
    virtual CMapLayer* getMapLayer() const { return mapLayer; }
    // The city of that map city id on this unit's map, or null.
    CCity* getCity(unsigned int mapCityId) const;

private:
    // First: it shares a cache line with the body's soldier tag (CCollisionEntity).
    CBattlePlayer* owner = nullptr;
    CMapLayer* mapLayer;
};

// A participant of the logic clock without a body (players, generals), with
// neutral combat values.
class CBaseLogicUnit : public CSyncProcessor {
public:
    void syncUpdate(double) override {}

    virtual double getAttack() { return 0.0; }
    virtual double getDefence() { return 0.0; }
    virtual double getConscribe() { return 0.0; }
    virtual double getWalkSpeed() { return 0.0; }
    virtual double getCrit() { return 0.0; }
    virtual double getAntiCrit() { return 0.0; }
    virtual double getHit() { return 0.0; }
    virtual double getEvade() { return 0.0; }
};
