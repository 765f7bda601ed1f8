#pragma once

#include <functional>
#include <string>

namespace vela::extension {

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
// planted in the folder is replaced, never followed. Any refusal or error
// stops the unpacking with a log line; entries unpacked before it stay.
class PackageUnzipper {
public:
    static constexpr size_t kMaxNameLength = 511;

    // `folder`: the target folder, which must exist.
    explicit PackageUnzipper(std::string folder);

    // `onStart` runs once the archive opened and its directory was read,
    // before the first entry is written.
    bool unpack(const std::string& zipPath, const std::function<void()>& onStart);

private:
    struct Archive;

    bool unpackEntries(Archive& archive);
    bool unpackCurrentEntry(Archive& archive);
    bool makeFolder(int parent, const std::string& leaf, const std::string& name);
    bool writeFile(Archive& archive, int parent, const std::string& leaf, const std::string& name);
    // Opens the folder holding the entry's last component, or -1.
    int openParent(int root, const std::string& name, std::string* leaf);

    std::string folder;
};

}  // namespace vela::extension
