// Reads arbitrary bytes as "config/game.json" (and as the level-open table):
// no value of any type may crash the reader, chapters stay below 100 and the
// lookups answer.
#include "FuzzDataFile.h"
#include "common/ConfigManager.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::resourceRoot();
    static ConfigManager* config = new ConfigManager(std::make_unique<ConfigHost>());
    fuzz::writeDataFile("config/game.json", data, size);
    fuzz::writeDataFile("config/level_open_config.json", data, size);
    config->chapterList.clear();
    config->productList.clear();
    config->levelOpenList.clear();
    config->chapterCount = 0;
    config->parseGameConfigInfo();
    config->parseLevelOpenConfigInfo();
    if (config->chapterList.size() > 99) {
        std::abort();
    }
    config->getChapterTitleName(1);
    config->getProductName("monthCardVip");
    if (LevelOpenLevelInfoItem* next = config->getNextLevelOpenItem(0)) {
        if (next->level < 1 || next->level > 60) {
            std::abort();
        }
    }
    return 0;
}
