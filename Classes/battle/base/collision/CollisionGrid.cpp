/*
 * Keeps a cell's membership in two places, its own list and each body's holder pointer, which
 * joining, leaving and clearing change together. Membership questions are answered from the
 * pointer, without a search of the list. An update hands strays to the manager, which picks their
 * next cell, then has it refresh the sight and touch lists of the bodies still here.
 */
#include "battle/base/collision/CollisionGrid.h"

#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionEntity.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleDebugTest.h"

namespace {
bool tracesCollision()
{
    return battle::BattleDebugFlag::getInstance()->m_bLogCollision;
}

int frameCount()
{
    return static_cast<int>(CSyncManager::sharedSyncManager()->getFrameCount());
}
}  // namespace

CCollisionGrid::CCollisionGrid(unsigned int column, unsigned int row, double size, CCollisionManager* manager)
    : manager(manager),
      column(column),
      row(row),
      x(column * size),
      y(row * size),
      size(size),
      bodies(CLinkedList::create())
{
    bodies->retain();
}

CCollisionGrid::~CCollisionGrid()
{
    clear();
    bodies->release();
}

void CCollisionGrid::clear()
{
    forEachContent<CCollisionEntity>(bodies, [this](CCollisionEntity* entity) {
        // The holder pointer is not retained, so it must not outlast the cell.
        if (entity->getHolder() == this) {
            entity->setHolder(nullptr, 0);
        }
    });
    bodies->clear();
}

bool CCollisionGrid::overlaps(CCollisionEntity* entity) const
{
    // With a grid radius of 2, a body whose centre is 1 past the edge still counts as inside, so
    // small moves along a border don't switch cells.
    return CollisionUtils::isBox2CircleCollision(x, y, size, size, entity->getXPos(), entity->getYPos(),
                                                 entity->getGridRadius());
}

void CCollisionGrid::addEntity(CCollisionEntity* entity)
{
    if (!entity || entity->getHolder() == this) {
        return;
    }
    if (CCollisionGrid* other = entity->getHolder()) {
        // Must come before setHolder below: the old cell lets go only while it is still the
        // holder.
        other->delEntity(entity);  // one holder at most
    }
    bodies->add(entity);
    countCreated(BattleDebugTest::kCollisionGridBodies);
    // A fresh stamp on every joining matches the list's order, by which findSightings sorts bodies
    // of one cell.
    entity->setHolder(this, manager->nextStamp());
    traceEntity("grid_add_entity");
}

void CCollisionGrid::delEntity(CCollisionEntity* entity)
{
    if (entity && entity->getHolder() == this) {
        // Done before the list lets go, which may be the last reference.
        entity->setHolder(nullptr, 0);
        bodies->del(entity);
        countRemoved(BattleDebugTest::kCollisionGridBodies);
        traceEntity("grid_del_entity");
    }
}

bool CCollisionGrid::hasEntity(CCollisionEntity* entity) const
{
    return entity && entity->getHolder() == this;
}

void CCollisionGrid::traceEntity(const char* tag) const
{
    if (tracesCollision()) {
        battle::BattleDebugFlag::SyncLog("String - %s : frame : %d gx : %.10f gy : %.10f", tag, frameCount(), x, y);
    }
}

void CCollisionGrid::syncUpdate(double)
{
    if (tracesCollision()) {
        battle::BattleDebugFlag::SyncLog(
            "String - grid_sync_update : x : %d y : %d collide_entity_size : %d frame : %d", static_cast<int>(x),
            static_cast<int>(y), bodies->size(), frameCount());
    }
    // A body moved to a cell later in the manager's order is refreshed there in this same step;
    // one moved to an earlier cell waits for the next. If no nearby cell overlaps it, it stays
    // without a holder and goes unseen.
    forEachContent<CCollisionEntity>(bodies, [this](CCollisionEntity* entity) {
        if (!overlaps(entity)) {
            delEntity(entity);
            manager->addToGrids(entity);
        }
    });
    forEachContent<CCollisionEntity>(bodies, [this](CCollisionEntity* entity) { manager->refreshBody(entity); });
}
