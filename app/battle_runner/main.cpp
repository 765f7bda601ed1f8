// The battle runner: replays a battle the client computes alone, or one the server relayed,
// without a screen and tells how it ended, for the local game server, which pays every such
// battle from it (tools/game_server/replay.py).
//
//   battle_runner [--res DIR] [--input FILE] [--max-frames N] [--seconds S] [--memory MIB]
//
// Reads one pb::BattleReplayDef (replay.proto), as protobuf's binary form of
// at most 4 MiB, from FILE or standard input; reads the battle's tables from
// DIR (default: the resource folder "res" beside the client, ../res from
// here); runs the battle to its end, at most N logic frames (default 20,000)
// and S seconds of wall time (default 60; past it the process is ended by
// SIGALRM), its data bounded to MIB (default 512; none in a sanitizer's
// build). It dies with its parent (SIGKILL).
//
// Standard output is the outcome's own channel: nothing else is written to
// it (the engine's log, a script's print and every error go to standard
// error). On success the outcome is written there whole, one "key value" a
// line in this order, and the runner exits 0:
//
//   ended 1            1: the battle ended; 0: the frames ran out first
//   winner_team 1      the winning team (4294967295: none)
//   winner CHARID      the first player of that team ("-": none)
//   frames 1234        the logic frames run
//   stars 3            the challenger's stars when it won, else 0
//   digest 0123abcd    the logic state's hash after the last step, 16 hex digits
//   mystery_awards 1,2 the mystery awards the challenger picked up, by id ("-": none)
//   remaining_boss_soldiers 0   a boss rush's: the soldiers left in the enemy's boss city (else 0)
//   achievements 11=5,19=12
//                      the challenger's achievements the replay measured, by type: for a
//                      measured type (11-16) the highest value, for a running total (17-23)
//                      the battle's sum ("-": none)
//   first_difference 48 0123456789abcdef 456789abcdef0123
//                      the first of the record's checkpoints (replay.proto) that is not the
//                      replay's hash at its frame: the frame, the record's hash and the
//                      replay's, 16 hex digits each ("-": none differs, or none given)
//
// A character id holding a control character is written with each such
// byte as \xNN (so a value is always one line). A bad command line exits 2;
// input that is larger than the bound or does not parse, tables that do not
// load, replies to the challenger that name no player or more than one, and
// a battle that cannot be set up exit 1 with a line on standard error and
// nothing on standard output.
#include "BattleRunner.h"
#include "RunnerProcess.h"

#include "platform/VLCommon.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr const char* kUsage = "usage: %s [--res DIR] [--input FILE] [--max-frames N] [--seconds S] [--memory MIB]\n";
// Far above what the server writes: the challenger's replies, the opponent's record and at most 4,096 orders.
constexpr size_t kMostInputBytes = 4u << 20;

struct Options {
    std::string resourceFolder;
    std::string input;
    unsigned int maxFrames = 20000;
    unsigned int seconds = 60;
    unsigned int memory = 512;
};

// The client's resource folder of the build tree: ../res beside this program's folder.
std::string defaultResourceFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("res") : (program.parent_path().parent_path() / "res").string();
}

bool positive(const char* text, unsigned int& value)
{
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0' || parsed == 0 || parsed > 10000000) {
        return false;
    }
    value = static_cast<unsigned int>(parsed);
    return true;
}

// Every option takes a value: the arguments go by pairs.
bool parse(int argc, char** argv, Options& options)
{
    if (argc % 2 == 0) {
        return false;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* name = argv[i];
        const char* value = argv[i + 1];
        if (!std::strcmp(name, "--res")) {
            options.resourceFolder = value;
        } else if (!std::strcmp(name, "--input")) {
            options.input = value;
        } else if (!std::strcmp(name, "--max-frames")) {
            if (!positive(value, options.maxFrames)) {
                return false;
            }
        } else if (!std::strcmp(name, "--seconds")) {
            if (!positive(value, options.seconds)) {
                return false;
            }
        } else if (std::strcmp(name, "--memory") || !positive(value, options.memory)) {
            return false;
        }
    }
    return true;
}

bool readInput(const std::string& path, pb::BattleReplayDef& input)
{
    std::string bytes;
    if (!RunnerProcess::readBounded(path, kMostInputBytes, bytes)) {
        return false;
    }
    VL_RETURN_FALSE_IF(!input.ParseFromString(bytes), "the replay (%zu bytes) does not parse", bytes.size());
    return true;
}

void print(FILE* channel, const BattleReplay::Outcome& outcome, const std::map<int, int64_t>& achievements)
{
    std::fprintf(channel, "ended %d\nwinner_team %u\nwinner %s\nframes %u\nstars %d\ndigest %016" PRIx64 "\n",
                 outcome.ended ? 1 : 0, outcome.winnerTeam,
                 outcome.winnerCharId.empty() ? "-" : ::vela::VLOneLine(outcome.winnerCharId).c_str(), outcome.frames,
                 outcome.stars, outcome.digest);
    // The local side's mystery awards, comma-separated; "-" without any.
    std::string awards;
    for (int award : outcome.mysteryAwards) {
        awards += (awards.empty() ? "" : ",") + std::to_string(award);
    }
    std::fprintf(channel, "mystery_awards %s\n", awards.empty() ? "-" : awards.c_str());
    std::fprintf(channel, "remaining_boss_soldiers %d\n", outcome.bossSoldiers);
    std::fprintf(channel, "achievements %s\n", RunnerAchievements::listed(achievements).c_str());
    const BattleReplay::Difference& difference = outcome.firstDifference;
    if (difference.frame == 0) {
        std::fprintf(channel, "first_difference -\n");
    } else {
        std::fprintf(channel, "first_difference %u %016" PRIx64 " %016" PRIx64 "\n", difference.frame,
                     difference.recorded, difference.replayed);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    RunnerProcess::dieWithParent();
    FILE* channel = RunnerProcess::takeOutcomeChannel();
    if (channel == nullptr) {
        return 1;
    }
    Options options;
    options.resourceFolder = defaultResourceFolder();
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    alarm(options.seconds);
    pb::BattleReplayDef input;
    if (!RunnerProcess::limitData(options.memory) || !readInput(options.input, input)) {
        return 1;
    }
    BattleReplay::Outcome outcome;
    std::map<int, int64_t> achievements;
    // An allocation past the data limit throws: the replay fails as any other that cannot run.
    try {
        BattleRunner runner;
        if (!runner.loadTables(options.resourceFolder) || !runner.replay(input, options.maxFrames, outcome)) {
            std::fprintf(stderr, "%s: the battle could not be replayed\n", argv[0]);
            return 1;
        }
        achievements = runner.achievements();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: the replay failed: %s\n", argv[0], failure.what());
        return 1;
    }
    print(channel, outcome, achievements);
    return std::fclose(channel) == 0 ? 0 : 1;
}
