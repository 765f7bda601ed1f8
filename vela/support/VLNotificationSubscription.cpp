#include "support/VLNotificationSubscription.h"

#include "support/VLNotificationCenter.h"

#include <string>
#include <utility>

namespace vela {

// The centre's target for one subscription. A delivery holds a reference,
// so that a handler that ends its own subscription finishes on a live object.
class VLNotificationSubscription::Relay : public VLObject {
public:
    Relay(const char* name, Handler handler, VLNotificationCenter* center)
        : name(name), handler(std::move(handler)), center(center)
    {
        center->retain();
        center->addObserver(this, VL_CALLFUNCO_SELECTOR(Relay::deliver), name, nullptr);
    }
    ~Relay() override { center->release(); }

    void deliver(VLObject* object)
    {
        retain();
        handler(object);
        release();
    }
    void detach() { center->removeObserver(this, name.c_str()); }

private:
    std::string name;
    Handler handler;
    VLNotificationCenter* center;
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

void VLNotificationSubscription::cancel()
{
    if (relay) {
        Relay* gone = std::exchange(relay, nullptr);
        gone->detach();
        gone->release();
    }
}

}  // namespace vela
