#pragma once

#include "cocoa/VLObject.h"

class CCollisionEntity;
class CCollisionManager;
class CLinkedList;

// One square cell of the collision world and the bodies it holds, in the
// order they came. A body is held by one cell at most, which it knows
// (CCollisionEntity::getHolder).
class CCollisionGrid : public vela::VLObject {
public:
    CCollisionGrid(unsigned int column, unsigned int row, double size, CCollisionManager* manager);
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

    unsigned int getColumn() const { return column; }
    unsigned int getRow() const { return row; }
    double getX() const { return x; }
    double getY() const { return y; }
    double getSize() const { return size; }
    CLinkedList* getEntitys() const { return bodies; }

private:
    void traceEntity(const char* tag) const;

    CCollisionManager* manager;
    unsigned int column;
    unsigned int row;
    double x;
    double y;
    double size;
    CLinkedList* bodies;
};
