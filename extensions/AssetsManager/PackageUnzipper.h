#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vela::extension {

// What a package may unpack to (see PackageUnzipper).
struct UnpackLimits {
    // Bytes of all entries together.
    uint64_t maxTotalBytes = uint64_t(1) << 30;
    // Unpacked bytes per packed byte of one entry larger than
    // PackageUnzipper::kRatioFreeBytes; 0: no ratio check.
    uint64_t maxRatio = 200;
};

// Unpacks a downloaded zip into one folder without ever writing outside it.
//
// Entries are taken in archive order. A name ending in "/" makes that one
// folder (mode 0755 under the umask); any other entry becomes a file (0644
// under the umask) in a folder that must already exist, either on disk or
// from an earlier entry. Every name is checked before anything is written
// for it: names that are empty, absolute, longer than kMaxNameLength or
// hold "..", a backslash or a NUL byte are refused, and so are symbolic
// links. Folders below the target are opened one component at a time
// without following symbolic links, and a file is written under a
// temporary name and renamed over its target only once its CRC proved
// good, so a refused or damaged entry leaves no file behind and a link
// planted in the folder is replaced, never followed. An entry must hold
// exactly the bytes its headers declare (the CRC alone is checked only once
// the declared size was read). Before the first entry is written, the
// declared sizes are held against the UnpackLimits, so a package that would
// unpack too far is refused whole. Any refusal or error stops the unpacking
// with a log line; entries unpacked before it stay.
//
// Runs on the caller's thread; `cancelled` is asked on that thread before
// each block of an entry is read.
class PackageUnzipper {
public:
    static constexpr size_t kMaxNameLength = 511;
    // Entries up to this size are not held to the ratio: small files of
    // repeated bytes pack far without being a threat.
    static constexpr uint64_t kRatioFreeBytes = 1u << 20;

    // `folder`: the target folder, which must exist. `cancelled`, when set,
    // stops the unpacking (a failure) as soon as it returns true.
    explicit PackageUnzipper(std::string folder, UnpackLimits limits = UnpackLimits(),
                             std::function<bool()> cancelled = nullptr);

    // `onStart` runs once the archive opened and its directory was read,
    // before the first entry is written.
    bool unpack(const std::string& zipPath, const std::function<void()>& onStart);

private:
    struct Archive;

    // False when the declared sizes exceed the limits.
    bool sizesWithinLimits(Archive& archive);
    bool unpackEntries(Archive& archive);
    bool unpackCurrentEntry(Archive& archive);
    bool makeFolder(int parent, const std::string& leaf, const std::string& name);
    bool writeFile(Archive& archive, int parent, const std::string& leaf, const std::string& name,
                   uint64_t declaredSize);
    // Copies the open entry to `fd`; false (logged, but for a write error,
    // left in errno) when it fails, is cancelled or ends off its size.
    bool copyEntry(Archive& archive, int fd, const std::string& name, uint64_t declaredSize, bool* writeFailed);
    // Opens the folder holding the entry's last component, or -1.
    int openParent(int root, const std::string& name, std::string* leaf);

    std::string folder;
    UnpackLimits limits;
    std::function<bool()> cancelled;
};

}  // namespace vela::extension
