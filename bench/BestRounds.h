#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace vela::bench {

// Best of several rounds in which every run takes its turn: the least
// disturbed time of each, so that ratios of them are not skewed by a busy
// machine. Returns each run's best time in seconds, in the order given.
// `untimed[i]`, where given and not empty, is called before each turn of
// run i and left out of its time (to empty what the turn before filled).
inline std::vector<double> bestSeconds(const std::vector<std::function<void()>>& runs,
                                       const std::vector<std::function<void()>>& untimed = {})
{
    std::vector<double> best(runs.size(), 1e30);
    for (int round = 0; round < 15; ++round) {
        for (size_t which = 0; which < runs.size(); ++which) {
            if (which < untimed.size() && untimed[which]) {
                untimed[which]();
            }
            const auto start = std::chrono::steady_clock::now();
            runs[which]();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            best[which] = std::min(best[which], seconds);
        }
    }
    return best;
}

// Two runs: returns run's best time in seconds and lowers *other to
// otherRun's best. `before`, if given, is called untimed before each turn of run.
inline double bestSeconds(void (*run)(), double* other, void (*otherRun)(), void (*before)() = nullptr)
{
    std::vector<std::function<void()>> untimed;
    if (before != nullptr) {
        untimed.push_back(before);
    }
    const std::vector<double> best = bestSeconds({run, otherRun}, untimed);
    *other = std::min(*other, best[1]);
    return best[0];
}

}  // namespace vela::bench
