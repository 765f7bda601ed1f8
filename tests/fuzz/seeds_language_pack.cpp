// Seeds for fuzz_language_pack: packs with conversions of every kind.
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::vector<std::string> seeds = {
        R"({"name": "p", "dictionary": [{"key": "A", "value": "%d of %d"}, {"key": "B", "value": "100%%"},
            {"key": "A", "value": "%s %c %x %.2f %lld %n %5s %-3d"}]})",
        R"({"name": "no dictionary"})",
        R"({"dictionary": [{"key": "\u4e2d", "value": "\u6587%s\ud83d\ude00"}, {"key": 1}, {}]})",
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
