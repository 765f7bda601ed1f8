#pragma once

#include "cocoa/VLArrayStorage.h"
#include "cocoa/VLObject.h"

#include <string>

namespace vela {

// The engine's ordered container of retained objects. It never holds null;
// one object may fill several slots, each owning a reference. Capacity grows
// by doubling and shrinks only through reduceMemoryFootprint().
//
// Range-for walks the slots that exist when the loop starts:
//     for (VLObject* child : *children) { ... }
class VLArray : public VLObject {
public:
    VLArray();
    ~VLArray() override;
    VLArray(const VLArray&) = delete;
    VLArray& operator=(const VLArray&) = delete;

    // Each replaces the storage (releasing what it held); all return true.
    bool init();
    bool initWithCapacity(unsigned int capacity);
    bool initWithObject(VLObject* object);

    // Autoreleased.
    static VLArray* create();
    // The objects up to the first null argument; null when object is null.
    static VLArray* create(VLObject* object, ...);
    static VLArray* createWithCapacity(unsigned int capacity);
    static VLArray* createWithObject(VLObject* object);
    // A deep copy of other (see copyWithZone).
    static VLArray* createWithArray(VLArray* other);
    // An array read from a property-list file, or null. The thread-safe form
    // is owned by the caller and never touches the autorelease pool. Defined
    // with the file utilities (platform/VLContainerFiles.cpp): callers link
    // vela_platform.
    static VLArray* createWithContentsOfFile(const std::string& path);
    static VLArray* createWithContentsOfFileThreadSafe(const std::string& path);

    void addObject(VLObject* object);
    void addObjectsFromArray(VLArray* other);
    // 0 <= index <= count().
    void insertObject(VLObject* object, unsigned int index);

    unsigned int count() const { return data.count; }
    unsigned int capacity() const { return data.capacity; }
    // kVLInvalidIndex when absent.
    unsigned int indexOfObject(VLObject* object) const;
    // No retain, no range check.
    VLObject* objectAtIndex(unsigned int index) const { return data.items[index]; }
    VLObject* lastObject() const;
    VLObject* randomObject() const;
    bool containsObject(VLObject* object) const;
    // Whether every object is a T: for the users that cast the objects to one
    // class, since an array may come from outside (a script).
    template <typename T>
    bool holdsOnly() const
    {
        for (VLObject* object : *this) {
            if (!dynamic_cast<T*>(object)) {
                return false;
            }
        }
        return true;
    }
    // Same length and pairwise isEqual.
    bool isEqualToArray(VLArray* other);

    void removeLastObject(bool releaseObj = true);
    void removeObject(VLObject* object, bool releaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObj = true);
    void removeObjectsInArray(VLArray* other);
    void removeAllObjects();
    // Order is not kept: the last object fills the hole.
    void fastRemoveObjectAtIndex(unsigned int index);
    void fastRemoveObject(VLObject* object);

    // Swaps the first occurrences when both are present.
    void exchangeObject(VLObject* object1, VLObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    // The replaced object is always released.
    void replaceObjectAtIndex(unsigned int index, VLObject* object, bool releaseObj = true);
    void reverseObjects();
    void reduceMemoryFootprint();

    VLObject** begin() const { return data.items; }
    VLObject** end() const { return data.items + data.count; }

    // A new array owned by the caller holding a copy() of each object; an
    // object that cannot be copied is shared (retained) instead.
    VLObject* copyWithZone(VLZone* zone) override;
    void acceptVisitor(VLDataVisitor& visitor) override;

    // Inside the array: a walk over a node's children reaches the slots
    // with one memory access fewer.
    _vlArray data;
};

}  // namespace vela
