/*
 * Reports a failed assertion and ends the process, flushing first because abort() may not flush.
 */
#include "platform/VLAssert.h"

#include <cstdio>
#include <cstdlib>

namespace vela {

void VLAssertFailed(const char* message, const char* file, int line)
{
    std::fprintf(stderr, "Vela: Assertion failed: %s (%s:%d)\n", message, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace vela
