/*
 * Keeps an array in ascending id order by a linear scan: insertion, removal and lookup take their
 * slot from indexOfSortedObject, and the last two then check that the slot really holds the wanted
 * id.
 */
#include "GUI/VLScrollView/VLSorting.h"

namespace vela::extension {

void VLArrayForObjectSorting::insertSortedObject(VLSortableObject* object)
{
    insertObject(dynamic_cast<VLObject*>(object), indexOfSortedObject(object));
}

void VLArrayForObjectSorting::removeSortedObject(VLSortableObject* object)
{
    if (count() == 0) {
        return;
    }
    const unsigned int index = indexOfSortedObject(object);
    // A null object yields the index -1, the largest unsigned value, so the range test fails
    // before object is read.
    if (index < count() && sortable(objectAtIndex(index))->getObjectID() == object->getObjectID()) {
        removeObjectAtIndex(index);
    }
}

VLSortableObject* VLArrayForObjectSorting::objectWithObjectID(unsigned int tag)
{
    if (count() == 0) {
        return nullptr;
    }
    VLSortedObject key;
    key.setObjectID(tag);
    const unsigned int index = indexOfSortedObject(&key);
    if (index < count()) {
        VLSortableObject* found = sortable(objectAtIndex(index));
        if (found->getObjectID() == tag) {
            return found;
        }
    }
    return nullptr;
}

unsigned int VLArrayForObjectSorting::indexOfSortedObject(VLSortableObject* object)
{
    if (!object) {
        return static_cast<unsigned int>(-1);
    }
    const unsigned int wanted = object->getObjectID();
    unsigned int previous = 0;
    // With ids 2, 5 and 9, a wanted 5 gives 1, 6 gives 2 and 12 gives 3, the count.
    for (unsigned int i = 0; i < count(); ++i) {
        const unsigned int current = sortable(objectAtIndex(i))->getObjectID();
        if (wanted == current || (wanted >= previous && wanted < current)) {
            return i;
        }
        previous = current;
    }
    return count();
}

}  // namespace vela::extension
