// The battle runner: replays a battle the client computes alone without a screen and prints
// how it ended, for the local game server, which pays every such battle from
// it (tools/game_server/replay.py).
//
//   battle_runner [--res DIR] [--input FILE] [--max-frames N] [--seconds S]
//
// Reads one pb::BattleReplayDef (replay.proto), as protobuf's binary form,
// from FILE or standard input; reads the battle's tables from DIR (default:
// the resource folder "res" beside the client, ../res from here); runs the
// battle to its end, at most N logic frames (default 20,000) and S seconds
// of wall time (default 60; past it the process is ended by SIGALRM). On
// success it prints, one "key value" a line (the engine's own log lines may
// come between them), and exits 0:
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
//
// A bad command line exits 2; input that does not parse, tables that do not
// load, replies to the challenger that name no player and a battle that
// cannot be set up exit 1 with a line on standard error.
#include "BattleRunner.h"

#include "platform/VLCommon.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

namespace {

constexpr const char* kUsage = "usage: %s [--res DIR] [--input FILE] [--max-frames N] [--seconds S]\n";

struct Options {
    std::string resourceFolder;
    std::string input;
    unsigned int maxFrames = 20000;
    unsigned int seconds = 60;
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
        } else if (std::strcmp(name, "--seconds") || !positive(value, options.seconds)) {
            return false;
        }
    }
    return true;
}

bool readInput(const std::string& path, pb::BattleReplayDef& input)
{
    std::string bytes;
    if (path.empty()) {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(path, std::ios::binary);
        VL_RETURN_FALSE_IF(!file, "the replay %s cannot be read", path.c_str());
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    VL_RETURN_FALSE_IF(!input.ParseFromString(bytes), "the replay (%zu bytes) does not parse", bytes.size());
    return true;
}

void print(const BattleReplay::Outcome& outcome, const std::map<int, int64_t>& achievements)
{
    std::printf("ended %d\nwinner_team %u\nwinner %s\nframes %u\nstars %d\ndigest %016" PRIx64 "\n",
                outcome.ended ? 1 : 0, outcome.winnerTeam,
                outcome.winnerCharId.empty() ? "-" : outcome.winnerCharId.c_str(), outcome.frames, outcome.stars,
                outcome.digest);
    // The local side's mystery awards, comma-separated; "-" without any.
    std::string awards;
    for (int award : outcome.mysteryAwards) {
        awards += (awards.empty() ? "" : ",") + std::to_string(award);
    }
    std::printf("mystery_awards %s\n", awards.empty() ? "-" : awards.c_str());
    std::printf("remaining_boss_soldiers %d\n", outcome.bossSoldiers);
    std::printf("achievements %s\n", RunnerAchievements::listed(achievements).c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    options.resourceFolder = defaultResourceFolder();
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, kUsage, argv[0]);
        return 2;
    }
    alarm(options.seconds);
    pb::BattleReplayDef input;
    if (!readInput(options.input, input)) {
        return 1;
    }
    BattleReplay::Outcome outcome;
    std::map<int, int64_t> achievements;
    {
        BattleRunner runner;
        if (!runner.loadTables(options.resourceFolder) || !runner.replay(input, options.maxFrames, outcome)) {
            std::fprintf(stderr, "%s: the battle could not be replayed\n", argv[0]);
            return 1;
        }
        achievements = runner.achievements();
    }
    print(outcome, achievements);
    return 0;
}
