#pragma once

#include <algorithm>
#include <chrono>

namespace vela::bench {

// Best of several alternating rounds of two runs: the least disturbed time of
// each, so that a ratio of the two is not skewed by a busy machine. Returns
// run's best time in seconds and lowers *other to otherRun's best.
inline double bestSeconds(void (*run)(), double* other, void (*otherRun)())
{
    double best = 1e30;
    for (int round = 0; round < 15; ++round) {
        for (int which = 0; which < 2; ++which) {
            const auto start = std::chrono::steady_clock::now();
            (which == 0 ? run : otherRun)();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            double& slot = which == 0 ? best : *other;
            slot = std::min(slot, seconds);
        }
    }
    return best;
}

}  // namespace vela::bench
