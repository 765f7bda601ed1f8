#include "AssetsManager/PackageUnzipper.h"

#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vela::extension {

namespace {

constexpr unsigned int kCopyBufferSize = 8192;
// A file is written under this name in its folder, then renamed.
constexpr char kPartName[] = ".vl-unpack.part";
// Hosts of the "version made by" field whose attributes are Unix modes.
constexpr unsigned long kHostUnix = 3;
constexpr unsigned long kHostDarwin = 19;

// A file descriptor closed on scope exit.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0) {
            close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    // Closes now; false when the close reported an error (a lost write).
    bool closeChecked()
    {
        const int closing = fd;
        fd = -1;
        return close(closing) == 0;
    }

private:
    int fd;
};

bool isSymbolicLink(const unz_file_info64& info)
{
    const unsigned long host = info.version >> 8;
    const mode_t mode = static_cast<mode_t>(info.external_fa >> 16);
    return (host == kHostUnix || host == kHostDarwin) && S_ISLNK(mode);
}

// The name's components, without empty and "." ones.
std::vector<std::string> components(const std::string& name)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    return parts;
}

// Whether `size` bytes unpacked from `packed` bytes is more than `ratio` to 1
// (never for a ratio of 0, which means no check).
bool exceedsRatio(uint64_t size, uint64_t packed, uint64_t ratio)
{
    // A product past 64 bits is beyond any size.
    return ratio != 0 && packed <= UINT64_MAX / ratio && size > ratio * packed;
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

struct PackageUnzipper::Archive {
    unzFile zip = nullptr;
    ~Archive()
    {
        if (zip) {
            unzClose(zip);
        }
    }
};

PackageUnzipper::PackageUnzipper(std::string folder, UnpackLimits limits, std::function<bool()> cancelled)
    : folder(std::move(folder)), limits(limits), cancelled(std::move(cancelled))
{}

bool PackageUnzipper::unpack(const std::string& zipPath, const std::function<void()>& onStart)
{
    Archive archive;
    archive.zip = unzOpen64(zipPath.c_str());
    VL_RETURN_FALSE_IF(!archive.zip, "cannot open the package \"%s\" as a zip", zipPath.c_str());
    unz_global_info64 global;
    VL_RETURN_FALSE_IF(unzGetGlobalInfo64(archive.zip, &global) != UNZ_OK, "cannot read the directory of \"%s\"",
                       zipPath.c_str());
    onStart();
    return global.number_entry == 0 || (sizesWithinLimits(archive) && unpackEntries(archive));
}

bool PackageUnzipper::sizesWithinLimits(Archive& archive)
{
    uint64_t total = 0;
    int status = unzGoToFirstFile(archive.zip);
    while (status == UNZ_OK) {
        unz_file_info64 info;
        VL_RETURN_FALSE_IF(unzGetCurrentFileInfo64(archive.zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK,
                           "cannot read a zip entry");
        const uint64_t size = info.uncompressed_size;
        VL_RETURN_FALSE_IF(size > limits.maxTotalBytes - total, "refused a package of more than %llu bytes",
                           static_cast<unsigned long long>(limits.maxTotalBytes));
        total += size;
        VL_RETURN_FALSE_IF(size > kRatioFreeBytes && exceedsRatio(size, info.compressed_size, limits.maxRatio),
                           "refused an entry of %llu bytes packed into %llu", static_cast<unsigned long long>(size),
                           static_cast<unsigned long long>(info.compressed_size));
        status = unzGoToNextFile(archive.zip);
    }
    VL_RETURN_FALSE_IF(status != UNZ_END_OF_LIST_OF_FILE, "damaged zip directory (%d)", status);
    return true;
}

bool PackageUnzipper::unpackEntries(Archive& archive)
{
    int status = unzGoToFirstFile(archive.zip);
    while (status == UNZ_OK) {
        if (!unpackCurrentEntry(archive)) {
            return false;
        }
        status = unzGoToNextFile(archive.zip);
    }
    VL_RETURN_FALSE_IF(status != UNZ_END_OF_LIST_OF_FILE, "damaged zip directory (%d)", status);
    return true;
}

bool PackageUnzipper::unpackCurrentEntry(Archive& archive)
{
    unz_file_info64 info;
    char buffer[kMaxNameLength + 1];
    VL_RETURN_FALSE_IF(
        unzGetCurrentFileInfo64(archive.zip, &info, buffer, sizeof(buffer), nullptr, 0, nullptr, 0) != UNZ_OK,
        "cannot read a zip entry");
    // A longer name would have been cut to fit the buffer.
    VL_RETURN_FALSE_IF(info.size_filename > kMaxNameLength, "refused an entry name of %lu bytes",
                       static_cast<unsigned long>(info.size_filename));
    const std::string name(buffer, info.size_filename);
    VL_RETURN_FALSE_IF(!VLFileUtils::isSafeRelativeName(name), "refused the entry \"%s\"", name.c_str());
    VL_RETURN_FALSE_IF(isSymbolicLink(info), "refused the symbolic link \"%s\"", name.c_str());

    Descriptor root(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    VL_RETURN_FALSE_IF(root.get() < 0, "cannot open \"%s\": %s", folder.c_str(), strerror(errno));
    std::string leaf;
    Descriptor parent(openParent(root.get(), name, &leaf));
    if (parent.get() < 0) {
        return false;
    }
    if (name.back() == '/') {
        return makeFolder(parent.get(), leaf, name);
    }
    return writeFile(archive, parent.get(), leaf, name, info.uncompressed_size);
}

int PackageUnzipper::openParent(int root, const std::string& name, std::string* leaf)
{
    const std::vector<std::string> parts = components(name);
    VL_RETURN_IF(parts.empty(), -1, "refused the entry \"%s\"", name.c_str());
    *leaf = parts.back();
    int dir = dup(root);
    for (size_t i = 0; i + 1 < parts.size() && dir >= 0; ++i) {
        const int next = openat(dir, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(dir);
        dir = next;
    }
    VL_RETURN_IF(dir < 0, -1, "no real folder for \"%s\": %s", name.c_str(), strerror(errno));
    return dir;
}

bool PackageUnzipper::makeFolder(int parent, const std::string& leaf, const std::string& name)
{
    VL_RETURN_FALSE_IF(mkdirat(parent, leaf.c_str(), 0755) != 0 && errno != EEXIST, "cannot make \"%s\": %s",
                       name.c_str(), strerror(errno));
    struct stat status;
    VL_RETURN_FALSE_IF(fstatat(parent, leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode),
                       "\"%s\" exists and is not a real folder", name.c_str());
    return true;
}

bool PackageUnzipper::writeFile(Archive& archive, int parent, const std::string& leaf, const std::string& name,
                                uint64_t declaredSize)
{
    VL_RETURN_FALSE_IF(unzOpenCurrentFile(archive.zip) != UNZ_OK, "cannot open the entry \"%s\"", name.c_str());
    unlinkat(parent, kPartName, 0);
    Descriptor out(openat(parent, kPartName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    bool writeFailed = out.get() < 0;
    int writeError = writeFailed ? errno : 0;
    bool copied = !writeFailed && copyEntry(archive, out.get(), name, declaredSize, &writeFailed);
    writeError = writeFailed && !writeError ? errno : writeError;
    // Closing the entry after reading all of it is what checks its CRC.
    const bool intact = unzCloseCurrentFile(archive.zip) == UNZ_OK;
    if (copied && !out.closeChecked()) {
        copied = false;
        writeFailed = true;
        writeError = errno;
    }
    if (copied && intact && renameat(parent, kPartName, parent, leaf.c_str()) == 0) {
        return true;
    }
    writeError = writeError ? writeError : errno;
    unlinkat(parent, kPartName, 0);
    VL_RETURN_FALSE_IF(writeFailed, "cannot write \"%s\": %s", name.c_str(), strerror(writeError));
    if (!copied) {
        return false;  // logged by copyEntry
    }
    VL_RETURN_FALSE_IF(!intact, "the entry \"%s\" is damaged (CRC)", name.c_str());
    VLLog("cannot put \"%s\" in place: %s", name.c_str(), strerror(writeError));
    return false;
}

bool PackageUnzipper::copyEntry(Archive& archive, int fd, const std::string& name, uint64_t declaredSize,
                                bool* writeFailed)
{
    char buffer[kCopyBufferSize];
    uint64_t total = 0;
    for (;;) {
        VL_RETURN_FALSE_IF(cancelled && cancelled(), "unpacking cancelled at \"%s\"", name.c_str());
        const int read = unzReadCurrentFile(archive.zip, buffer, sizeof(buffer));
        VL_RETURN_FALSE_IF(read < 0, "the entry \"%s\" is damaged (%d)", name.c_str(), read);
        if (read == 0) {
            break;
        }
        total += static_cast<uint64_t>(read);
        // Stops at the first block past the declared size, whatever the zip library does.
        VL_RETURN_FALSE_IF(total > declaredSize, "the entry \"%s\" holds more than the %llu bytes of its headers",
                           name.c_str(), static_cast<unsigned long long>(declaredSize));
        if (!writeAll(fd, buffer, static_cast<size_t>(read))) {
            *writeFailed = true;
            return false;
        }
    }
    // A stream that ends early leaves the CRC unchecked.
    VL_RETURN_FALSE_IF(total != declaredSize, "the entry \"%s\" holds %llu bytes, its headers %llu", name.c_str(),
                       static_cast<unsigned long long>(total), static_cast<unsigned long long>(declaredSize));
    return true;
}

}  // namespace vela::extension
