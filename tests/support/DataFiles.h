#pragma once

#include "ScopedFileUtils.h"

#include "utils/FileIOUtil.h"

#include <filesystem>
#include <string>

namespace vela::test {

// A resource root and writable folder of their own, for the game's data-file
// readers: files are written as shipped, scrambled when the scramble switch
// is on. The switch is restored on destruction.
class DataFiles {
public:
    explicit DataFiles(bool scrambled = true) : savedSwitch(FileIOUtil::m_bFileIsSecret)
    {
        FileIOUtil::m_bFileIsSecret = scrambled;
        std::filesystem::create_directories(files.dir.file("writable"));
    }
    ~DataFiles() { FileIOUtil::m_bFileIsSecret = savedSwitch; }
    DataFiles(const DataFiles&) = delete;
    DataFiles& operator=(const DataFiles&) = delete;

    static std::string scrambled(std::string plain)
    {
        FileIOUtil::encode(FileIOUtil::m_sPassword.c_str(), plain.data(), static_cast<unsigned>(plain.size()));
        return plain;
    }

    // A shipped file under the resource root, stored as the switch says.
    std::string ship(const std::string& relative, const std::string& plain) const
    {
        return files.resource(relative, FileIOUtil::m_bFileIsSecret ? scrambled(plain) : plain);
    }
    // A file in the writable folder, stored as given.
    std::string writable(const std::string& relative, const std::string& bytes) const
    {
        return files.dir.write("writable/" + relative, bytes);
    }

    ScopedFileUtils files;

private:
    bool savedSwitch;
};

}  // namespace vela::test
