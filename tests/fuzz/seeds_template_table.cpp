// Seeds for fuzz_template_table: tables with rows, duplicates, mistyped
// columns, no "Items" and a NUL first byte.
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::vector<std::string> seeds = {
        R"({"Items": [{"TemplateId": 1, "Rate": 0.5, "Open": true, "Name": "a", "Needs": [1, 2]},
            {"TemplateId": 1, "Rate": "x", "Needs": {"a": 1}}, 7, null]})",
        R"({"Configs": []})",
        std::string("\0{\"Items\": []}", 14),
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
