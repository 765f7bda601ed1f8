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
// engine object gives null and is not held.
template <typename T>
VLObject* vlAsObject(T* object)
{
    if constexpr (std::is_base_of_v<VLObject, T>) {
        return object;
    } else {
        return dynamic_cast<VLObject*>(object);
    }
}

// Holds one reference to each object it is given (nulls skipped) from its
// construction to its destruction.
//     VLKeepAlive alive(this, target);
template <std::size_t N>
class VLKeepAlive {
public:
    template <typename... Objects>
    explicit VLKeepAlive(Objects*... objects) : held{vlAsObject(objects)...}
    {
        for (VLObject* object : held) {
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

// Calls fn on each object that list holds when the walk starts, in order,
// each held while its turn runs, skipping those that are no longer in list
// when their turn comes; objects added meanwhile are not reached.
template <typename Fn>
void vlForEachStillListed(VLArray* list, Fn fn)
{
    if (!list || list->count() == 0) {
        return;
    }
    VLArray* snapshot = VLArray::createWithArray(list);
    VLKeepAlive alive(list, snapshot);
    for (VLObject* object : *snapshot) {
        if (list->containsObject(object)) {
            fn(object);
        }
    }
}

}  // namespace vela
