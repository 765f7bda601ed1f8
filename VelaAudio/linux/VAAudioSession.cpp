/*
 * Keeps the session's state in one shared object and passes interruptions straight to the
 * delegate, if one is set.
 */
#include "VAAudioSession.h"

#include <AL/alc.h>

namespace vela {

VAAudioSession* VAAudioSession::sharedSession()
{
    static VAAudioSession session;
    return &session;
}

bool VAAudioSession::setCategory(VASessionCategory value)
{
    category = value;
    return true;
}

bool VAAudioSession::setActive(bool value)
{
    // Deactivation goes through even while activations are set to fail; a failed activation leaves
    // active as it was.
    if (activationFails && value) {
        return false;
    }
    active = value;
    return true;
}

std::string VAAudioSession::routeName() const
{
    ALCcontext* context = alcGetCurrentContext();
    // Without a context or device the name stays null and becomes "".
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    const ALCchar* name = device ? alcGetString(device, ALC_DEVICE_SPECIFIER) : nullptr;
    return name ? name : "";
}

void VAAudioSession::interrupt()
{
    if (delegate) {
        delegate->beginInterruption();
    }
}

void VAAudioSession::endInterrupt()
{
    if (delegate) {
        delegate->endInterruption();
    }
}

}  // namespace vela
