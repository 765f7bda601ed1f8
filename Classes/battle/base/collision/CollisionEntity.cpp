#include "battle/base/collision/CollisionEntity.h"

#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/include/BattleDebugFlag.h"

namespace {
// Each refresh's own marks; only ever compared for equality.
unsigned long long g_eyeMarks = 0;
unsigned long long g_touchMarks = 0;
// What the last check of its own let go of, kept for its capacity.
std::vector<CCollisionEntity*> g_leaving;

CLinkedList* retainedList()
{
    CLinkedList* list = CLinkedList::create();
    list->retain();
    return list;
}
}  // namespace

// A body's sight and touch tests against others, each as
// CollisionUtils::isCircle2CircleCollision makes it; their bounds are
// worked out again only when the other's radius changes, which among
// bodies of a few radii is seldom.
class CCollisionEntity::Reaches {
public:
    Reaches(double eyeRadius, double collisionRadius)
        : eyeRadius(eyeRadius), collisionRadius(collisionRadius), sight(eyeRadius), touch(collisionRadius)
    {}
    void against(double otherRadius)
    {
        if (otherRadius != radius) {  // NaN never matches: its tests are made each time
            radius = otherRadius;
            sight = CollisionUtils::RootBelow(eyeRadius + radius);
            touch = CollisionUtils::RootBelow(collisionRadius + radius);
        }
    }
    bool sees(double squared) const { return sight(squared); }
    bool touches(double squared) const { return touch(squared); }

private:
    double eyeRadius;
    double collisionRadius;
    double radius = 0;
    CollisionUtils::RootBelow sight;
    CollisionUtils::RootBelow touch;
};

CCollisionEntity::CCollisionEntity() : eyeList(retainedList()), collisionList(retainedList()) {}

CCollisionEntity::~CCollisionEntity()
{
    clear();
}

void CCollisionEntity::clear()
{
    emptyLists();
    for (CLinkedList** list : {&eyeList, &collisionList}) {
        if (*list) {
            (*list)->release();
            *list = nullptr;
        }
    }
}

void CCollisionEntity::emptyLists()
{
    for (CLinkedList* list : {eyeList, collisionList}) {
        if (list) {
            forEachContent<CCollisionEntity>(list, [this](CCollisionEntity* other) { other->unwatchedBy(this); });
            list->clear();
        }
    }
}

void CCollisionEntity::take(CLinkedList* list, CCollisionEntity* other)
{
    list->add(other);
    other->watchedBy(this);
}

void CCollisionEntity::drop(CLinkedList* list, CCollisionEntity* other)
{
    if (list->has(other)) {
        other->unwatchedBy(this);  // first: the list may hold its last reference
        list->del(other);
    }
}

int CCollisionEntity::listsHeldBy(const CCollisionEntity* watcher) const
{
    const CIdIndex<uint32_t>::Entry* entry = watcherSlots.find(watcher->uniqueId);
    return entry != nullptr ? entry->count : 0;
}

void CCollisionEntity::watchedBy(CCollisionEntity* body)
{
    // One probe: a body met again counts once more and keeps its place.
    if (watcherSlots.add(body->uniqueId, static_cast<uint32_t>(watchers.size())).count == 1) {
        watchers.push_back(body);
    }
}

void CCollisionEntity::unwatchedBy(CCollisionEntity* body)
{
    CIdIndex<uint32_t>::Entry* entry = watcherSlots.find(body->uniqueId);
    if (entry == nullptr) {
        return;
    }
    if (entry->count > 1) {
        --entry->count;
        return;
    }
    const size_t slot = entry->value;
    watcherSlots.remove(body->uniqueId);
    CCollisionEntity* last = watchers.back();
    watchers.pop_back();
    if (last != body) {
        watchers[slot] = last;
        watcherSlots.find(last->uniqueId)->value = static_cast<uint32_t>(slot);
    }
}

namespace {
void traceEye(const char* tag)
{
    if (battle::BattleDebugFlag::getInstance()->m_bLogEye) {
        battle::BattleDebugFlag::SyncLog("String - %s : frame : %d", tag,
                                         static_cast<int>(CSyncManager::sharedSyncManager()->getFrameCount()));
    }
}
}  // namespace

void CCollisionEntity::addEyeEntity(CCollisionEntity* entity)
{
    if (entity && eyeList && !eyeList->has(entity)) {
        take(eyeList, entity);
        traceEye("add_eye_entity");
    }
}

void CCollisionEntity::delEyeEntity(CCollisionEntity* entity)
{
    if (entity && eyeList) {
        drop(eyeList, entity);
        traceEye("del_eye_entity");
    }
}

bool CCollisionEntity::hasEyeEntity(CCollisionEntity* entity) const
{
    return entity && eyeList && eyeList->has(entity);
}

bool CCollisionEntity::hasCollisionEntity(CCollisionEntity* entity) const
{
    return entity && collisionList && collisionList->has(entity);
}

void CCollisionEntity::addCollisionEntity(CCollisionEntity* entity)
{
    if (entity && collisionList && !collisionList->has(entity)) {
        take(collisionList, entity);
    }
}

void CCollisionEntity::delCollisionEntity(CCollisionEntity* entity)
{
    if (entity && collisionList) {
        drop(collisionList, entity);
    }
}

void CCollisionEntity::setHolder(CCollisionGrid* cell, unsigned long long stamp)
{
    holder = cell;
    holderStamp = stamp;
}

double CCollisionEntity::squaredDistanceTo(const CCollisionEntity* other) const
{
    // The fields themselves: no body overrides their getters, and this runs
    // for every pair that sees each other at every refresh.
    return CollisionUtils::distanceSQ(position.x, position.y, other->position.x, other->position.y);
}

unsigned long long CCollisionEntity::nextEyeMark()
{
    return ++g_eyeMarks;
}

void CCollisionEntity::checkCollide()
{
    std::vector<CCollisionEntity*> leaving;
    leaving.swap(g_leaving);
    beginCheck(nextEyeMark(), leaving);
    endCheck(leaving);
    leaving.swap(g_leaving);
}

void CCollisionEntity::checkSeen(CCollisionEntity* other, Reaches& reaches, std::vector<CCollisionEntity*>& leaving)
{
    // One distance for both tests; the distance first: most bodies in sight
    // do not touch. The last touch mark is this body's, of its beginCheck:
    // no other check runs before this one ends.
    const double squared = squaredDistanceTo(other);
    reaches.against(other->collisionRadius);
    if (!reaches.sees(squared)) {
        leaving.push_back(other);
    } else if (reaches.touches(squared)) {
        other->touchSeen = g_touchMarks;
        if (other->touchMark != g_touchMarks) {
            other->touchMark = g_touchMarks;
            take(collisionList, other);
            other->addCollisionEntity(this);
        }
    }
}

void CCollisionEntity::beginCheck(unsigned long long mark, std::vector<CCollisionEntity*>& leaving)
{
    leaving.clear();
    if (!eyeList) {
        return;
    }
    // What this body touches carries the mark of this check, so that the
    // tests tell at once which it touches already: the mark sits beside the
    // position they read anyway, where a lookup in the list's index would
    // read memory of its own. Only this check adds to the list until it
    // ends.
    const unsigned long long touched = ++g_touchMarks;
    collisionList->forEachUnchanged(
        [touched](vela::VLObject* object) { static_cast<CCollisionEntity*>(object)->touchMark = touched; });
    // The bodies gone out of sight leave the eye list at the end, in its
    // order: nothing here changes the eye list, and each touch changes the
    // lists of one other body only, so every list sees its changes in the
    // order a walk dropping at once gives.
    Reaches reaches(eyeRadius, collisionRadius);
    eyeList->forEachUnchanged([&](vela::VLObject* object) {
        auto* other = static_cast<CCollisionEntity*>(object);
        other->eyeMark = mark;
        checkSeen(other, reaches, leaving);
    });
}

void CCollisionEntity::checkSighting(CCollisionEntity* entity, std::vector<CCollisionEntity*>& leaving)
{
    if (entity == nullptr || eyeList == nullptr) {
        return;
    }
    take(eyeList, entity);
    traceEye("add_eye_entity");
    Reaches reaches(eyeRadius, collisionRadius);
    checkSeen(entity, reaches, leaving);
}

void CCollisionEntity::endCheck(std::vector<CCollisionEntity*>& leaving)
{
    if (!eyeList) {
        return;
    }
    for (CCollisionEntity* other : leaving) {
        delEyeEntity(other);
    }
    leaving.clear();
    // What the sight tests of this check found touching still touches:
    // nothing moved since. The rest is tested here; what no longer touches
    // is dropped after the walk, in the list's order. The list holds each
    // until its drop, and nothing is read after it.
    const unsigned long long check = g_touchMarks;
    Reaches reaches(eyeRadius, collisionRadius);
    collisionList->forEachUnchanged([&](vela::VLObject* object) {
        auto* other = static_cast<CCollisionEntity*>(object);
        if (other->touchSeen == check) {
            return;
        }
        reaches.against(other->collisionRadius);
        if (!reaches.touches(squaredDistanceTo(other))) {
            leaving.push_back(other);
        }
    });
    for (CCollisionEntity* other : leaving) {
        drop(collisionList, other);
    }
    leaving.clear();
}

void CCollisionEntity::addToWorld()
{
    getSyncManager()->registerProcessor(this);
    onAdded();
    if (CCollisionManager* manager = CCollisionManager::current()) {
        manager->addEntity(this);
    }
}

void CCollisionEntity::removedFromWorld()
{
    // The clock and the world may hold the last references, and the caller
    // may be this body's own update: it lives on until the pool drains.
    retain();
    autorelease();
    getSyncManager()->unregisterProcessor(this);
    onRemoved();
    if (CCollisionManager* manager = CCollisionManager::current()) {
        manager->delEntity(this);
    }
}

void CCollisionEntity::writeState(CStateWriter& writer) const
{
    writer.field("x", position.x);
    writer.field("y", position.y);
    writer.field("collisionRadius", collisionRadius);
    writer.field("eyeRadius", eyeRadius);
    writer.field("gridRadius", gridRadius);
    writer.field("sees", eyeList ? eyeList->size() : 0);
    writer.field("touches", collisionList ? collisionList->size() : 0);
}
