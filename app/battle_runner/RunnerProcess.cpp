/*
 * Wraps the Linux calls that fence in the runner's process: the parent's death signal, a cap on
 * its data, an output stream set apart and a bounded read. The functions share no state of their
 * own; those that report failure log errno's text and return false or null. The output is to be
 * moved before the engine logs, since text already written to it cannot be called back.
 */
#include "RunnerProcess.h"

#include "platform/VLCommon.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define RUNNER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define RUNNER_SANITIZED 1
#endif
#endif

namespace RunnerProcess {

void dieWithParent()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

bool limitData(unsigned int mebibytes)
{
#ifdef RUNNER_SANITIZED
    (void)mebibytes;
    return true;
#else
    // Widened before the shift, so that 4096 MiB or more does not wrap in 32 bits; 512 gives
    // 536,870,912 bytes.
    const rlim_t bytes = static_cast<rlim_t>(mebibytes) << 20;
    const rlimit limit{bytes, bytes};
    VL_RETURN_FALSE_IF(setrlimit(RLIMIT_DATA, &limit) != 0, "the data limit of %u MiB cannot be set: %s", mebibytes,
                       std::strerror(errno));
    return true;
#endif
}

FILE* takeOutcomeChannel()
{
    // Text still buffered would otherwise come out on standard error after the swap.
    std::fflush(stdout);
    // The copy lands on descriptor 3 or above, clear of the standard ones, and closes on exec.
    const int channel = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    VL_RETURN_IF(channel < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0, nullptr,
                 "the outcome's channel cannot be set apart: %s", std::strerror(errno));
    FILE* stream = fdopen(channel, "w");
    VL_RETURN_IF(stream == nullptr, nullptr, "the outcome's channel cannot be opened: %s", std::strerror(errno));
    return stream;
}

bool readBounded(const std::string& path, size_t most, std::string& bytes)
{
    const int file = path.empty() ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    VL_RETURN_FALSE_IF(file < 0, "the replay %s cannot be read: %s", path.c_str(), std::strerror(errno));
    // One byte past the bound tells a larger input from one of its size.
    bytes.resize(most + 1);
    size_t held = 0;
    ssize_t got = 0;
    while (held < bytes.size() && (got = read(file, bytes.data() + held, bytes.size() - held)) != 0) {
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            break;
        }
        held += static_cast<size_t>(got);
    }
    // Kept now, because close may overwrite errno.
    const int failure = got < 0 ? errno : 0;
    if (file != STDIN_FILENO) {
        close(file);
    }
    VL_RETURN_FALSE_IF(failure != 0, "the replay cannot be read: %s", std::strerror(failure));
    VL_RETURN_FALSE_IF(held > most, "the replay is larger than %zu bytes", most);
    bytes.resize(held);
    return true;
}

}  // namespace RunnerProcess
