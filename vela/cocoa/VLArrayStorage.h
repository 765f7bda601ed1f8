#pragma once

// Slot storage behind VLArray, also used directly by engine classes that
// keep arrays inside their own fields: _vlArray holds retained objects,
// _vlCArray plain pointer-sized values that are never retained.

namespace vela {

class VLObject;

// Returned by index searches when nothing is found.
constexpr unsigned int kVLInvalidIndex = 0xffffffffu;

struct _vlArray {
    unsigned int count;
    unsigned int capacity;  // at least 1
    VLObject** items;       // slots 0..count-1 each hold one reference
};

// A capacity of 0 is taken as 1; the slots start zero-filled.
_vlArray* vlArrayNew(unsigned int capacity);
// Releases every object, frees the storage and nulls the caller's pointer.
void vlArrayFree(_vlArray*& arr);
// The same for an array that lives inside its owner: empty with `capacity`
// slots, and every object released and the slots freed.
void vlArrayInitSlots(_vlArray* arr, unsigned int capacity);
void vlArrayFreeSlots(_vlArray* arr);
void vlArrayDoubleCapacity(_vlArray* arr);
// Doubles until count + extra slots fit.
void vlArrayEnsureExtraCapacity(_vlArray* arr, unsigned int extra);
// Down to count slots (1 when empty).
void vlArrayShrink(_vlArray* arr);

unsigned int vlArrayGetIndexOfObject(const _vlArray* arr, VLObject* object);
bool vlArrayContainsObject(const _vlArray* arr, VLObject* object);

// The plain appends do not grow: the caller has made room.
void vlArrayAppendObject(_vlArray* arr, VLObject* object);
void vlArrayAppendObjectWithResize(_vlArray* arr, VLObject* object);
void vlArrayAppendArray(_vlArray* arr, _vlArray* plusArr);
void vlArrayAppendArrayWithResize(_vlArray* arr, _vlArray* plusArr);
// 0 <= index <= count.
void vlArrayInsertObjectAtIndex(_vlArray* arr, VLObject* object, unsigned int index);
void vlArraySwapObjectsAtIndexes(_vlArray* arr, unsigned int index1, unsigned int index2);

// Releases last first; the capacity stays.
void vlArrayRemoveAllObjects(_vlArray* arr);
// Shifts the later slots down.
void vlArrayRemoveObjectAtIndex(_vlArray* arr, unsigned int index, bool releaseObj = true);
// Always releases; the last object fills the hole.
void vlArrayFastRemoveObjectAtIndex(_vlArray* arr, unsigned int index);
void vlArrayFastRemoveObject(_vlArray* arr, VLObject* object);
// The first occurrence only; nothing when absent.
void vlArrayRemoveObject(_vlArray* arr, VLObject* object, bool releaseObj = true);
// The first occurrence of each object of minusArr, released.
void vlArrayRemoveArray(_vlArray* arr, _vlArray* minusArr);

struct _vlCArray {
    unsigned int count;
    unsigned int capacity;
    void** items;
};

// A capacity of 0 is taken as 1. Insertions always leave one free slot.
_vlCArray* vlCArrayNew(unsigned int capacity);
void vlCArrayFree(_vlCArray* arr);
void vlCArrayRemoveAllValues(_vlCArray* arr);
bool vlCArrayContainsValue(_vlCArray* arr, void* value);
void vlCArrayInsertValueAtIndex(_vlCArray* arr, void* value, unsigned int index);
void vlCArrayAppendValue(_vlCArray* arr, void* value);
void vlCArrayRemoveValueAtIndex(_vlCArray* arr, unsigned int index);
void vlCArrayRemoveValue(_vlCArray* arr, void* value);

}  // namespace vela
