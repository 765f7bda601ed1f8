#pragma once

#include "battle/base/IdIndex.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "battle/utils/Vector2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CCollisionGrid;
class CCollisionManager;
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
    void checkCollide();
    // The same in three parts, around the search for new sightings of an
    // eye-list refresh (CCollisionManager::refreshBody), so that one read of
    // each body in the eye list serves both: the first marks those bodies
    // (setEyeMark), by which the search tells them, and tests them; each new
    // sighting (a body without the mark, so not in the eye list: no lookup
    // asks) joins the eye list and is tested; the last drops, in the eye
    // list's order, what went out of sight, and what no longer touches.
    // Nothing may move in between; `leaving` is the caller's scratch.
    void beginCheck(unsigned long long mark, std::vector<CCollisionEntity*>& leaving);
    void checkSighting(CCollisionEntity* entity, std::vector<CCollisionEntity*>& leaving);
    void endCheck(std::vector<CCollisionEntity*>& leaving);
    // A mark no eye-list refresh used before.
    static unsigned long long nextEyeMark();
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
    CLinkedList* getEyeEntitys() const { return eyeList; }
    CLinkedList* getCollisionList() const { return collisionList; }
    // Empties and releases both lists.
    void clear();
    // Empties both lists and keeps them.
    void emptyLists();
    // The bodies whose eye or collision list holds this one, in no
    // particular order; a leaving body is taken out of theirs only.
    const std::vector<CCollisionEntity*>& getWatchers() const { return watchers; }
    // How many of the watcher's lists (0 to 2) hold this body.
    int listsHeldBy(const CCollisionEntity* watcher) const;

    // The cell that holds the body (not retained: the cell retains the body)
    // and the stamp it got on joining; a cell's bodies are in stamp order.
    // Kept by the cell.
    CCollisionGrid* getHolder() const { return holder; }
    unsigned long long getHolderStamp() const { return holderStamp; }
    void setHolder(CCollisionGrid* cell, unsigned long long stamp);

    // The collision world whose bodies include this one, or null; kept by
    // the world, so that a leaving body's watchers are told apart without a
    // lookup in the world's list.
    CCollisionManager* getWorld() const { return world; }
    void setWorld(CCollisionManager* manager) { world = manager; }

    // The mark of the last eye-list refresh that found the body in the eye
    // list it refreshes (CCollisionManager::calculateCollisionWithGrids):
    // the refresh marks the list's members, then tells members among the
    // bodies it looks at by their mark. Marks are never reused.
    unsigned long long getEyeMark() const { return eyeMark; }
    void setEyeMark(unsigned long long mark) { eyeMark = mark; }

    // Whether the body is a soldier unit (CSoldier::ofBody): the eye lists'
    // walks ask it of every body they meet, which a type query would make
    // costly.
    bool isSoldierBody() const { return soldierBody; }

protected:
    void markSoldierBody() { soldierBody = true; }

private:
    double squaredDistanceTo(const CCollisionEntity* other) const;
    // A body's sight and touch tests against others (CollisionEntity.cpp).
    class Reaches;
    // One body of the eye list tested: out of sight it joins `leaving`; a
    // touch begun is made mutual.
    void checkSeen(CCollisionEntity* other, Reaches& reaches, std::vector<CCollisionEntity*>& leaving);
    // `list` (one of this body's) takes or drops `other`, which learns of it.
    void take(CLinkedList* list, CCollisionEntity* other);
    void drop(CLinkedList* list, CCollisionEntity* other);
    void watchedBy(CCollisionEntity* body);
    void unwatchedBy(CCollisionEntity* body);

    // What a refresh reads and writes of every body in another's eye list
    // comes first, side by side: these fields of a hundred or so bodies are
    // touched per body and refresh, so fewer cache lines each count.
    CVector2D position;
    double collisionRadius = 0;
    unsigned long long eyeMark = 0;
    unsigned long long touchMark = 0;  // of the last beginCheck that found it in the collision list
    unsigned long long touchSeen = 0;  // of the last check whose sight tests found it touching
    double eyeRadius = 0;
    double gridRadius = 2.0;
    CLinkedList* eyeList;
    CLinkedList* collisionList;
    CCollisionGrid* holder = nullptr;
    unsigned long long holderStamp = 0;
    CCollisionManager* world = nullptr;
    // Not retained: a body drops this one from its lists, and so from here,
    // before it goes. The index finds each one's place here and counts the
    // lists (one or both) holding this body.
    std::vector<CCollisionEntity*> watchers;
    CIdIndex<uint32_t> watcherSlots;
    // Last, beside the owner of a game unit (CBaseGameUnit), which the enemy
    // search reads with it for every body in sight.
    bool soldierBody = false;
};
