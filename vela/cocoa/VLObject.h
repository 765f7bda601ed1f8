#pragma once

#include <cstdint>
#include <memory>

namespace vela {

class VLObject;
class VLNode;
class VLDataVisitor;

// The context argument of copyWithZone; every copy made inside the engine
// passes a null zone.
class VLZone {
public:
    explicit VLZone(VLObject* object = nullptr) : copyObject(object) {}

    VLObject* copyObject;
};

// The copy interface. copyWithZone returns a new object owned by the caller
// (reference count 1, not autoreleased), or null for a class that cannot be
// copied.
class VLCopying {
public:
    virtual VLObject* copyWithZone(VLZone* zone);
    virtual ~VLCopying() = default;
};

// The reference-counted base of every engine object.
//
// The creator owns the first reference; retain() adds an owner, release()
// drops one and deletes the object at zero. autorelease() hands one reference
// to the current autorelease pool, which gives it up when the pool drains
// (once per frame), so factories can return objects nobody has to release.
// Reference counts are plain integers: objects belong to the main thread.
class VLObject : public VLCopying {
public:
    VLObject();
    // A copy is a new object: its own id, one reference, no pool entries.
    VLObject(const VLObject& other);
    VLObject& operator=(const VLObject&) = delete;
    ~VLObject() override;

    void retain();
    void release();
    VLObject* autorelease();
    // copyWithZone(null): owned by the caller, null when not copyable.
    VLObject* copy();

    bool isSingleReference() const { return referenceCount == 1; }
    unsigned int retainCount() const { return referenceCount; }

    // Identity; classes with value semantics compare their values.
    virtual bool isEqual(const VLObject* object);
    virtual void acceptVisitor(VLDataVisitor& visitor);
    // Called by the scheduler on targets that asked for per-frame updates.
    virtual void update(float dt);

    // Serial number from a process-wide counter (first object 1, wraps at
    // 2^32); the script layer identifies objects by it.
    unsigned int uniqueId;
    // Handle of the object's script binding; 0 when it has none.
    int scriptId;

protected:
    unsigned int referenceCount;
    // Entries this object currently has in autorelease pools.
    unsigned int autoreleaseCount;

    friend class VLAutoreleasePool;
    friend class VLPoolManager;
};

// Stores value in a retained slot (a member or static that owns one
// reference). The new value is retained first and the slot updated before
// the old value is released, so storing the same object again, or one that
// only the old value keeps alive, is safe, and code run by the old value's
// destructor finds the slot already holding the new one. Null clears it.
template <typename T>
void vlSetRetained(T*& slot, T* value)
{
    if (value) {
        value->retain();
    }
    T* old = slot;
    slot = value;
    if (old) {
        old->release();
    }
}

// Empties a retained slot, releasing what it held, if anything; the slot is
// null before the release runs.
template <typename T>
void vlReleaseNull(T*& slot)
{
    vlSetRetained<T>(slot, nullptr);
}

// Gives up one reference to an engine object when destroyed.
struct VLReleaser {
    void operator()(VLObject* object) const { object->release(); }
};
// One reference carried through a job and a delivery. It is released where
// it is destroyed, so it must end on the main thread: a job moves it into
// the delivery it posts, and the inbox destroys deliveries on the main
// thread (see VLInbox for the one exception).
template <typename T>
using VLOwned = std::unique_ptr<T, VLReleaser>;

// Main thread: retains `object` (null stays null) for a job to carry.
template <typename T>
VLOwned<T> vlRetained(T* object)
{
    if (object) {
        object->retain();
    }
    return VLOwned<T>(object);
}

// Callback types: member functions of a VLObject subclass, cast to the base.
typedef void (VLObject::*SEL_SCHEDULE)(float);
typedef SEL_SCHEDULE ScheduleSelector;
typedef void (VLObject::*SEL_CallFunc)();
typedef void (VLObject::*SEL_CallFuncN)(VLNode*);
typedef void (VLObject::*SEL_CallFuncND)(VLNode*, void*);
typedef void (VLObject::*SEL_CallFuncO)(VLObject*);
typedef void (VLObject::*SEL_MenuHandler)(VLObject*);

}  // namespace vela

// Turn &Class::member into the matching callback type.
#define VL_SCHEDULE_SELECTOR(member) static_cast<::vela::SEL_SCHEDULE>(&member)
#define VL_CALLFUNC_SELECTOR(member) static_cast<::vela::SEL_CallFunc>(&member)
#define VL_CALLFUNCN_SELECTOR(member) static_cast<::vela::SEL_CallFuncN>(&member)
#define VL_CALLFUNCND_SELECTOR(member) static_cast<::vela::SEL_CallFuncND>(&member)
#define VL_CALLFUNCO_SELECTOR(member) static_cast<::vela::SEL_CallFuncO>(&member)
#define VL_MENU_SELECTOR(member) static_cast<::vela::SEL_MenuHandler>(&member)
