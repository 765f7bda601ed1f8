#pragma once

// The game's data readers take file names: a fuzz input is written to one
// file under a resource root of its own (a temporary folder) and read back
// through the search paths, as shipped files are.
#include "platform/linux/VLFileUtilsLinux.h"
#include "utils/FileIOUtil.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fuzz {

inline const std::string& resourceRoot()
{
    static const std::string root = [] {
        char folder[] = "/tmp/vela-fuzz-data-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            std::abort();
        }
        auto* files = static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils());
        files->setResourceRoot(folder);
        files->setWritablePath(std::string(folder) + "/writable");
        mkdir((std::string(folder) + "/writable").c_str(), 0700);
        return std::string(folder) + "/";
    }();
    return root;
}

// Writes the input, stored plain, as the file `relative` (one folder deep at
// most), and turns the scramble switch off.
inline void writeDataFile(const std::string& relative, const uint8_t* data, size_t size)
{
    const std::string path = resourceRoot() + relative;
    const size_t slash = relative.find('/');
    if (slash != std::string::npos) {
        mkdir((resourceRoot() + relative.substr(0, slash)).c_str(), 0700);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FileIOUtil::m_bFileIsSecret = false;
}

}  // namespace fuzz
