#pragma once

#include "cocoa/VLObject.h"

#include <set>

namespace vela {

typedef std::set<VLObject*>::iterator VLSetIterator;

// An unordered container of distinct retained objects, iterated in address
// order; the touch handlers receive their touches in one.
class VLSet : public VLObject {
public:
    VLSet();
    // The same members, each retained once more.
    VLSet(const VLSet& other);
    ~VLSet() override;

    // New sets owned by the caller.
    VLSet* copy();
    VLSet* mutableCopy();

    int count() const { return static_cast<int>(members.size()); }
    // Retains only when the object was not yet a member; null is ignored.
    void addObject(VLObject* object);
    // Releases only when the object was a member.
    void removeObject(VLObject* object);
    void removeAllObjects();
    bool containsObject(VLObject* object) const;
    // The first member in iteration order, or null when empty.
    VLObject* anyObject() const;

    VLSetIterator begin() { return members.begin(); }
    VLSetIterator end() { return members.end(); }

    void acceptVisitor(VLDataVisitor& visitor) override;

private:
    std::set<VLObject*> members;
};

}  // namespace vela
