/*
 * Makes a uniquely named folder, fills it with written files or linked trees, and deletes it at
 * the end of the object's life. A hard-linked file shares its bytes with the original, so write()
 * removes the path before it opens it; truncating it in place would empty the original too.
 */
#include "TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vela::test {

TempDir::TempDir()
{
    // mkdtemp overwrites the X's in this buffer, which then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "vela-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    _path = pattern;
}

TempDir::~TempDir()
{
    // With an error code, remove_all reports a failed deletion there instead of throwing from the
    // destructor.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

std::string TempDir::file(const std::string& relative) const
{
    return _path + "/" + relative;
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const
{
    fs::path full = fs::path(_path) / relative;
    fs::create_directories(full.parent_path());
    std::error_code ignored;
    fs::remove(full, ignored);
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full.string();
}

void TempDir::linkTree(const std::string& from, const std::string& relative) const
{
    const fs::path to = fs::path(_path) / relative;
    fs::create_directories(to.parent_path());
    std::error_code linkError;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, linkError);
    if (linkError) {
        // Another file system than the tree's: copies.
        fs::remove_all(to);
        // Needs the partial tree gone, since without an overwrite option copy fails on existing
        // files. This call throws on failure.
        fs::copy(from, to, fs::copy_options::recursive);
    }
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace vela::test
