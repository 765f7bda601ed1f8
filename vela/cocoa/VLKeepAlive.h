#pragma once

#include "cocoa/VLArray.h"
#include "cocoa/VLObject.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace vela {

// The rule of every callback the engine sends: a callback may remove,
// release or replace the object that sends it, its own target, or another
// listener. So the sender holds itself and the target for the length of the
// call and of whatever it still does after it (VLKeepAlive), and a walk over
// listeners or children runs over a snapshot and skips whoever was taken off
// meanwhile (vlForEachStillListed).

// Engine objects as VLObject; an interface pointer (a delegate) that is no
// engine object gives null and is not held: a delegate that is not a
// VLObject must outlive the calls it is sent, or be cleared before it goes.
template <typename T>
VLObject* vlAsObject(T* object)
{
    if constexpr (std::is_base_of_v<VLObject, T>) {
        return object;
    } else {
        return dynamic_cast<VLObject*>(object);
    }
}

// Holds one reference to each object it is given from its construction to
// its destruction. Nulls are skipped, and so is an object whose count is
// already 0: it is inside its own destructor, and a reference taken and
// given back would delete it a second time.
//     VLKeepAlive alive(this, target);
template <std::size_t N>
class VLKeepAlive {
public:
    template <typename... Objects>
    explicit VLKeepAlive(Objects*... objects) : held{vlAsObject(objects)...}
    {
        for (VLObject*& object : held) {
            if (object && object->retainCount() == 0) {
                object = nullptr;
            }
            if (object) {
                object->retain();
            }
        }
    }
    ~VLKeepAlive()
    {
        for (auto object = held.rbegin(); object != held.rend(); ++object) {
            if (*object) {
                (*object)->release();
            }
        }
    }
    VLKeepAlive(const VLKeepAlive&) = delete;
    VLKeepAlive& operator=(const VLKeepAlive&) = delete;

private:
    std::array<VLObject*, N> held;
};

template <typename... Objects>
VLKeepAlive(Objects*...) -> VLKeepAlive<sizeof...(Objects)>;

// Calls (target->*selector)(sender, args...) when target and selector are
// set, holding the sender and the target for the call.
template <typename Target, typename Selector, typename Sender, typename... Args>
void vlSendKeepingAlive(Target* target, Selector selector, Sender* sender, Args&&... args)
{
    if (!target || !selector) {
        return;
    }
    VLKeepAlive alive(sender, target);
    (target->*selector)(sender, std::forward<Args>(args)...);
}

enum class VLWalkOrder { Forward, Backward };

// Calls fn on each object that list holds when the walk starts, in the
// order given, each held while its turn runs, skipping those that are no
// longer in list when their turn comes; objects added meanwhile are not
// reached. An fn that returns bool ends the walk by returning true, and the
// call returns whether one did.
template <typename Fn>
bool vlForEachStillListed(VLArray* list, Fn fn, VLWalkOrder order = VLWalkOrder::Forward)
{
    if (!list || list->count() == 0) {
        return false;
    }
    VLArray* snapshot = VLArray::createWithArray(list);
    VLKeepAlive alive(list, snapshot);
    const unsigned int count = snapshot->count();
    for (unsigned int turn = 0; turn < count; ++turn) {
        VLObject* object = snapshot->objectAtIndex(order == VLWalkOrder::Forward ? turn : count - 1 - turn);
        if (!list->containsObject(object)) {
            continue;
        }
        if constexpr (std::is_same_v<std::invoke_result_t<Fn&, VLObject*>, bool>) {
            if (fn(object)) {
                return true;
            }
        } else {
            fn(object);
        }
    }
    return false;
}

}  // namespace vela
