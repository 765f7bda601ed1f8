#pragma once

#include "cocoa/VLObject.h"

#include <functional>

namespace vela {

class VLNotificationCenter;

// One observation of a notification name, held by whoever observes: it
// observes from construction until it is destroyed, cancelled or assigned
// over, so an observer cannot outlive its registration by forgetting to
// remove it. It is an ordinary observer of the centre underneath (a post
// calls it in registration order among the others), and it may be destroyed
// during any post, its own included: a post under way does not call it
// again. A subscription ends with its centre: once the centre is destroyed
// (the shared one purged, between tests or at shutdown) it is inactive,
// calls nothing and may be cancelled or destroyed safely; one made after the
// purge observes the new shared centre. Main thread only.
//
//     class Panel {
//         vela::VLNotificationSubscription refresh{"UpdatePlayerInfo", [this](vela::VLObject*) { redraw(); }};
//     };
class [[nodiscard]] VLNotificationSubscription {
public:
    // Gets the posted object, untouched.
    using Handler = std::function<void(VLObject* object)>;

    VLNotificationSubscription() = default;
    // Observes `name` on the centre (null: the shared one). A null or empty
    // name or an empty handler observes nothing.
    VLNotificationSubscription(const char* name, Handler handler, VLNotificationCenter* center = nullptr);
    ~VLNotificationSubscription() { cancel(); }
    VLNotificationSubscription(VLNotificationSubscription&& other) noexcept;
    VLNotificationSubscription& operator=(VLNotificationSubscription&& other) noexcept;
    VLNotificationSubscription(const VLNotificationSubscription&) = delete;
    VLNotificationSubscription& operator=(const VLNotificationSubscription&) = delete;

    // Stops observing; nothing when it does not observe.
    void cancel();
    // Observing: neither ended nor outlived by its centre.
    bool isActive() const;

private:
    class Relay;
    Relay* relay = nullptr;  // retained; the centre's observer target
};

}  // namespace vela
