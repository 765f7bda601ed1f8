#include "cocoa/VLAutoreleasePool.h"

#include "cocoa/VLArray.h"

namespace vela {

VLAutoreleasePool::VLAutoreleasePool() : managedObjects(new VLArray())
{
    managedObjects->initWithCapacity(1);
}

VLAutoreleasePool::~VLAutoreleasePool()
{
    managedObjects->release();
}

void VLAutoreleasePool::addObject(VLObject* object)
{
    managedObjects->addObject(object);
    ++object->autoreleaseCount;
    object->release();
}

void VLAutoreleasePool::removeObject(VLObject* object)
{
    for (unsigned int i = 0; i < object->autoreleaseCount; ++i) {
        managedObjects->removeObject(object, false);
    }
}

void VLAutoreleasePool::clear()
{
    _vlArray* entries = &managedObjects->data;
    if (entries->count == 0) {
        return;
    }
    // Lower every count before the first release, so that an object dying
    // during the drain does not look for itself in this pool.
    for (unsigned int i = entries->count; i > 0; --i) {
        --entries->items[i - 1]->autoreleaseCount;
    }
    managedObjects->removeAllObjects();
}

namespace {
VLPoolManager* s_poolManager = nullptr;
}

VLPoolManager* VLPoolManager::sharedPoolManager()
{
    if (!s_poolManager) {
        s_poolManager = new VLPoolManager();
    }
    return s_poolManager;
}

void VLPoolManager::purgePoolManager()
{
    delete s_poolManager;
    s_poolManager = nullptr;
}

VLPoolManager::VLPoolManager() : poolStack(new VLArray()), currentPool(nullptr)
{
    poolStack->initWithCapacity(1);
}

VLPoolManager::~VLPoolManager()
{
    finalize();
    currentPool = nullptr;
    if (poolStack->count() > 0) {
        poolStack->removeObjectAtIndex(0);
    }
    poolStack->release();
}

void VLPoolManager::push()
{
    VLAutoreleasePool* pool = new VLAutoreleasePool();
    currentPool = pool;
    poolStack->addObject(pool);
    pool->release();
}

void VLPoolManager::pop()
{
    if (!currentPool) {
        return;
    }
    unsigned int pools = poolStack->count();
    currentPool->clear();
    if (pools > 1) {
        poolStack->removeObjectAtIndex(pools - 1);
        currentPool = static_cast<VLAutoreleasePool*>(poolStack->objectAtIndex(pools - 2));
    }
}

void VLPoolManager::addObject(VLObject* object)
{
    if (!currentPool) {
        push();
    }
    currentPool->addObject(object);
}

void VLPoolManager::removeObject(VLObject* object)
{
    // Every pool, not only the current one: an object autoreleased before a
    // push may die while the pushed pool is current, and no pool below may
    // keep its dangling entries.
    for (unsigned int i = poolStack->count(); i > 0; --i) {
        static_cast<VLAutoreleasePool*>(poolStack->objectAtIndex(i - 1))->removeObject(object);
    }
}

void VLPoolManager::finalize()
{
    for (unsigned int i = 0; i < poolStack->count(); ++i) {
        VLObject* pool = poolStack->objectAtIndex(i);
        if (!pool) {
            break;
        }
        static_cast<VLAutoreleasePool*>(pool)->clear();
    }
}

}  // namespace vela
