/*
 * Holds the one current host pointer without owning it; null until set.
 */
#include "platform/VLViewHost.h"

namespace vela {

namespace {
VLViewHost* s_current = nullptr;
}

VLViewHost* VLViewHost::current()
{
    return s_current;
}

void VLViewHost::setCurrent(VLViewHost* host)
{
    s_current = host;
}

}  // namespace vela
