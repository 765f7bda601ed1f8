// Reads arbitrary bytes as "config/game.json" (and as the level-open table):
// no value of any type may crash the reader, chapters stay below 100 and the
// lookups answer.
#include "FuzzDataFile.h"
#include "common/ConfigManager.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The default host keeps every loading tip it is given; across many inputs
// that grows without bound, so this one keeps only the current input's.
class FuzzHost : public ConfigHost {
public:
    void addLoadingTip(int, const std::string& tip) override { tips.push_back(tip); }

    std::vector<std::string> tips;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::resourceRoot();
    static FuzzHost* host = nullptr;
    static ConfigManager* config = [] {
        auto owned = std::make_unique<FuzzHost>();
        host = owned.get();
        return new ConfigManager(std::move(owned));
    }();
    host->tips.clear();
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
