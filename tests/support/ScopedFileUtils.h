#pragma once

#include "TempDir.h"

#include "platform/linux/VLFileUtilsLinux.h"

namespace vela::test {

// A fresh file-utilities singleton whose resource root is res/ and whose
// writable folder is writable/ inside a temporary folder; the singleton is
// purged again on destruction so no test sees another's search paths.
class ScopedFileUtils {
public:
    ScopedFileUtils()
    {
        VLFileUtils::purgeFileUtils();
        utils = static_cast<VLFileUtilsLinux*>(VLFileUtils::sharedFileUtils());
        utils->setResourceRoot(dir.file("res"));
        utils->setWritablePath(dir.file("writable"));
    }
    ~ScopedFileUtils() { VLFileUtils::purgeFileUtils(); }
    ScopedFileUtils(const ScopedFileUtils&) = delete;
    ScopedFileUtils& operator=(const ScopedFileUtils&) = delete;

    // Writes a file under the resource root; returns its full path.
    std::string resource(const std::string& relative, const std::string& bytes = "x") const
    {
        return dir.write("res/" + relative, bytes);
    }
    std::string root() const { return dir.file("res/"); }

    TempDir dir;
    VLFileUtilsLinux* utils;
};

}  // namespace vela::test
