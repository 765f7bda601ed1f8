// One headless battle world (TwinWorld.h) stepped by the logic clock, for
// the determinism check: run it twice (separate processes, different display
// pacing, other heap layouts, the logic built at other optimisation levels)
// and compare the per-step state hashes it prints.
//
//   battle_twin [--jitter] [--noise SEED] [--extra-draw FRAME] [--dump FRAME FILE] [--frames N]
//               [--battles N] [--local SIDE] [--carry-state] [--fresh-read] [--stack-read]
//
// Prints "frame hash" per logic step; with --dump, it also writes the logic
// state of that step as text to FILE, as a client would on a desync, so two
// runs that disagree can be diffed. --noise seeds the C library's generator
// with SEED and leaves the heap in a shuffled state before the world is
// built, so a logic that draws from the one or orders by addresses of the
// other computes another battle. On standard error it reports the process's
// personality flags (whether its address space was randomised), the order
// of the units' addresses, what the display pacing did, how long the
// towers' projectiles were in flight and the local side's achievements
// (their count and digest). --battles plays that many battles one after
// the other in the process, as a client does, and prints the last one's
// hashes: a fresh process must compute the same. --carry-state,
// --fresh-read and --stack-read plant the faults of TwinPlants (TwinWorld.h). --local plays
// the client of the other side ("south"): both clients compute one battle.
#include "TwinHeapNoise.h"
#include "TwinWorld.h"

#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "cocoa/VLAutoreleasePool.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
struct Options {
    bool jitter = false;
    bool noise = false;
    unsigned int noiseSeed = 0;
    unsigned int extraDrawFrame = 0;
    unsigned int dumpFrame = 0;
    std::string dumpFile;
    unsigned int frames = 720;
    unsigned int battles = 1;
    std::string localPlayer = "north";
    TwinPlants plants;
};

// The extra draw of the check comes from the battle's registry, as a
// stray draw in the battle code would.
unsigned int draw(unsigned int n)
{
    return CBattleDataManager::sharedBattleDataManager()->randomUint(10, n);
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--jitter")) {
            options.jitter = true;
        } else if (!std::strcmp(argv[i], "--noise") && hasValue) {
            options.noise = true;
            options.noiseSeed = static_cast<unsigned int>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!std::strcmp(argv[i], "--extra-draw") && hasValue) {
            options.extraDrawFrame = static_cast<unsigned int>(std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--dump") && i + 2 < argc) {
            options.dumpFrame = static_cast<unsigned int>(std::atoi(argv[++i]));
            options.dumpFile = argv[++i];
        } else if (!std::strcmp(argv[i], "--frames") && hasValue) {
            options.frames = static_cast<unsigned int>(std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--battles") && hasValue) {
            options.battles = static_cast<unsigned int>(std::max(1, std::atoi(argv[++i])));
        } else if (!std::strcmp(argv[i], "--local") && hasValue) {
            options.localPlayer = argv[++i];
        } else if (!std::strcmp(argv[i], "--carry-state")) {
            options.plants.carryState = true;
        } else if (!std::strcmp(argv[i], "--fresh-read")) {
            options.plants.freshRead = true;
        } else if (!std::strcmp(argv[i], "--stack-read")) {
            options.plants.stackRead = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--jitter] [--noise SEED] [--extra-draw FRAME] [--dump FRAME FILE] [--frames N] "
                         "[--battles N] [--local SIDE] [--carry-state] [--fresh-read] [--stack-read]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    return options;
}

// Display frame times: exactly 1/30 s, or 1/30 s give or take 40 % with a
// stall of 0.4 to 1 s now and then (a frame that long is dropped by the
// clock, which then catches up). The pacing has a generator of its own, so
// a jittered run dumps the same states when run again.
double nextFrameTime(const Options& options, std::minstd_rand& pacing)
{
    if (!options.jitter) {
        return 1.0 / 30;
    }
    const double unit = std::uniform_real_distribution<double>(0, 1)(pacing);
    if (pacing() % 97 == 0) {
        return 0.4 + 0.6 * unit;
    }
    return (1.0 / 30) * (0.6 + 0.8 * unit);
}

// The kernel's personality flags of this process, as hexadecimal text.
std::string personality()
{
    char flags[32] = "";
    if (FILE* file = std::fopen("/proc/self/personality", "r")) {
        if (!std::fgets(flags, sizeof flags, file)) {
            flags[0] = 0;
        }
        std::fclose(file);
    }
    return std::string(flags, std::strcspn(flags, "\n"));
}

// What the display pacing did to the logic clock over a run.
struct Pacing {
    void count(double dt, unsigned int steps)
    {
        stalls += dt > 0.25 ? 1 : 0;
        idle += steps == 0 ? 1 : 0;
        catchUps += steps > 1 ? 1 : 0;
    }
    unsigned int stalls = 0;
    unsigned int idle = 0;
    unsigned int catchUps = 0;
};

// One battle on a fresh world; `last` says whether its hashes, dump and
// reports are the run's.
void playBattle(const Options& options, bool last)
{
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    TwinWorld world;
    world.start(clock, options.localPlayer, options.plants);
    if (last) {
        std::fprintf(stderr, "address order: %016" PRIx64 "\n", world.addressOrder());
    }
    std::pair<unsigned int, uint64_t> achievements;
    clock->setStepListener([&](unsigned int frame, uint64_t hash) {
        if (frame == options.extraDrawFrame) {
            draw(1000);
        }
        if (!last || frame > options.frames) {
            return;  // a catch-up frame may run past the end
        }
        std::printf("%u %016" PRIx64 "\n", frame, hash);
        if (frame == options.frames) {
            achievements = {world.achievementCount(), world.achievementDigest()};
        }
        if (frame == options.dumpFrame && !clock->writeStateFile(options.dumpFile)) {
            std::exit(1);
        }
    });

    // Server ticks every 0.3 s of display time; every third brings an order
    // that sends one unit to a new goal, queued for the logic frame of the
    // new server time.
    double displayTime = 0;
    unsigned int tick = 0;
    Pacing pacing;
    std::minstd_rand pacingNoise(12345);
    while (clock->getFrameCount() < options.frames) {
        const double dt = nextFrameTime(options, pacingNoise);
        displayTime += dt;
        const unsigned int stepsBefore = clock->getFrameCount();
        while (displayTime >= 0.3 * (tick + 1)) {
            ++tick;
            clock->onServerTick();
            if (tick % 3 == 0) {
                auto* order =
                    new TwinOrder(static_cast<int>(tick % kTwinUnits), static_cast<int>((tick * 37) % kTwinColumns),
                                  static_cast<int>((tick * 11) % kTwinRows));
                clock->dispatchFrameMessage(order, clock->getServerFrameCount());
            }
        }
        clock->onFrame(dt);
        pacing.count(dt, clock->getFrameCount() - stepsBefore);
        vela::VLPoolManager::sharedPoolManager()->pop();
    }
    if (last) {
        // The check reads this to know the jittered run really stalled,
        // skipped and caught up ...
        std::fprintf(stderr, "pacing: %u stalls, %u frames without a step, %u frames of several steps\n", pacing.stalls,
                     pacing.idle, pacing.catchUps);
        // ... and this to know the towers' projectiles flew and so were hashed.
        std::fprintf(stderr, "projectiles: %u steps in flight\n", world.projectileSteps());
        // The local side's achievements up to the last step: runs of one
        // side's client must measure the same.
        std::fprintf(stderr, "achievements: %u measured, digest %016" PRIx64 "\n", achievements.first,
                     achievements.second);
    }
    clock->setStepListener(nullptr);
    world.finish(clock);
    vela::VLPoolManager::sharedPoolManager()->pop();
}
}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    std::fprintf(stderr, "personality: %s\n", personality().c_str());
    std::unique_ptr<TwinHeapNoise> heapNoise;
    if (options.noise) {
        std::srand(options.noiseSeed);
        heapNoise = std::make_unique<TwinHeapNoise>(options.noiseSeed);
    }
    for (unsigned int battle = 1; battle <= options.battles; ++battle) {
        playBattle(options, battle == options.battles);
    }
    return 0;
}
