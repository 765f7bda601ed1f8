#include "battle/base/collision/CollisionGrid.h"

#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionEntity.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/collision/CollisionUtils.h"
#include "draw_nodes/VLDrawingPrimitives.h"

CCollisionGrid::CCollisionGrid(double x, double y, double size, CCollisionManager* manager)
    : manager(manager), x(x), y(y), size(size), bodies(CLinkedList::create())
{
    bodies->retain();
}

CCollisionGrid::~CCollisionGrid()
{
    bodies->clear();
    bodies->release();
}

void CCollisionGrid::clear()
{
    bodies->clear();
}

bool CCollisionGrid::overlaps(CCollisionEntity* entity) const
{
    return CollisionUtils::isBox2CircleCollision(x, y, size, size, entity->getXPos(), entity->getYPos(),
                                                 entity->getGridRadius());
}

void CCollisionGrid::addEntity(CCollisionEntity* entity)
{
    if (entity && !bodies->has(entity)) {
        bodies->add(entity);
    }
}

void CCollisionGrid::delEntity(CCollisionEntity* entity)
{
    if (entity) {
        bodies->del(entity);
    }
}

bool CCollisionGrid::hasEntity(CCollisionEntity* entity) const
{
    return entity && bodies->has(entity);
}

void CCollisionGrid::syncUpdate(double)
{
    forEachContent<CCollisionEntity>(bodies, [this](CCollisionEntity* entity) {
        if (!overlaps(entity)) {
            delEntity(entity);
            manager->addToGrids(entity);
        }
    });
    forEachContent<CCollisionEntity>(bodies, [this](CCollisionEntity* entity) {
        manager->calculateCollisionWithGrids(entity);
        entity->checkCollide();
    });
}

void CCollisionGrid::debugDraw()
{
    const vela::VLPoint origin(static_cast<float>(x), static_cast<float>(y));
    const vela::VLPoint corner(static_cast<float>(x + size), static_cast<float>(y + size));
    if (bodies->size() > 0) {
        vela::vlDrawSolidRect(origin, corner, vela::vlc4f(200, 0, 0, 5));
    }
    glLineWidth(2.0f);
    vela::vlDrawColor4B(255, 255, 255, 130);
    vela::vlDrawRect(origin, corner);
}
