#pragma once

#include "cocoa/VLObject.h"
#include "support/VLNotificationCenter.h"
#include "support/VLNotificationSubscription.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

// How each kind of payload travels in a notification's object slot.
namespace notice_slot {

template <typename Payload, typename = void>
struct Slot;

// An object: an observer gets null for an object of another class.
template <typename T>
struct Slot<T*, std::enable_if_t<std::is_base_of_v<vela::VLObject, T>>> {
    static constexpr bool kReadByAddress = false;
    static vela::VLObject* encode(T* object) { return object; }
    static T* decode(vela::VLObject* object) { return dynamic_cast<T*>(object); }
};

// A record or a text, by address, read only during the post; scripts cannot post it.
template <typename T>
struct Slot<const T*, std::enable_if_t<!std::is_base_of_v<vela::VLObject, T>>> {
    static constexpr bool kReadByAddress = true;
    static vela::VLObject* encode(const T* record) { return reinterpret_cast<vela::VLObject*>(const_cast<T*>(record)); }
    static const T* decode(vela::VLObject* object) { return reinterpret_cast<const T*>(object); }
};

// A small integer in the pointer itself.
template <>
struct Slot<int> {
    static constexpr bool kReadByAddress = false;
    static vela::VLObject* encode(int value) { return reinterpret_cast<vela::VLObject*>(static_cast<intptr_t>(value)); }
    static int decode(vela::VLObject* object) { return static_cast<int>(reinterpret_cast<intptr_t>(object)); }
};

// A flag: null for false, a marker object for true.
template <>
struct Slot<bool> {
    static constexpr bool kReadByAddress = false;
    static vela::VLObject* encode(bool flag)
    {
        static vela::VLObject* const marker = new vela::VLObject();
        return flag ? marker : nullptr;
    }
    static bool decode(vela::VLObject* object) { return object != nullptr; }
};

}  // namespace notice_slot

// A notification as the game declares it: its name, as the shared centre
// and the scripts know it, and what its object slot carries (`Payload`):
//   void            nothing (the slot is null)
//   T*              an object of class T (a VLObject)
//   const T*        a record or a text (const char*), read only during the post
//   int             a small integer
//   bool            a flag (the slot is null or not)
// Each notification is declared once, in the lowest layer that posts or
// observes it (<Layer>Notices.h); posting and observing go through the
// declaration, which encodes and decodes the payload, so a poster and an
// observer cannot disagree on it. An observation is a subscription held by
// the observer and ends with it. Main thread only.
//
//     constexpr Notice<const pb::CharacterEquipDef*> kEquipStrengthenSucceed{"EquipStrengthenSucceed"};
//     kEquipStrengthenSucceed.post(record);
//     subscription = kEquipStrengthenSucceed.observe([this](const pb::CharacterEquipDef* piece) { ... });
template <typename Payload = void>
struct Notice {
    using Slot = notice_slot::Slot<Payload>;

    void post(Payload payload) const
    {
        vela::VLNotificationCenter::sharedNotificationCenter()->postNotification(name, Slot::encode(payload));
    }
    // `handler` takes the payload.
    template <typename Handler>
    std::function<void(vela::VLObject*)> decoding(Handler handler) const
    {
        if constexpr (Slot::kReadByAddress) {
            vela::VLNotificationCenter::sharedNotificationCenter()->markReadByAddress(name);
        }
        return [handler = std::move(handler)](vela::VLObject* object) { handler(Slot::decode(object)); };
    }
    template <typename Handler>
    [[nodiscard]] vela::VLNotificationSubscription observe(Handler handler) const
    {
        return vela::VLNotificationSubscription(name, decoding(std::move(handler)));
    }

    const char* name;
};

template <>
struct Notice<void> {
    void post() const { vela::VLNotificationCenter::sharedNotificationCenter()->postNotification(name); }
    // `handler` takes nothing; whatever the slot holds is ignored.
    template <typename Handler>
    std::function<void(vela::VLObject*)> decoding(Handler handler) const
    {
        return [handler = std::move(handler)](vela::VLObject*) { handler(); };
    }
    template <typename Handler>
    [[nodiscard]] vela::VLNotificationSubscription observe(Handler handler) const
    {
        return vela::VLNotificationSubscription(name, decoding(std::move(handler)));
    }

    const char* name;
};
