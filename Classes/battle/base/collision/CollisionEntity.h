#pragma once

#include "battle/base/sync_processor/SyncProcessor.h"
#include "battle/utils/Vector2D.h"

class CCollisionGrid;
class CLinkedList;

// A body in the battle's collision world: a position, three radii and the
// bodies it currently sees (filled by the collision manager) and touches
// (kept by checkCollide). Both lists retain their bodies, keep insertion
// order and never hold one twice.
class CCollisionEntity : public CSyncProcessor {
public:
    CCollisionEntity();
    ~CCollisionEntity() override;

    // Position and radii; subclasses add their own fields after these.
    void writeState(CStateWriter& writer) const override;

    // Prunes the eye list and makes touching mutual when it begins; each side
    // drops the other on its own check when they part.
    virtual void checkCollide();
    // Joins the logic clock and the current collision world.
    virtual void addToWorld();
    virtual void removedFromWorld();
    virtual void onAdded() {}
    virtual void onRemoved() {}
    virtual void addCollisionEntity(CCollisionEntity* entity);
    virtual void delCollisionEntity(CCollisionEntity* entity);

    virtual void setXPos(double x) { position.x = x; }
    virtual double getXPos() { return position.x; }
    virtual void setYPos(double y) { position.y = y; }
    virtual double getYPos() { return position.y; }
    virtual CVector2D getPosition() const { return position; }
    virtual void setPosition(CVector2D p) { position = p; }
    virtual double getCollisionRadius() const { return collisionRadius; }
    virtual void setCollisionRadius(double r) { collisionRadius = r; }
    virtual double getEyeRadius() const { return eyeRadius; }
    virtual void setEyeRadius(double r) { eyeRadius = r; }
    virtual double getGridRadius() const { return gridRadius; }
    virtual void setGridRadius(double r) { gridRadius = r; }

    void addEyeEntity(CCollisionEntity* entity);
    void delEyeEntity(CCollisionEntity* entity);
    bool hasEyeEntity(CCollisionEntity* entity) const;
    bool hasCollisionEntity(CCollisionEntity* entity) const;
    CLinkedList* getEyeList() const { return eyeList; }
    CLinkedList* getCollisionList() const { return collisionList; }
    // Empties and releases both lists.
    void clear();

    // The cell that holds the body (not retained: the cell retains the body)
    // and the stamp it got on joining; a cell's bodies are in stamp order.
    // Kept by the cell.
    CCollisionGrid* getHolder() const { return holder; }
    unsigned long long getHolderStamp() const { return holderStamp; }
    void setHolder(CCollisionGrid* cell, unsigned long long stamp);

private:
    bool touches(const CCollisionEntity* other, double ownRadius) const;

    CVector2D position;
    double collisionRadius = 0;
    double eyeRadius = 0;
    double gridRadius = 2.0;
    CLinkedList* eyeList;
    CLinkedList* collisionList;
    CCollisionGrid* holder = nullptr;
    unsigned long long holderStamp = 0;
};
