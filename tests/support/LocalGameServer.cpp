/*
 * Starts a game server for a test through ServerZygote, reads back the reports it stored and moves
 * its clock. The clock file is settled first, since both the midnight wait and the server's
 * arguments depend on it. That file is the only channel for the time: moving the clock rewrites it
 * and sends the server nothing. Reports are read from the player database by a short Python run,
 * and the funnel points are filtered out of them.
 */
#include "LocalGameServer.h"

#include "ServerZygote.h"
#include "TestPaths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>

namespace vela::test {

namespace {

// The clock file the options name, or none.
std::string namedClock(const std::vector<std::string>& options)
{
    const auto named = std::find(options.begin(), options.end(), "--clock");
    // A `--clock` that ends the list has no value and counts as not given.
    return named != options.end() && named + 1 != options.end() ? *(named + 1) : std::string();
}

std::vector<std::string> serverArguments(const std::string& players, const std::string& clockFile,
                                         const std::vector<std::string>& options)
{
    // The server's commits wait for no disk: a test's players need not outlive the machine.
    std::vector<std::string> arguments = {"--pb", binaryDir() + "/python", "--data", players, "--unsynced-storage"};
    if (namedClock(options).empty()) {
        arguments.insert(arguments.end(), {"--clock", clockFile});
    }
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

// A test's server must see no day end under it (its sign-ins and daily counts follow the real date, unless
// its clock file holds a time): started within ten minutes of local midnight, it waits for the new day.
void waitWhenTheDayEndsSoon(const std::string& clockFile)
{
    constexpr long kMargin = 10 * 60;
    long long held = 0;
    // A missing file or one without a number fails this read, so the wait goes by the real date.
    if (std::ifstream(clockFile) >> held) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    // At 23:55:00 this is 86400 - 86100 = 300 s, within the margin, so the sleep lasts 301 s and
    // ends just past midnight.
    const long untilMidnight = 24 * 3600 - (day.tm_hour * 3600 + day.tm_min * 60 + day.tm_sec);
    if (untilMidnight <= kMargin) {
        std::fprintf(stderr, "LocalGameServer: waiting %ld s for the new day\n", untilMidnight + 1);
        std::this_thread::sleep_for(std::chrono::seconds(untilMidnight + 1));
    }
}

PeerProcess startForToday(const std::string& players, const std::string& clockFile,
                          const std::vector<std::string>& options)
{
    waitWhenTheDayEndsSoon(clockFile);
    return ServerZygote::start(serverArguments(players, clockFile, options));
}

}  // namespace

// Members are built in declaration order: the folder, the clock file's path, then the process that
// needs both. Destruction runs backwards, so the server stops before its folder goes.
LocalGameServer::LocalGameServer(const std::vector<std::string>& options)
    : _clockFile(namedClock(options).empty() ? _players.file("clock") : namedClock(options)),
      _process(startForToday(_players.path(), _clockFile, options))
{}

void LocalGameServer::letTimePass(int seconds) const
{
    moveClockOn(_clockFile, seconds);
}

void moveClockOn(const std::string& file, int seconds)
{
    long long held = 0;
    std::ifstream in(file);
    const long long now = in >> held ? held : static_cast<long long>(std::time(nullptr));
    // The old time is read before this truncates the same file.
    std::ofstream(file, std::ios::trunc) << now + seconds;
}

std::string LocalGameServer::address() const
{
    return "127.0.0.1:" + std::to_string(httpPort());
}

std::vector<std::string> LocalGameServer::clientReports() const
{
    const std::string command =
        "env PYTHONPATH='" + sourceDir() + "/tools' " + python() +
        " -c 'import sys; from game_server import store; "
        "[print(path, body.decode()) for path, body in store.Store(sys.argv[1]).client_reports()]' '" +
        dataDir() + "/players.db'";
    std::vector<std::string> reports;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        // A failed start of the shell reads the same as a server without reports.
        return reports;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        reports.emplace_back(line, std::strcspn(line, "\n"));
    }
    pclose(pipe);
    return reports;
}

std::vector<std::string> LocalGameServer::funnelPoints(const std::string& path) const
{
    const std::string info = "\"reportInfo\":\"";
    std::vector<std::string> points;
    for (const std::string& report : clientReports()) {
        const size_t at = report.find(info);
        // The space after the path makes it match whole: "/client_report" does not take
        // "/client_report2".
        if (report.rfind(path + " ", 0) == 0 && report.find("\"reportType\":\"10\"") != std::string::npos &&
            at != std::string::npos) {
            // The key with its quotes is 14 characters, so a match at 20 puts the value at 34, and
            // it runs to the next quote.
            const size_t from = at + info.size();
            points.push_back(report.substr(from, report.find('"', from) - from));
        }
    }
    return points;
}

}  // namespace vela::test
