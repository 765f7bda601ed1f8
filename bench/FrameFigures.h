#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace vela::bench {

// The seconds that `work` takes.
inline double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The calling thread's processor seconds so far: the game's own work in a
// frame, without the software rasteriser's worker threads, and without the
// time the thread waits for them or for a processor on a busy machine.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The lines a benchmark prints once its runs are over (DESIGN.md,
// "Benchmarks"): "ratio <name> <value>", our time over the reference's in
// the same run, and "share <name> <value>", a frame's time over 1/30 s.
// Notes given under a figure's name ("<kind> <name> <text>": the draw calls
// of a frame, the digest of a battle's states) are printed on the lines
// after it, so that what the figure was measured on shows beside it. The
// last run of each name and kind counts.
class Figures {
public:
    static constexpr double kFrameBudget = 1.0 / 30;

    void ratio(const std::string& name, double ours, double reference) { ratios[name] = ours / reference; }
    void share(const std::string& name, double secondsPerFrame) { shares[name] = secondsPerFrame / kFrameBudget; }
    void note(const std::string& name, const std::string& kind, const std::string& text)
    {
        notes[name][kind] = kind + " " + name + " " + text;
    }
    // Under a share: the game thread's processor time of a frame over 1/30 s.
    void threadShare(const std::string& name, double threadSecondsPerFrame)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", threadSecondsPerFrame / kFrameBudget);
        note(name, "thread_share", text);
    }

    // A figure whose raw reference drew another picture than the engine
    // (`name` or a name that starts with "<name>_"): it fails, and no ratio
    // of it is printed, whichever Figures holds it.
    static void failPicture(const std::string& name) { failedPictures().insert(name); }

    void print() const
    {
        for (const auto& [name, value] : ratios) {
            if (pictureFailed(name)) {
                continue;
            }
            std::printf("ratio %s %.3f\n", name.c_str(), value);
            printNote(name);
        }
        for (const auto& [name, value] : shares) {
            std::printf("share %s %.4f\n", name.c_str(), value);
            if (ratios.count(name) == 0) {
                printNote(name);
            }
        }
    }

private:
    static std::set<std::string>& failedPictures()
    {
        static std::set<std::string> names;
        return names;
    }
    static bool pictureFailed(const std::string& name)
    {
        for (const std::string& failed : failedPictures()) {
            if (name == failed || name.rfind(failed + "_", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    void printNote(const std::string& name) const
    {
        const auto found = notes.find(name);
        if (found == notes.end()) {
            return;
        }
        for (const auto& [kind, line] : found->second) {
            std::printf("%s\n", line.c_str());
        }
    }

    std::map<std::string, double> ratios;
    std::map<std::string, double> shares;
    std::map<std::string, std::map<std::string, std::string>> notes;
};

// The two clocks of a benchmark that draws each frame twice: by the engine,
// then by the raw GL reference (RawQuads). Both run in every iteration, so
// that a busy machine slows both alike.
class FramePair {
public:
    // One frame of each. `between`, untimed, hands the reference the quads
    // of the engine's frame.
    void run(const std::function<void()>& engine, const std::function<void()>& between,
             const std::function<void()>& reference)
    {
        ours += secondsOf(engine);
        if (between) {
            between();
        }
        raw += secondsOf(reference);
        ++frames;
    }

    // The times per frame as the run's counters, and `name`'s ratio and share.
    void report(benchmark::State& state, Figures& figures, const std::string& name) const
    {
        if (frames == 0) {
            return;
        }
        state.counters["ours_ms"] = benchmark::Counter(ours * 1e3 / frames);
        state.counters["raw_ms"] = benchmark::Counter(raw * 1e3 / frames);
        figures.ratio(name, ours, raw);
        figures.share(name, ours / frames);
    }

    double oursSeconds() const { return ours; }
    double rawSeconds() const { return raw; }

private:
    double ours = 0;
    double raw = 0;
    int frames = 0;
};

}  // namespace vela::bench
