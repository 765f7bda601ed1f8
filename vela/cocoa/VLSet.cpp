/*
 * Pairs every membership with exactly one reference: a pointer newly inserted into the std::set is
 * retained, an erased one is released, and destruction gives back whatever is left.
 */
#include "cocoa/VLSet.h"

#include "cocoa/VLDataVisitor.h"

namespace vela {

VLSet::VLSet() = default;

VLSet::VLSet(const VLSet& other) : VLObject(other), members(other.members)
{
    for (VLObject* object : members) {
        object->retain();
    }
}

VLSet::~VLSet()
{
    removeAllObjects();
}

// VLObject::copy is not virtual, so this one runs only when called through a VLSet.
VLSet* VLSet::copy()
{
    return new VLSet(*this);
}

VLSet* VLSet::mutableCopy()
{
    return copy();
}

void VLSet::addObject(VLObject* object)
{
    if (object && members.insert(object).second) {
        object->retain();
    }
}

void VLSet::removeObject(VLObject* object)
{
    // Erasing comes first, so a destructor run by the release no longer finds the object here.
    if (members.erase(object) > 0) {
        object->release();
    }
}

void VLSet::removeAllObjects()
{
    // Empty the set before releasing, in case a destructor looks at it.
    std::set<VLObject*> released;
    released.swap(members);
    for (VLObject* object : released) {
        object->release();
    }
}

bool VLSet::containsObject(VLObject* object) const
{
    return members.count(object) > 0;
}

VLObject* VLSet::anyObject() const
{
    return members.empty() ? nullptr : *members.begin();
}

void VLSet::acceptVisitor(VLDataVisitor& visitor)
{
    visitor.visit(this);
}

}  // namespace vela
