#pragma once

#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vela::test {

// One case of this test binary run in a child process of its own, its
// part told through the environment variable `variable` set to `value`:
// a client with its own singletons beside the test's.
inline pid_t spawnCase(const std::string& testCase, const std::string& variable, const std::string& value)
{
    // Everything the child needs is made before the fork: only exec after it.
    // The parent's shard, if it runs one, would leave the child's case out.
    std::vector<std::string> variables = {variable + "=" + value};
    for (char** each = environ; *each != nullptr; ++each) {
        const std::string_view setting(*each);
        if (setting.rfind("GTEST_SHARD_INDEX=", 0) != 0 && setting.rfind("GTEST_TOTAL_SHARDS=", 0) != 0) {
            variables.emplace_back(setting);
        }
    }
    std::vector<char*> environment;
    for (std::string& each : variables) {
        environment.push_back(each.data());
    }
    environment.push_back(nullptr);
    const std::string filter = "--gtest_filter=" + testCase;
    const pid_t pid = fork();
    if (pid == 0) {
        execle("/proc/self/exe", "client", filter.c_str(), static_cast<char*>(nullptr), environment.data());
        _exit(127);
    }
    return pid;
}

// Whether the child has ended; it is left for waitForChild to reap.
inline bool childEnded(pid_t child)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

// Reaps the child within `limit`, else kills it; true when it ended by itself with status 0.
inline bool waitForChild(pid_t child, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vela::test
