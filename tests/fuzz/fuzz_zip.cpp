// Unpacks arbitrary bytes as a resource package. Each input is written to a
// file in a temporary folder of this process and unpacked into a fresh
// folder beside it; whatever happens, nothing may appear outside that
// folder (a sibling folder stays empty, the temporary folder holds nothing
// else), no symbolic link may be made, and nothing may crash or leak.
#include "AssetsManager/PackageUnzipper.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// The process's temporary folder, removed at exit.
const fs::path& scratch()
{
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "vela-fuzz-zip-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr);
        std::atexit([] { fs::remove_all(scratch()); });
        return fs::path(pattern);
    }();
    return path;
}

void writeFile(const fs::path& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr);
    check(size == 0 || std::fwrite(data, 1, size, file) == size);
    check(std::fclose(file) == 0);
}

void checkNoLinks(const fs::path& folder)
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        check(!entry.is_symlink());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& root = scratch();
    const fs::path package = root / "package.zip";
    const fs::path target = root / "target";
    const fs::path outside = root / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    writeFile(package, data, size);

    // Small caps keep each run quick; the checks are the same.
    vela::extension::UnpackLimits limits;
    limits.maxTotalBytes = 4u << 20;
    vela::extension::PackageUnzipper(target.string(), limits).unpack(package.string(), [] {});

    check(fs::is_empty(outside));
    size_t entries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        check(entry.path() == package || entry.path() == target || entry.path() == outside);
        ++entries;
    }
    check(entries == 3);
    checkNoLinks(target);
    fs::remove_all(target);
    return 0;
}
