#include "cocoa/VLArrayStorage.h"

#include "cocoa/VLObject.h"

#include <cstdlib>
#include <cstring>

namespace vela {

namespace {
template <typename Slot>
Slot* resizeSlots(Slot* slots, unsigned int capacity)
{
    return static_cast<Slot*>(std::realloc(slots, capacity * sizeof(Slot)));
}

template <typename Slot>
void shiftUp(Slot* slots, unsigned int index, unsigned int count)
{
    if (index < count) {
        std::memmove(slots + index + 1, slots + index, (count - index) * sizeof(Slot));
    }
}

template <typename Slot>
void shiftDown(Slot* slots, unsigned int index, unsigned int count)
{
    if (index < count) {
        std::memmove(slots + index, slots + index + 1, (count - index) * sizeof(Slot));
    }
}
}  // namespace

_vlArray* vlArrayNew(unsigned int capacity)
{
    auto* arr = static_cast<_vlArray*>(std::malloc(sizeof(_vlArray)));
    vlArrayInitSlots(arr, capacity);
    return arr;
}

void vlArrayFree(_vlArray*& arr)
{
    if (!arr) {
        return;
    }
    vlArrayFreeSlots(arr);
    std::free(arr);
    arr = nullptr;
}

void vlArrayInitSlots(_vlArray* arr, unsigned int capacity)
{
    if (capacity == 0) {
        capacity = 1;
    }
    arr->count = 0;
    arr->capacity = capacity;
    arr->items = static_cast<VLObject**>(std::calloc(capacity, sizeof(VLObject*)));
}

void vlArrayFreeSlots(_vlArray* arr)
{
    vlArrayRemoveAllObjects(arr);
    std::free(arr->items);
    arr->items = nullptr;
    arr->count = 0;
    arr->capacity = 0;  // no slot is left to write into
}

void vlArrayDoubleCapacity(_vlArray* arr)
{
    arr->capacity *= 2;
    arr->items = resizeSlots(arr->items, arr->capacity);
}

void vlArrayEnsureExtraCapacity(_vlArray* arr, unsigned int extra)
{
    while (arr->capacity < arr->count + extra) {
        vlArrayDoubleCapacity(arr);
    }
}

void vlArrayShrink(_vlArray* arr)
{
    if (arr->count >= arr->capacity || (arr->count == 0 && arr->capacity == 1)) {
        return;
    }
    arr->capacity = arr->count > 0 ? arr->count : 1;
    arr->items = resizeSlots(arr->items, arr->capacity);
}

unsigned int vlArrayGetIndexOfObject(const _vlArray* arr, VLObject* object)
{
    for (unsigned int i = 0; i < arr->count; ++i) {
        if (arr->items[i] == object) {
            return i;
        }
    }
    return kVLInvalidIndex;
}

bool vlArrayContainsObject(const _vlArray* arr, VLObject* object)
{
    return vlArrayGetIndexOfObject(arr, object) != kVLInvalidIndex;
}

void vlArrayAppendObject(_vlArray* arr, VLObject* object)
{
    object->retain();
    arr->items[arr->count++] = object;
}

void vlArrayAppendObjectWithResize(_vlArray* arr, VLObject* object)
{
    vlArrayEnsureExtraCapacity(arr, 1);
    vlArrayAppendObject(arr, object);
}

void vlArrayAppendArray(_vlArray* arr, _vlArray* plusArr)
{
    // Read the source count once: appending an array to itself doubles it.
    unsigned int count = plusArr->count;
    for (unsigned int i = 0; i < count; ++i) {
        vlArrayAppendObject(arr, plusArr->items[i]);
    }
}

void vlArrayAppendArrayWithResize(_vlArray* arr, _vlArray* plusArr)
{
    vlArrayEnsureExtraCapacity(arr, plusArr->count);
    vlArrayAppendArray(arr, plusArr);
}

void vlArrayInsertObjectAtIndex(_vlArray* arr, VLObject* object, unsigned int index)
{
    vlArrayEnsureExtraCapacity(arr, 1);
    shiftUp(arr->items, index, arr->count);
    object->retain();
    arr->items[index] = object;
    ++arr->count;
}

void vlArraySwapObjectsAtIndexes(_vlArray* arr, unsigned int index1, unsigned int index2)
{
    VLObject* object = arr->items[index1];
    arr->items[index1] = arr->items[index2];
    arr->items[index2] = object;
}

void vlArrayRemoveAllObjects(_vlArray* arr)
{
    // A release may run a destructor that touches this array: re-read the
    // record on every step.
    while (arr->count > 0) {
        VLObject* object = arr->items[--arr->count];
        object->release();
    }
}

void vlArrayRemoveObjectAtIndex(_vlArray* arr, unsigned int index, bool releaseObj)
{
    if (releaseObj) {
        arr->items[index]->release();
    }
    --arr->count;
    shiftDown(arr->items, index, arr->count);
}

void vlArrayFastRemoveObjectAtIndex(_vlArray* arr, unsigned int index)
{
    arr->items[index]->release();
    unsigned int last = --arr->count;
    arr->items[index] = arr->items[last];
}

void vlArrayFastRemoveObject(_vlArray* arr, VLObject* object)
{
    unsigned int index = vlArrayGetIndexOfObject(arr, object);
    if (index != kVLInvalidIndex) {
        vlArrayFastRemoveObjectAtIndex(arr, index);
    }
}

void vlArrayRemoveObject(_vlArray* arr, VLObject* object, bool releaseObj)
{
    unsigned int index = vlArrayGetIndexOfObject(arr, object);
    if (index != kVLInvalidIndex) {
        vlArrayRemoveObjectAtIndex(arr, index, releaseObj);
    }
}

void vlArrayRemoveArray(_vlArray* arr, _vlArray* minusArr)
{
    for (unsigned int i = 0; i < minusArr->count; ++i) {
        vlArrayRemoveObject(arr, minusArr->items[i]);
    }
}

_vlCArray* vlCArrayNew(unsigned int capacity)
{
    if (capacity == 0) {
        capacity = 1;
    }
    _vlCArray* arr = static_cast<_vlCArray*>(std::malloc(sizeof(_vlCArray)));
    arr->count = 0;
    arr->capacity = capacity;
    arr->items = static_cast<void**>(std::malloc(capacity * sizeof(void*)));
    return arr;
}

void vlCArrayFree(_vlCArray* arr)
{
    if (!arr) {
        return;
    }
    std::free(arr->items);
    std::free(arr);
}

namespace {
void vlCArrayDoubleCapacity(_vlCArray* arr)
{
    arr->capacity *= 2;
    arr->items = resizeSlots(arr->items, arr->capacity);
}
}  // namespace

void vlCArrayRemoveAllValues(_vlCArray* arr)
{
    arr->count = 0;
}

bool vlCArrayContainsValue(_vlCArray* arr, void* value)
{
    for (unsigned int i = 0; i < arr->count; ++i) {
        if (arr->items[i] == value) {
            return true;
        }
    }
    return false;
}

void vlCArrayInsertValueAtIndex(_vlCArray* arr, void* value, unsigned int index)
{
    if (arr->count + 1 == arr->capacity) {
        vlCArrayDoubleCapacity(arr);
    }
    shiftUp(arr->items, index, arr->count);
    ++arr->count;
    arr->items[index] = value;
}

void vlCArrayAppendValue(_vlCArray* arr, void* value)
{
    arr->items[arr->count++] = value;
    if (arr->count >= arr->capacity) {
        vlCArrayDoubleCapacity(arr);
    }
}

void vlCArrayRemoveValueAtIndex(_vlCArray* arr, unsigned int index)
{
    --arr->count;
    shiftDown(arr->items, index, arr->count);
}

void vlCArrayRemoveValue(_vlCArray* arr, void* value)
{
    for (unsigned int i = 0; i < arr->count; ++i) {
        if (arr->items[i] == value) {
            vlCArrayRemoveValueAtIndex(arr, i);
            return;
        }
    }
}

}  // namespace vela
