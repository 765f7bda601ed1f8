// Feeds arbitrary bytes to the battle runner's replay as its input, over the
// build's resource folder: what does not parse or check out is refused, and
// what replays ends within its frames, with no sanitizer report. The tables
// load once; each input gets a runner of its own, as each runner process
// does, and its battle runs a few seconds of logic time at most.
#include "battle_runner/BattleRunner.h"
#include "pb/replay.pb.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The opening (72 frames) and 7 s.
constexpr unsigned int kFrames = 240;
// What the runner reads of its input at most.
constexpr size_t kMostBytes = 4u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pb::BattleReplayDef input;
    if (size > kMostBytes || !input.ParseFromArray(data, static_cast<int>(size))) {
        return 0;
    }
    static const bool loaded = [] {
        BattleRunner runner;
        return runner.loadTables(VELA_FUZZ_RESOURCES);
    }();
    if (!loaded) {
        std::abort();
    }
    BattleRunner runner;
    BattleReplay::Outcome outcome;
    if (runner.replay(input, kFrames, outcome) && outcome.frames > kFrames) {
        std::abort();
    }
    return 0;
}
