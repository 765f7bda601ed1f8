#pragma once

// Assertions for programming errors that must stop the process (misused
// matrix stacks, a conversion told to write past its buffer). Unlike the
// standard assert they stay on in release builds.

namespace vela {

// Writes "Vela: Assertion failed: <message> (<file>:<line>)" to standard
// error and aborts.
[[noreturn]] void VLAssertFailed(const char* message, const char* file, int line);

}  // namespace vela

#define VL_ASSERT(cond, message)                                 \
    do {                                                         \
        if (!(cond)) {                                           \
            ::vela::VLAssertFailed(message, __FILE__, __LINE__); \
        }                                                        \
    } while (0)
