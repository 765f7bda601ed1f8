#pragma once

#include <string>
#include <vector>

// Records, while it lives, every data file that the data-file reader
// (FileIOUtil) was asked for and found missing, so that a loader that only
// logs can still be asked afterwards what it missed. One at a time; main
// thread only.
//
//     DataFileMisses misses;
//     DataManager::sharedDataManager()->parseAllTemplateData();
//     if (!misses.paths().empty()) { ... misses.paths().front() ... }
class DataFileMisses {
public:
    DataFileMisses();
    ~DataFileMisses();
    DataFileMisses(const DataFileMisses&) = delete;
    DataFileMisses& operator=(const DataFileMisses&) = delete;

    const std::vector<std::string>& paths() const { return missed; }

    // Called by the reader for each file it found missing.
    static void note(const std::string& path);

private:
    std::vector<std::string> missed;
    DataFileMisses* outer;
};
