#pragma once

#include "battle/base/collision/SightIndex.h"
#include "cocoa/VLObject.h"

#include <vector>

class CCollisionEntity;
class CCollisionGrid;
class CLinkedList;

// The collision world of one battle: cells of 140 points over the battle
// world. A body joins the cell of its centre and stays in it while its grid
// circle still overlaps the cell, so it may be held by a cell next to its
// centre's. Every fourth logic step every cell re-homes the bodies that left
// it and fills the eye lists of the rest from the 3 x 3 cells around (5 x 5
// for wide sight): a body sees what those cells hold at that moment, in the
// cells' order and, within a cell, in the order the bodies joined it. The
// candidates come from a finer index of positions taken at the start of the
// refresh, so a body tests only what lies near it. Main thread only.
class CCollisionManager : public vela::VLObject {
public:
    static constexpr double kCellSize = 140.0;

    CCollisionManager() = default;
    ~CCollisionManager() override;

    // The world bodies join in addToWorld. A stand-in until the battle's map
    // layer owns the collision world (bodies will then reach it through the
    // running battle's map layer): whoever builds the world sets it, and the
    // manager clears it when destroyed.
    static CCollisionManager* current();
    static void setCurrent(CCollisionManager* manager);

    // False, with an empty world, for a non-finite or absurdly large extent.
    bool init(double width, double height);
    bool isHasEntity(CCollisionEntity* entity) const;
    void addEntity(CCollisionEntity* entity);
    void addToGrids(CCollisionEntity* entity);
    // Takes the body out of its cell, of every body's lists and of the world.
    void delEntity(CCollisionEntity* entity);
    void syncUpdate(double dt);
    void calculateCollisionWithGrids(CCollisionEntity* entity);
    // calculateCollisionWithGrids, then the body's check
    // (CCollisionEntity::checkCollide), in one: a cell's refresh of a body.
    void refreshBody(CCollisionEntity* entity);
    // Drops the cells and every body, emptying the bodies' own lists too so
    // that bodies which see or touch each other do not keep each other alive.
    void clear();

    unsigned int getColumns() const { return columns; }
    unsigned int getRows() const { return rows; }
    // Cell (column, row), or null outside the grid.
    CCollisionGrid* getGrid(unsigned int column, unsigned int row) const;
    CLinkedList* getEntitys() const { return bodies; }
    // The next stamp for a body joining a cell; stamps only grow.
    unsigned long long nextStamp() { return ++stamps; }

private:
    struct Sighting {
        int rank;  // of the holder cell among the cells searched
        unsigned long long stamp;
        CCollisionEntity* entity;
    };

    void indexBodies();
    // Fills `sightings` with the bodies the body newly sees, in the order they
    // join its eye list; its members carry `mark`.
    void findSightings(CCollisionEntity* entity, unsigned long long mark);
    // False for a non-finite position, which lies in no cell.
    bool cellOf(CCollisionEntity* entity, unsigned int& column, unsigned int& row) const;

    std::vector<CCollisionGrid*> cells;  // column by column, retained
    unsigned int columns = 0;
    unsigned int rows = 0;
    CLinkedList* bodies = nullptr;
    int stepCounter = 0;
    bool refreshing = false;
    unsigned long long stamps = 0;
    CSightIndex sight;
    std::vector<CCollisionEntity*> held;     // scratch of indexBodies
    std::vector<Sighting> sightings;         // scratch of findSightings
    std::vector<CCollisionEntity*> leaving;  // scratch of refreshBody
};
