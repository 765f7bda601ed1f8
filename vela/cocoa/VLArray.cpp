#include "cocoa/VLArray.h"

#include "cocoa/VLDataVisitor.h"
#include "support/VLEngineRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>

namespace vela {

VLArray::VLArray()
{
    vlArrayInitSlots(&data, 1);
}

VLArray::~VLArray()
{
    vlArrayFreeSlots(&data);
}

bool VLArray::init()
{
    return initWithCapacity(1);
}

bool VLArray::initWithCapacity(unsigned int capacity)
{
    vlArrayFreeSlots(&data);
    vlArrayInitSlots(&data, capacity);
    return true;
}

bool VLArray::initWithObject(VLObject* object)
{
    initWithCapacity(1);
    addObject(object);
    return true;
}

VLArray* VLArray::create()
{
    return createWithCapacity(1);
}

VLArray* VLArray::create(VLObject* object, ...)
{
    if (!object) {
        return nullptr;
    }
    VLArray* array = create();
    array->addObject(object);
    va_list args;
    va_start(args, object);
    for (VLObject* next = va_arg(args, VLObject*); next; next = va_arg(args, VLObject*)) {
        array->addObject(next);
    }
    va_end(args);
    return array;
}

VLArray* VLArray::createWithCapacity(unsigned int capacity)
{
    VLArray* array = new VLArray();
    array->initWithCapacity(capacity);
    array->autorelease();
    return array;
}

VLArray* VLArray::createWithObject(VLObject* object)
{
    VLArray* array = new VLArray();
    array->initWithObject(object);
    array->autorelease();
    return array;
}

VLArray* VLArray::createWithArray(VLArray* other)
{
    if (!other) {
        return nullptr;
    }
    VLObject* copy = other->copy();
    copy->autorelease();
    return static_cast<VLArray*>(copy);
}

void VLArray::addObject(VLObject* object)
{
    vlArrayAppendObjectWithResize(&data, object);
}

void VLArray::addObjectsFromArray(VLArray* other)
{
    vlArrayAppendArrayWithResize(&data, &other->data);
}

void VLArray::insertObject(VLObject* object, unsigned int index)
{
    vlArrayInsertObjectAtIndex(&data, object, index);
}

unsigned int VLArray::indexOfObject(VLObject* object) const
{
    return vlArrayGetIndexOfObject(&data, object);
}

VLObject* VLArray::lastObject() const
{
    return data.count > 0 ? data.items[data.count - 1] : nullptr;
}

VLObject* VLArray::randomObject() const
{
    if (data.count == 0) {
        return nullptr;
    }
    const auto i = static_cast<unsigned int>(static_cast<float>(data.count) * vlEngineRandom01());
    return data.items[std::min(i, data.count - 1)];
}

bool VLArray::containsObject(VLObject* object) const
{
    return vlArrayContainsObject(&data, object);
}

bool VLArray::isEqualToArray(VLArray* other)
{
    if (!other || other->count() != count()) {
        return false;
    }
    for (unsigned int i = 0; i < count(); ++i) {
        if (!objectAtIndex(i)->isEqual(other->objectAtIndex(i))) {
            return false;
        }
    }
    return true;
}

void VLArray::removeLastObject(bool releaseObj)
{
    vlArrayRemoveObjectAtIndex(&data, data.count - 1, releaseObj);
}

void VLArray::removeObject(VLObject* object, bool releaseObj)
{
    vlArrayRemoveObject(&data, object, releaseObj);
}

void VLArray::removeObjectAtIndex(unsigned int index, bool releaseObj)
{
    vlArrayRemoveObjectAtIndex(&data, index, releaseObj);
}

void VLArray::removeObjectsInArray(VLArray* other)
{
    vlArrayRemoveArray(&data, &other->data);
}

void VLArray::removeAllObjects()
{
    vlArrayRemoveAllObjects(&data);
}

void VLArray::fastRemoveObjectAtIndex(unsigned int index)
{
    vlArrayFastRemoveObjectAtIndex(&data, index);
}

void VLArray::fastRemoveObject(VLObject* object)
{
    vlArrayFastRemoveObject(&data, object);
}

void VLArray::exchangeObject(VLObject* object1, VLObject* object2)
{
    unsigned int index1 = indexOfObject(object1);
    unsigned int index2 = indexOfObject(object2);
    if (index1 != kVLInvalidIndex && index2 != kVLInvalidIndex) {
        vlArraySwapObjectsAtIndexes(&data, index1, index2);
    }
}

void VLArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    vlArraySwapObjectsAtIndexes(&data, index1, index2);
}

void VLArray::replaceObjectAtIndex(unsigned int index, VLObject* object, bool)
{
    vlArrayInsertObjectAtIndex(&data, object, index);
    vlArrayRemoveObjectAtIndex(&data, index + 1);
}

void VLArray::reverseObjects()
{
    if (data.count <= 1) {
        return;
    }
    unsigned int half = static_cast<unsigned int>(std::floor(static_cast<float>(data.count) * 0.5f));
    unsigned int last = data.count - 1;
    for (unsigned int i = 0; i < half; ++i) {
        vlArraySwapObjectsAtIndexes(&data, i, last - i);
    }
}

void VLArray::reduceMemoryFootprint()
{
    vlArrayShrink(&data);
}

VLObject* VLArray::copyWithZone(VLZone*)
{
    VLArray* copy = new VLArray();
    copy->initWithCapacity(count());
    for (VLObject* object : *this) {
        VLObject* objectCopy = object->copy();
        if (objectCopy) {
            copy->addObject(objectCopy);
            objectCopy->release();
        } else {
            copy->addObject(object);
        }
    }
    return copy;
}

void VLArray::acceptVisitor(VLDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace vela
