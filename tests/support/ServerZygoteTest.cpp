// The zygote's servers, as the tests get them: started with their arguments
// as given, children of one zygote and not of the test, reaped when they
// stop, and gone with the test process when it dies.
#include "ServerZygote.h"

#include "ChildCase.h"
#include "LocalPeer.h"
#include "Patience.h"
#include "TempDir.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace vela::test;

constexpr const char* kHolder = "VELA_ZYGOTE_HOLDER";

std::vector<std::string> serverArguments(const TempDir& players, const std::vector<std::string>& options = {})
{
    std::vector<std::string> arguments = {"--pb", binaryDir() + "/python", "--data", players.path(),
                                          "--unsynced-storage"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

std::string procText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The parent of `pid` from /proc, 0 once it is gone; a zombie counts as gone.
pid_t parentOf(pid_t pid)
{
    const std::string stat = procText("/proc/" + std::to_string(pid) + "/stat");
    const size_t name = stat.rfind(')');
    if (name == std::string::npos || stat.size() < name + 4 || stat[name + 2] == 'Z') {
        return 0;
    }
    return std::atoi(stat.c_str() + name + 4);
}

std::vector<pid_t> childrenOf(pid_t pid)
{
    std::istringstream list(procText("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
    std::vector<pid_t> children;
    for (pid_t child = 0; list >> child;) {
        children.push_back(child);
    }
    return children;
}

bool eventually(const std::function<bool()>& holds)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(ServerZygoteTest, ServersAreOneZygotesChildrenAndEachIsReapedWhenItStops)
{
    TempDir first;
    TempDir second;
    LocalPeer one(ServerZygote::start(serverArguments(first)));
    LocalPeer two(ServerZygote::start(serverArguments(second)));
    ASSERT_TRUE(one.started());
    ASSERT_TRUE(two.started());
    EXPECT_NE(one.port(), two.port());
    const pid_t zygote = parentOf(one.pid());
    EXPECT_NE(zygote, getpid());
    EXPECT_EQ(parentOf(zygote), getpid());
    EXPECT_EQ(parentOf(two.pid()), zygote);

    const pid_t stopped = one.pid();
    one.stop();
    EXPECT_EQ(parentOf(stopped), 0);
    // No zombie stays behind: the zygote reaps what ends.
    EXPECT_TRUE(eventually([&] { return childrenOf(zygote) == std::vector<pid_t>{two.pid()}; }));
}

TEST(ServerZygoteTest, ArgumentsReachTheServerAsGivenAndARefusedOneLeavesTheZygoteServing)
{
    TempDir players;
    LocalPeer refused(ServerZygote::start(serverArguments(players, {"--no-such-option"})));
    EXPECT_FALSE(refused.started());

    // An empty argument and one with spaces each stay one argument.
    const std::string log = players.path() + "/the server's log";
    LocalPeer server(ServerZygote::start(serverArguments(players, {"--battle-runner", "", "--log", log})));
    ASSERT_TRUE(server.started());
    EXPECT_TRUE(std::filesystem::exists(log));
}

// The child case of the test below: starts a server, tells its and its
// zygote's pids, then waits to be killed.
TEST(ServerZygoteHolder, HoldsAServer)
{
    const char* told = std::getenv(kHolder);
    if (told == nullptr) {
        GTEST_SKIP() << "the child of the zygote's end test, started by it";
    }
    TempDir players;
    LocalPeer server(ServerZygote::start(serverArguments(players)));
    ASSERT_TRUE(server.started());
    std::ofstream(std::string(told) + ".part") << server.pid() << ' ' << parentOf(server.pid()) << '\n';
    std::filesystem::rename(std::string(told) + ".part", told);
    pause();
}

TEST(ServerZygoteTest, AKilledTestProcessTakesItsZygoteAndItsServersWithIt)
{
    TempDir folder;
    const std::string told = folder.path() + "/pids";
    const pid_t holder = spawnCase("ServerZygoteHolder.HoldsAServer", kHolder, told);
    ASSERT_GT(holder, 0);
    const bool held = eventually([&] { return std::filesystem::exists(told); });
    kill(holder, SIGKILL);
    waitForChild(holder, std::chrono::seconds(5));
    ASSERT_TRUE(held);

    pid_t server = 0;
    pid_t zygote = 0;
    std::ifstream(told) >> server >> zygote;
    ASSERT_GT(server, 0);
    ASSERT_GT(zygote, 0);
    EXPECT_TRUE(eventually([&] { return parentOf(zygote) == 0 && parentOf(server) == 0; }));
}

}  // namespace
