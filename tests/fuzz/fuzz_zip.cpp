// Unpacks arbitrary bytes as a resource package. Each input is written to a
// file in a fresh temporary folder and unpacked into a folder beside it; whatever happens, nothing may appear outside
// that folder (a sibling folder stays empty, the temporary folder holds nothing else), no symbolic link may be made,
// and nothing may crash or leak.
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

// A fresh temporary folder, removed with everything in it on scope exit.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "vela-fuzz-zip-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr);
        path = pattern;
    }
    ~Scratch() { fs::remove_all(path); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path path;
};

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
    const Scratch scratch;
    const fs::path& root = scratch.path;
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
    return 0;
}
