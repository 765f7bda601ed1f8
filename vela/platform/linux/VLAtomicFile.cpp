/*
 * Writes the bytes to a new file beside the target, syncs and closes it, and only then renames it
 * over the target, so that name leads to complete contents. The folder is synced last, as a best
 * effort that does not change the result.
 */
#include "platform/VLAtomicFile.h"

#include "platform/VLCommon.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vela {

namespace {

std::atomic<unsigned> s_temporaryCounter{0};

// A name beside `path` that no other writer (thread or process) picks.
std::string temporaryNameFor(const std::string& path)
{
    return path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(s_temporaryCounter++);
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before any byte was written, so the same range is tried again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // A write may be short: of 10 bytes with 4 taken, the next call starts at offset 4 with 6
        // left.
        done += static_cast<size_t>(written);
    }
    return true;
}

// Writes, syncs and closes a new file; false (file possibly left) on error.
bool writeNewFile(const std::string& path, const std::string& bytes, mode_t mode)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, bytes) && fsync(fd) == 0;
    // close runs first so that the descriptor is released even after a failed write.
    return close(fd) == 0 && written;
}

void syncFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, unsigned int mode)
{
    VL_RETURN_FALSE_IF(path.empty(), "empty path");
    const std::string temporary = temporaryNameFor(path);
    const bool written =
        writeNewFile(temporary, bytes, static_cast<mode_t>(mode)) && rename(temporary.c_str(), path.c_str()) == 0;
    // Saved now because unlink may overwrite errno before the message is built.
    const int error = errno;
    if (!written) {
        unlink(temporary.c_str());
    }
    VL_RETURN_FALSE_IF(!written, "cannot write %s: %s", path.c_str(), std::strerror(error));
    syncFolderOf(path);
    return true;
}

}  // namespace vela
