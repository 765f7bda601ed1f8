#pragma once

#include "cocoa/VLObject.h"

namespace vela {

class VLArray;

// A pool of pending releases: each entry stands for one reference the pool
// owns; the same object may have several entries.
class VLAutoreleasePool : public VLObject {
public:
    VLAutoreleasePool();
    ~VLAutoreleasePool() override;

    // Takes over one of the caller's references.
    void addObject(VLObject* object);
    // Drops every entry of a dying object without releasing it.
    void removeObject(VLObject* object);
    // The drain: releases every entry, last first.
    void clear();

private:
    VLArray* managedObjects;
};

// The stack of autorelease pools. The director pops once per frame, which
// drains the bottom pool (it is never removed); code that makes many
// temporaries may push a pool of its own and pop it when done.
class VLPoolManager {
public:
    static VLPoolManager* sharedPoolManager();
    static void purgePoolManager();

    void push();
    void pop();
    void addObject(VLObject* object);
    // Called by a dying object that still has pool entries.
    void removeObject(VLObject* object);
    // Drains every pool, bottom first.
    void finalize();

    VLAutoreleasePool* getCurrentPool() const { return currentPool; }

private:
    VLPoolManager();
    ~VLPoolManager();
    VLPoolManager(const VLPoolManager&) = delete;
    VLPoolManager& operator=(const VLPoolManager&) = delete;

    VLArray* poolStack;
    VLAutoreleasePool* currentPool;
};

}  // namespace vela
