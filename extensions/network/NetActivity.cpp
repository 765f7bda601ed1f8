/*
 * Keeps unlocked process-wide tallies, with an event counter that moves even when they don't.
 */
#include "network/NetActivity.h"

namespace vela::extension {

int VLNetActivity::requests = 0;
int VLNetActivity::asks = 0;
unsigned long long VLNetActivity::eventCount = 0;

void VLNetActivity::requestStarted()
{
    ++requests;
    ++eventCount;
}

void VLNetActivity::requestEnded()
{
    // Stays at 0 if an end follows requestsDropped().
    requests = requests > 0 ? requests - 1 : 0;
    ++eventCount;
}

void VLNetActivity::requestsDropped()
{
    requests = 0;
    ++eventCount;
}

void VLNetActivity::asksChanged(int change)
{
    asks += change;
    ++eventCount;
}

}  // namespace vela::extension
