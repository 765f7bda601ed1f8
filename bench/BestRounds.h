#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <functional>
#include <vector>

namespace vela::bench {

// The processor time of the calling thread, as a clock: for runs that do
// all their work on it, so that other work on a shared machine, which takes
// the processor from them between their steps, does not count.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;
    static time_point now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<rep>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

// Best of several rounds in which every run takes its turn: the least
// disturbed time of each, so that ratios of them are not skewed by a busy
// machine. Returns each run's best time in seconds, in the order given.
// `untimed[i]`, where given and not empty, is called before each turn of
// run i and left out of its time (to empty what the turn before filled).
// Times are wall-clock times unless another Clock (ThreadClock) is named.
template <typename Clock = std::chrono::steady_clock>
std::vector<double> bestSeconds(const std::vector<std::function<void()>>& runs,
                                const std::vector<std::function<void()>>& untimed = {})
{
    std::vector<double> best(runs.size(), 1e30);
    for (int round = 0; round < 15; ++round) {
        for (size_t which = 0; which < runs.size(); ++which) {
            if (which < untimed.size() && untimed[which]) {
                untimed[which]();
            }
            const auto start = Clock::now();
            runs[which]();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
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
