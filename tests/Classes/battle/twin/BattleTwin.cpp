// One headless battle world stepped by the logic clock, for the determinism
// check: run it twice (separate processes, different display pacing, other
// optimisation levels) and compare the per-step state hashes it prints.
//
//   battle_twin [--jitter] [--extra-draw FRAME] [--dump FRAME] [--frames N]
//
// Prints "frame hash" per logic step; with --dump, the logic state of that
// step as text instead, so two runs that disagree can be diffed.
#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/base/sync_processor/SyncProcessor.h"
#include "battle/utils/BattleMath.h"
#include "battle/utils/GameTimer.h"
#include "cocoa/VLAutoreleasePool.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
namespace bm = battle::math;

constexpr int kUnits = 6;
constexpr unsigned int kOrderId = kLogicMsgPlayerOrder;

struct Options {
    bool jitter = false;
    unsigned int extraDrawFrame = 0;
    unsigned int dumpFrame = 0;
    unsigned int frames = 720;
};

// Logic draws come from the battle's registry, as in a real battle.
unsigned int draw(unsigned int n)
{
    return CBattleDataManager::sharedBattleDataManager()->randomUint(10, n);
}

// An order of a player: the unit's new heading, in degrees.
class TwinOrder : public CBaseMessage {
public:
    TwinOrder(int unit, int heading) : CBaseMessage(kOrderId), unit(unit), heading(heading) {}
    int unit;
    int heading;
};

// A unit that walks, fires at the next unit on a timer and obeys orders.
class TwinUnit : public CSyncProcessor {
public:
    static TwinUnit* create(int index)
    {
        auto* unit = new TwinUnit();
        unit->index = index;
        unit->x = 100.0 * index;
        unit->y = 50.0 * (index % 3);
        unit->speed = 20.0f + 5.0f * static_cast<float>(index);
        unit->timer = CGameTimer::create();
        unit->timer->retain();
        unit->timer->start(0.5 + 0.125 * index);
        unit->addListenMessage(kOrderId);
        unit->autorelease();
        return unit;
    }
    ~TwinUnit() override { timer->release(); }

    void syncUpdate(double step) override
    {
        const double radians = heading * 3.141592653589793 / 180.0;
        x += speed * step * bm::cos(radians);
        y += speed * step * bm::sin(radians);
        if (timer->isTick(step) && draw(100) < 40) {
            const double distance = bm::sqrt(x * x + y * y) + 1.0;
            const double harm = 10.0 * bm::pow(0.97, bm::log(distance)) + draw(5);
            (*units)[(index + 1) % kUnits]->hp -= static_cast<int>(harm);
            heading = static_cast<int>(bm::atan2(-y, -x) * 180.0 / 3.141592653589793);
        }
    }
    void handleMessage(CBaseMessage* message) override
    {
        auto* order = static_cast<TwinOrder*>(message);
        if (order->unit == index) {
            heading = order->heading;
            speed *= 1.0625f;
        }
    }
    void writeState(CStateWriter& writer) const override
    {
        writer.field("x", x);
        writer.field("y", y);
        writer.field("speed", speed);
        writer.field("hp", hp);
        writer.field("heading", heading);
        writer.field("ticks", timer->getTickCount());
    }

    std::vector<TwinUnit*>* units = nullptr;
    int index = 0;
    double x = 0;
    double y = 0;
    float speed = 0;
    int hp = 1000;
    int heading = 0;
    CGameTimer* timer = nullptr;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--jitter")) {
            options.jitter = true;
        } else if (!std::strcmp(argv[i], "--extra-draw") && hasValue) {
            options.extraDrawFrame = static_cast<unsigned int>(std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--dump") && hasValue) {
            options.dumpFrame = static_cast<unsigned int>(std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--frames") && hasValue) {
            options.frames = static_cast<unsigned int>(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--jitter] [--extra-draw FRAME] [--dump FRAME] [--frames N]\n", argv[0]);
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
}  // namespace

int main(int argc, char** argv)
{
    const Options options = parse(argc, argv);
    std::srand(12345);
    CBattleDataManager::sharedBattleDataManager()->setRandomSeed(0x2468, 0x13579BDF);
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    clock->init(nullptr);

    std::vector<TwinUnit*> units;
    for (int i = 0; i < kUnits; ++i) {
        TwinUnit* unit = TwinUnit::create(i);
        unit->retain();
        unit->units = &units;
        units.push_back(unit);
        clock->registerProcessor(unit);
    }
    clock->setStepListener([&](unsigned int frame, uint64_t hash) {
        if (frame == options.extraDrawFrame) {
            draw(1000);
        }
        if (frame > options.frames) {
            return;  // a catch-up frame may run past the end
        }
        if (options.dumpFrame == 0) {
            std::printf("%u %016" PRIx64 "\n", frame, hash);
        } else if (frame == options.dumpFrame) {
            std::string text;
            CStateWriter writer(&text);
            clock->writeState(writer);
            std::fputs(text.c_str(), stdout);
        }
    });

    // Server ticks every 0.3 s of display time; each brings the orders of
    // its number, queued for the logic frame of the new server time.
    double displayTime = 0;
    unsigned int tick = 0;
    while (clock->getFrameCount() < options.frames) {
        const double dt = nextFrameTime(options);
        displayTime += dt;
        while (displayTime >= 0.3 * (tick + 1)) {
            ++tick;
            clock->onServerTick();
            if (tick % 3 == 0) {
                const int heading = static_cast<int>((tick * 37) % 360);
                clock->dispatchFrameMessage(new TwinOrder(static_cast<int>(tick % kUnits), heading),
                                            clock->getServerFrameCount());
            }
        }
        clock->onFrame(dt);
        vela::VLPoolManager::sharedPoolManager()->pop();
    }
    clock->setStepListener(nullptr);
    clock->clear();
    for (TwinUnit* unit : units) {
        unit->release();
    }
    return 0;
}
