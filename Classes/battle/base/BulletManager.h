#pragma once

#include "battle/utils/Vector2D.h"
#include "cocoa/VLObject.h"

namespace pb {
class BulletDef;
}
class CCity;
class CLinkedList;
class CSoldier;
class CStateWriter;

// One tower projectile: it flies from its city along a quadratic curve that
// bends to the right of its flight, at its table row's speed per logic step,
// and on arrival harms its target and the units around the impact that its
// side filter allows, and puts its row's state on the survivors. Whether it
// flies is its row's business (a row without a flight resource lands at its
// first step point), never whether a picture loaded. It holds its city and
// its target until the hit. Main thread only.
class CSyncBullet : public vela::VLObject {
public:
    // Autoreleased; null without a row, a city or a target.
    static CSyncBullet* create(unsigned int id, const pb::BulletDef* def, CCity* city, CSoldier* target);
    ~CSyncBullet() override;

    void syncUpdate();
    unsigned int getId() const { return id; }
    bool isHit() const { return hit; }
    const CVector2D& getPosition() const { return position; }
    unsigned int getTotalSteps() const { return totalSteps; }
    double getCurveLength() const { return curveLength; }
    // The harm against one unit before the city's bonuses.
    double getHarm(CSoldier* unit) const;
    // Spares a unit near the impact (never the target).
    bool isFilterSoldierTeam(CSoldier* unit) const;
    void writeState(CStateWriter& writer) const;

    // Arc length of the curve from 0 to t.
    double L(double t) const;
    // The curve parameter of arc length `length`, by Newton's method from t0.
    double invertL(double t0, double length) const;

private:
    CSyncBullet(unsigned int id, const pb::BulletDef* def, CCity* city, CSoldier* target);

    CVector2D start() const;
    CVector2D end() const;
    void calcControlPt();
    void calcBezier();
    void calcAnchorPt();
    double calcSpeed(double t) const;
    void onHit();
    void remove();

    unsigned int id;
    const pb::BulletDef* def;
    CSoldier* target;
    CCity* city;
    CVector2D targetPoint;
    bool active = true;
    CVector2D position;
    bool hit = false;
    bool setUpPending = true;
    CVector2D control;
    unsigned int totalSteps = 0;
    unsigned int step = 0;
    double curveLength = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    double fireOffsetX = 0;
    double fireOffsetY = 0;
};

// The projectiles in flight, in firing order, stepped after the armies in
// the map's part of each logic step.
class CBulletManager {
public:
    static CBulletManager* shareBulletManager();
    virtual ~CBulletManager() = default;

    void fire(int bulletId, CCity* city, CSoldier* target);
    void syncUpdate(double dt);
    void clear();
    void removeButtle(CSyncBullet* bullet);
    CLinkedList* getBullets() const { return bullets; }
    void writeState(CStateWriter& writer) const;

private:
    CBulletManager();

    CLinkedList* bullets;
    unsigned int nextId = 0;
};
