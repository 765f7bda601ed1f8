#include "support/VLNotificationSubscription.h"

#include "support/VLNotificationCenter.h"

#include <memory>
#include <string>
#include <utility>

namespace vela {

// The centre's target for one subscription. A delivery holds a reference,
// so that a handler that ends its own subscription finishes on a live object.
// The centre is not retained: a purge destroys it with its registrations,
// and the relay then knows it has nothing to detach from.
class VLNotificationSubscription::Relay : public VLObject {
public:
    Relay(const char* name, Handler handler, VLNotificationCenter* center)
        : name(name), handler(std::move(handler)), center(center), centerAlive(center->lifetime())
    {
        center->addObserver(this, VL_CALLFUNCO_SELECTOR(Relay::deliver), name, nullptr);
    }

    void deliver(VLObject* object)
    {
        retain();
        handler(object);
        release();
    }
    bool attached() const { return !centerAlive.expired(); }
    void detach()
    {
        if (attached()) {
            center->removeObserver(this, name.c_str());
        }
    }

private:
    std::string name;
    Handler handler;
    VLNotificationCenter* center;
    std::weak_ptr<const void> centerAlive;
};

VLNotificationSubscription::VLNotificationSubscription(const char* name, Handler handler, VLNotificationCenter* center)
{
    if (name && name[0] != '\0' && handler) {
        relay = new Relay(name, std::move(handler), center ? center : VLNotificationCenter::sharedNotificationCenter());
    }
}

VLNotificationSubscription::VLNotificationSubscription(VLNotificationSubscription&& other) noexcept
    : relay(std::exchange(other.relay, nullptr))
{}

VLNotificationSubscription& VLNotificationSubscription::operator=(VLNotificationSubscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        relay = std::exchange(other.relay, nullptr);
    }
    return *this;
}

bool VLNotificationSubscription::isActive() const
{
    return relay != nullptr && relay->attached();
}

void VLNotificationSubscription::cancel()
{
    if (relay) {
        Relay* gone = std::exchange(relay, nullptr);
        gone->detach();
        gone->release();
    }
}

}  // namespace vela
