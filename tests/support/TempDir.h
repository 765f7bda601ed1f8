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
    // Writes bytes to path() + "/" + relative (creating folders) and returns the full path. A file already
    // there is replaced, not written through: it may be a link to a file of the tree linkTree() took.
    std::string write(const std::string& relative, const std::string& bytes) const;
    // Puts the file or folder `from` at path() + "/" + relative as a copy whose files are hard links where
    // the file system allows (copies elsewhere): a copy of the resource folder then costs no file's bytes.
    // Renaming or removing its files, or write(), leaves the originals as they are.
    void linkTree(const std::string& from, const std::string& relative) const;

private:
    std::string _path;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace vela::test
