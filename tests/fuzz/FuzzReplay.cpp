// Stands in for libFuzzer in a tree that does not link it: one program holds
// every target (FuzzTargets.h), and runs the one its first argument names
// once over every file in the folders (or the files) given after it, so the
// targets build and see their seeds in every tree. Arguments that start with
// '-' are libFuzzer's options and are passed over.
#include "FuzzTargets.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Entry = decltype(vela::fuzz::FuzzTarget::run);

bool replay(Entry target, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto* named =
        argc > 1 ? vela::fuzz::entryNamed(vela::fuzz::kFuzzTargets, vela::fuzz::kFuzzTargetCount, argv[1]) : nullptr;
    if (named == nullptr) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET [FOLDER|FILE]...: no target %s\n", argc > 1 ? argv[1] : "");
        return 2;
    }
    const Entry target = named->run;
    int inputs = 0;
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        if (argv[i][0] == '-') {
            continue;
        }
        const std::filesystem::path path(argv[i]);
        if (!std::filesystem::is_directory(path)) {
            ok = replay(target, path) && ok;
            ++inputs;
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                ok = replay(target, entry.path()) && ok;
                ++inputs;
            }
        }
    }
    // An empty input, as libFuzzer also tries first.
    static const uint8_t none = 0;
    target(&none, 0);
    std::printf("replayed %d inputs\n", inputs + 1);
    return ok ? 0 : 1;
}
