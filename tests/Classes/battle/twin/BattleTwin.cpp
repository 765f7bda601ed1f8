// One headless battle world (TwinWorld.h) stepped by the logic clock, for
// the determinism check: run it twice (separate processes, different display
// pacing, other optimisation levels) and compare the per-step state hashes
// it prints.
//
//   battle_twin [--jitter] [--extra-draw FRAME] [--dump FRAME FILE] [--frames N]
//
// Prints "frame hash" per logic step; with --dump, it also writes the logic
// state of that step as text to FILE, as a client would on a desync, so two
// runs that disagree can be diffed.
#include "TwinWorld.h"

#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "cocoa/VLAutoreleasePool.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
struct Options {
    bool jitter = false;
    unsigned int extraDrawFrame = 0;
    unsigned int dumpFrame = 0;
    std::string dumpFile;
    unsigned int frames = 720;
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
        } else if (!std::strcmp(argv[i], "--extra-draw") && hasValue) {
            options.extraDrawFrame = static_cast<unsigned int>(std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--dump") && i + 2 < argc) {
            options.dumpFrame = static_cast<unsigned int>(std::atoi(argv[++i]));
            options.dumpFile = argv[++i];
        } else if (!std::strcmp(argv[i], "--frames") && hasValue) {
            options.frames = static_cast<unsigned int>(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--jitter] [--extra-draw FRAME] [--dump FRAME FILE] [--frames N]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    return options;
}

// Display frame times: exactly 1/30 s, or 1/30 s give or take 40 % with a
// stall of 0.4 to 1 s now and then (a frame that long is dropped by the
// clock, which then catches up). The pacing generator is the C library's:
// it must not matter to the logic at all.
double nextFrameTime(const Options& options)
{
    if (!options.jitter) {
        return 1.0 / 30;
    }
    const double unit = static_cast<double>(std::rand()) / RAND_MAX;
    if (std::rand() % 97 == 0) {
        return 0.4 + 0.6 * unit;
    }
    return (1.0 / 30) * (0.6 + 0.8 * unit);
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
}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    std::srand(12345);
    CBattleDataManager::sharedBattleDataManager()->setRandomSeed(0x2468, 0x13579BDF);
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    TwinWorld world;
    world.start(clock);
    clock->setStepListener([&](unsigned int frame, uint64_t hash) {
        if (frame == options.extraDrawFrame) {
            draw(1000);
        }
        if (frame > options.frames) {
            return;  // a catch-up frame may run past the end
        }
        std::printf("%u %016" PRIx64 "\n", frame, hash);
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
    while (clock->getFrameCount() < options.frames) {
        const double dt = nextFrameTime(options);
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
    // The check reads this to know the jittered run really stalled, skipped
    // and caught up.
    std::fprintf(stderr, "pacing: %u stalls, %u frames without a step, %u frames of several steps\n", pacing.stalls,
                 pacing.idle, pacing.catchUps);
    clock->setStepListener(nullptr);
    world.finish(clock);
    vela::VLPoolManager::sharedPoolManager()->pop();
    return 0;
}
