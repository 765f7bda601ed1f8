#pragma once

#include <string>

namespace vela::test {

// A fresh folder under $TMPDIR, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    // path() + "/" + relative
    std::string file(const std::string& relative) const;
    // Writes bytes to path() + "/" + relative (creating folders) and returns the full path.
    std::string write(const std::string& relative, const std::string& bytes) const;

private:
    std::string _path;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace vela::test
