#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vela::test {

// One entry of a test zip.
struct ZipEntry {
    enum Kind {
        kFile,        // deflated
        kFolder,      // a name ending in "/"
        kLink,        // a symbolic link to `content`
        kBadCrc,      // stored with a wrong CRC
        kOverstated,  // stored with a wrong CRC, its headers declaring `declaredSize` bytes
    };
    std::string name;
    std::string content;  // the file's bytes, or the link's target
    Kind kind = kFile;
    uint64_t declaredSize = 0;
};

// Writes a zip with Unix attributes, so folders and links look as an
// archiver on Linux would write them. False when minizip refused a step.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace vela::test
