#pragma once

#include <chrono>

namespace vela::test {

// How long a test waits for what comes in real time (a loopback server's
// answer or start, a transfer, a worker thread, a child process): generous,
// since a loaded or small machine runs the sanitizer build many times
// slower, and a condition that holds ends the wait at once.
constexpr std::chrono::seconds kPatience{30};

}  // namespace vela::test
