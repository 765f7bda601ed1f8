#pragma once

#include "cocoa/VLArray.h"

namespace vela::extension {

// An object with an id by which VLArrayForObjectSorting keeps it in order.
class VLSortableObject {
public:
    virtual ~VLSortableObject() = default;
    virtual void setObjectID(unsigned int objectID) = 0;
    virtual unsigned int getObjectID() = 0;
};

// A bare id, the search key of VLArrayForObjectSorting::objectWithObjectID.
class VLSortedObject : public VLObject, public VLSortableObject {
public:
    void setObjectID(unsigned int newObjectID) override { objectID = newObjectID; }
    unsigned int getObjectID() override { return objectID; }

private:
    unsigned int objectID = 0;
};

// An array of reference-counted sortable objects in ascending id order.
class VLArrayForObjectSorting : public VLArray {
public:
    // Before the first element of an equal id.
    void insertSortedObject(VLSortableObject* object);
    // Only an element of that very id goes.
    void removeSortedObject(VLSortableObject* object);
    // The element of that id, or null.
    VLSortableObject* objectWithObjectID(unsigned int tag);
    // Where an object of that id belongs: the first element whose id equals
    // it or lies above it; the count when there is none; -1 (unsigned) for null.
    unsigned int indexOfSortedObject(VLSortableObject* object);

private:
    static VLSortableObject* sortable(VLObject* object) { return dynamic_cast<VLSortableObject*>(object); }
};

}  // namespace vela::extension
