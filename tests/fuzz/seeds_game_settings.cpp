// Seeds for fuzz_game_settings: settings of every type, chapters, tips,
// products and a level-open table.
#include <fstream>
#include <string>
#include <vector>

// Writes two JSON settings documents into the directory given as argument, one broad and one
// mistyped. The first also holds odd values, such as the empty item in "1,,2", a null and a number
// among tips. The second puts text or a number where a count, text or list would fit.
int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    const std::vector<std::string> seeds = {
        R"({"PVEViewTaskIds": "1,,2", "evaluateLevels": "10,20", "chapter1": "a", "chapter1_title": "T",
            "chapter2": "b", "level1_tips": ["x"], "level5_tips": ["y", 3], "generalBattleLegendModulus1": 1.25,
            "VipMaxLevel": null, "product1": "p1", "product_permanentVip": "pv",
            "corpseModeDoubleAwardWeekDays": "2,6", "items": [{"title": "A", "level": 10}, {"level": 61}]})",
        R"({"chapterCount": "many", "closePayTips": 5, "items": "none"})",
    };
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary) << seeds[i];
    }
    return 0;
}
