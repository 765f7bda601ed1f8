#pragma once

#include "cocoa/VLObject.h"

class CCollisionEntity;
class CCollisionManager;
class CLinkedList;

// One square cell of the collision world and the bodies it holds, in the
// order they came.
class CCollisionGrid : public vela::VLObject {
public:
    CCollisionGrid(double x, double y, double size, CCollisionManager* manager);
    ~CCollisionGrid() override;

    // Re-homes the bodies that have left the cell, then fills the eye lists
    // of the ones it keeps and lets each check its collisions.
    void syncUpdate(double dt);
    void addEntity(CCollisionEntity* entity);
    void delEntity(CCollisionEntity* entity);
    bool hasEntity(CCollisionEntity* entity) const;
    // Whether the body's grid circle still overlaps the cell.
    bool overlaps(CCollisionEntity* entity) const;
    // Drops every body (the battle's end).
    void clear();

    double getX() const { return x; }
    double getY() const { return y; }
    double getSize() const { return size; }
    CLinkedList* getEntitys() const { return bodies; }

private:
    void traceEntity(const char* tag) const;

    CCollisionManager* manager;
    double x;
    double y;
    double size;
    CLinkedList* bodies;
};
