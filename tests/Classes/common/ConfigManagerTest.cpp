/*
 * Checks where ConfigManager gets its settings and what it does when files are missing, broken or
 * replaced. Building a manager reads the update and server configurations, while the game settings
 * and the level list wait for their own parse calls. A test therefore puts its files in place
 * first, then calls start(), and starts another manager to see changed files. A writable file wins
 * over the shipped one of the same name, and fields that are absent or mistyped mostly fall back
 * to built-in values.
 */
#include "common/ConfigManager.h"

#include "DataFiles.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>

using vela::test::DataFiles;
using vela::test::readFile;

namespace {

class ConfigManagerTest : public ::testing::Test {
protected:
    // Each call is like a new run of the game: a new manager with a host of its own, sharing only
    // files and static state with the one before.
    std::unique_ptr<ConfigManager> start() { return std::make_unique<ConfigManager>(std::make_unique<ConfigHost>()); }

    std::string updateConfigField(const char* field)
    {
        rapidjson::Document document;
        document.Parse(readFile(data.files.dir.file("writable/unique_update_config.json")).c_str());
        return document.IsObject() && document.HasMember(field) ? document[field].GetString() : "<none>";
    }

    DataFiles data;
};

TEST_F(ConfigManagerTest, WithoutFilesTheBuiltInSettingsHold)
{
    // Cleared first so that start() can be seen setting it again wherever shippedFilesScrambled()
    // is true.
    FileIOUtil::m_bFileIsSecret = false;
    auto config = start();
    EXPECT_EQ(FileIOUtil::m_bFileIsSecret, FileIOUtil::shippedFilesScrambled());
    EXPECT_EQ(config->getClientVersion(), "fix");
    EXPECT_FALSE(config->isBetaVersion());
    EXPECT_EQ(config->getCheckUpdateUrl(), ConfigManager::kDefaultCheckUpdateUrl);
    EXPECT_EQ(config->getPublishUrl(), ConfigManager::kDefaultPublishUrl);
    EXPECT_EQ(config->host().reportUrl(), ConfigManager::kDefaultReportUrl);
    EXPECT_EQ(config->getHttpServerPort(), 0);
    // Both parse calls must cope with absent files and leave the built-in values as they are.
    config->parseGameConfigInfo();
    config->parseLevelOpenConfigInfo();
    EXPECT_EQ(config->chapterCount, 0);
    EXPECT_EQ(config->VipMaxLevel, 15);
    EXPECT_EQ(config->corpseModeDoubleAwardWeekDays, (std::set<int>{1, 4}));
    EXPECT_EQ(config->getNextLevelOpenItem(1), nullptr);
}

TEST_F(ConfigManagerTest, UpdateConfigurationIsCopiedReadAndWrittenBack)
{
    // The update configuration is stored plain, whatever the scramble switch.
    data.files.resource("unique_update_config.json",
                        R"({"checkUpdateUrl": "http://u/v", "version": "1.0.3", "umengKey": "k",
                            "channel": "store", "versionName": "Spring"})");
    // Starting copies the shipped file to the writable folder, and later writes go to that copy.
    auto config = start();
    EXPECT_EQ(config->getCheckUpdateUrl(), "http://u/v");
    EXPECT_EQ(config->getClientVersion(), "1.0.3");
    EXPECT_EQ(config->umengKey, "k");
    EXPECT_EQ(config->getChannelName(), "store");
    EXPECT_TRUE(config->isBetaVersion());
    EXPECT_EQ(config->getVersionName(), "Spring");

    // Despite its name this writes the field "version"; "versionName" is another field, read by
    // getVersionName.
    config->writeVersionNameToFile("1.0.4");
    config->writeLibraryNameToFile("libgame.so");
    EXPECT_EQ(config->getClientVersion(), "1.0.4") << "the installed version is the client's at once";
    EXPECT_EQ(updateConfigField("version"), "1.0.4");
    // The shipped text has no soName, so the write adds the field, and the next check shows that
    // the others survive.
    EXPECT_EQ(updateConfigField("soName"), "libgame.so");
    EXPECT_EQ(updateConfigField("channel"), "store");
    EXPECT_EQ(start()->getClientVersion(), "1.0.4") << "the writable copy is not replaced again";
}

TEST_F(ConfigManagerTest, UpdatingALostOrBrokenWritableCopyKeepsTheShippedFields)
{
    ConfigHost host;
    // With neither a shipped nor a writable file the update fails and leaves no file behind.
    EXPECT_FALSE(host.updateConfigFileField("version", "2.0")) << "nothing to start from";
    EXPECT_EQ(updateConfigField("version"), "<none>");

    data.files.resource("unique_update_config.json", R"({"checkUpdateUrl": "http://u/v", "channel": "store"})");
    // Not valid JSON at any depth: a second brace stands where a member name has to come.
    const std::string deep = std::string(200000, '{') + std::string(200000, '}');
    // The pass that writes no file must come first, because each pass leaves a good writable copy
    // behind. The others overwrite that copy with a text cut short, a root that is an array, and
    // the long row of braces. Every time the shipped fields come back with the new version added.
    for (const std::string& writable : {std::string(), std::string("{\"channel\": "), std::string("[1]"), deep}) {
        if (!writable.empty()) {
            data.writable("unique_update_config.json", writable);
        }
        // Keeps failure messages readable, as the longest text has 400000 characters.
        const std::string shown = writable.substr(0, 16);
        EXPECT_TRUE(host.updateConfigFileField("version", "2.0")) << shown;
        EXPECT_EQ(updateConfigField("version"), "2.0") << shown;
        EXPECT_EQ(updateConfigField("channel"), "store") << shown;
        EXPECT_EQ(updateConfigField("checkUpdateUrl"), "http://u/v") << shown;
    }
}

TEST_F(ConfigManagerTest, ServerConfigurationFromTheWritableFolderWins)
{
    data.ship("config/config.json", R"({"httpServerIP": "10.0.0.1", "httpServerPort": 8081,
                                        "publishUrl": "http://p/", "reportLogUrl": "http://r/"})");
    auto shipped = start();
    EXPECT_EQ(shipped->getHttpServerIp(), "10.0.0.1");
    EXPECT_EQ(shipped->getHttpServerPort(), 8081);
    EXPECT_EQ(shipped->getPublishUrl(), "http://p/");
    EXPECT_EQ(shipped->host().reportUrl(), "http://r/");

    // As a resource update delivers it (the updater purges the path cache).
    data.writable("config/config.json", DataFiles::scrambled(R"({"httpServerIP": "10.0.0.2"})"));
    data.files.utils->purgeCachedEntries();
    // The writable file replaces the shipped one as a whole; the two are not merged. It names only
    // the address, so the port is 0 and both URLs are the defaults, not 8081 and the shipped ones.
    auto updated = start();
    EXPECT_EQ(updated->getHttpServerIp(), "10.0.0.2");
    EXPECT_EQ(updated->getHttpServerPort(), 0) << "no port: 0";
    EXPECT_EQ(updated->getPublishUrl(), ConfigManager::kDefaultPublishUrl);
    EXPECT_EQ(updated->host().reportUrl(), ConfigManager::kDefaultReportUrl);
}

TEST_F(ConfigManagerTest, AnotherServerTakesEveryHttpAddressForTheRun)
{
    data.ship("config/config.json", R"({"httpServerIP": "10.0.0.1", "httpServerPort": 8081,
                                        "publishUrl": "https://p.example:9/notice/", "reportLogUrl": "http://r",
                                        "accessKey": "0123"})");
    auto config = start();
    EXPECT_EQ(config->accessKey, "0123");
    config->useServer("127.0.0.1", 4321);
    EXPECT_EQ(config->getHttpServerIp(), "127.0.0.1");
    EXPECT_EQ(config->getHttpServerPort(), 4321);
    EXPECT_EQ(config->getPublishUrl(), "http://127.0.0.1:4321/notice/");
    EXPECT_EQ(config->getCheckUpdateUrl(), "http://127.0.0.1:4321/update/version");
    EXPECT_EQ(config->host().reportUrl(), "http://127.0.0.1:4321");
    EXPECT_EQ(start()->accessKey, "0123") << "nothing written: a new manager reads the files again";
}

TEST_F(ConfigManagerTest, ServerAddressesAreHostAndPortOnly)
{
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // A port is digits only, from 1 to 65535, so 65536, 0, -80 and 80x are refused. So is 0000080,
    // although its value would be 80. The host must not be empty or contain a space, a slash or a
    // colon, which also rules out a full URL.
    const Case cases[] = {
        {"127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"game-1.local:1", true, "game-1.local", 1},
        {"h:65535", true, "h", 65535},
        {"h:65536", false, "", 0},
        {"h:0", false, "", 0},
        {"h:", false, "", 0},
        {":80", false, "", 0},
        {"h", false, "", 0},
        {"h:80x", false, "", 0},
        {"h:-80", false, "", 0},
        {"h:0000080", false, "", 0},
        {"a b:80", false, "", 0},
        {"h/x:80", false, "", 0},
        {"http://h:80", false, "", 0},
    };
    for (const Case& c : cases) {
        // Set anew for each row, so a refused text must end with an empty host and port 0, not
        // with a half-read address.
        std::string host;
        int port = 0;
        EXPECT_EQ(ConfigManager::parseServerAddress(c.text, host, port), c.ok) << c.text;
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

TEST_F(ConfigManagerTest, BrokenServerConfigurationsReadNothing)
{
    // The length 3 is needed because the text starts with a zero byte, where a string built from
    // the bare literal would end. The fourth text is valid JSON with the types swapped: neither
    // the number 5 nor the text "80" is converted. The nested arrays are well formed, so a parser
    // that recurses would go 200000 calls deep.
    const std::string broken[] = {R"({"httpServerIP": "x", )", std::string("\0{}", 3), "[1, 2]",
                                  R"({"httpServerIP": 5, "httpServerPort": "80"})",
                                  std::string(200000, '[') + std::string(200000, ']')};
    for (const std::string& bytes : broken) {
        data.ship("config/config.json", bytes);
        auto config = start();
        EXPECT_EQ(config->getHttpServerIp(), "") << bytes.substr(0, 16);
        EXPECT_EQ(config->getHttpServerPort(), 0) << bytes.substr(0, 16);
    }
}

TEST_F(ConfigManagerTest, NextLevelOpenItemIsTheSmallestLevelAbove)
{
    data.ship("config/level_open_config.json", R"({"items": [{"title": "A", "level": 10}, {"title": "B", "level": 5},
        {"title": "C", "level": 10}, {"title": "D", "level": 61}, {"level": "x"}, {"title": 3}]})");
    auto config = start();
    config->parseLevelOpenConfigInfo();
    // Items with a missing or mistyped column stay in the list, so all six are counted.
    ASSERT_EQ(config->levelOpenList.size(), 6u);
    EXPECT_EQ(config->getNextLevelOpenItem(4)->title, "B");
    // Strictly above: level 5 skips B itself. A and C share level 10, and the one listed first is
    // returned.
    EXPECT_EQ(config->getNextLevelOpenItem(5)->title, "A");
    EXPECT_EQ(config->getNextLevelOpenItem(-1)->level, 0) << "mistyped columns read their defaults";
    EXPECT_EQ(config->getNextLevelOpenItem(10), nullptr) << "61 lies above the top level";
    EXPECT_EQ(config->getNextLevelOpenItem(60), nullptr);
    // Levels from the server: no long scan below, no overflow above.
    EXPECT_EQ(config->getNextLevelOpenItem(INT_MIN)->level, 0);
    EXPECT_EQ(config->getNextLevelOpenItem(INT_MAX), nullptr);
}

TEST_F(ConfigManagerTest, GameSettingsFileFillsTheSettingsAndLists)
{
    data.ship("config/game.json", R"({
        "PVEViewTaskIds": "4,x,5", "evaluateURL": "http://rate", "evaluateLevels": "10,20,,30",
        "maxFriendHelpPveBattleCount": 4, "reliefTroopsCount": null,
        "chapter1": "v1", "chapter1_title": "Dawn", "chapter2": "v2", "chapter4": "v4", "chapter4_title": "Gone",
        "level1_tips": ["low", 3], "level10_tips": ["mid"], "level15_tips": "not an array",
        "generalBattleLegendModulus1": 2, "generalBattleMythModulus2": 1.25,
        "VipMaxLevel": 12, "bossRushDownRate": "fast", "closePayTips": "closed", "isClosePay": 1,
        "product1": "com.store.p1", "product_monthCardVip": "com.store.month", "product6": 6,
        "corpseModeDoubleAwardWeekDays": "", "unknownKey": 1
    })");
    auto config = start();
    config->parseGameConfigInfo();

    // A piece that is no number reads as 0 and stays in the set, whereas the empty piece in
    // evaluateLevels is dropped.
    EXPECT_EQ(config->PVEViewTaskIds, (std::set<int>{4, 0, 5}));
    EXPECT_EQ(config->evaluateURL, "http://rate");
    EXPECT_EQ(config->evaluateLevels, (std::set<int>{10, 20, 30}));
    EXPECT_EQ(config->maxFriendHelpPveBattleCount, 4);
    EXPECT_EQ(config->reliefTroopsCount, 0) << "null reads 0";
    // Chapters are counted from 1 until a number is missing. Without chapter3, chapter4 and its
    // title are never reached.
    EXPECT_EQ(config->chapterCount, 2) << "a gap ends the chapters";
    EXPECT_EQ(config->getChapterTitleName(1), "Dawn");
    // Chapter 2 exists but has no title and chapter 3 does not exist; both give an empty text.
    EXPECT_EQ(config->getChapterTitleName(2), "");
    EXPECT_EQ(config->getChapterTitleName(3), "");
    // The list counts from 0 and the chapters from 1, so index 1 is chapter 2.
    EXPECT_EQ(config->chapterList[1].value, "v2");
    EXPECT_FLOAT_EQ(config->generalBattleLegendModulus1, 2.0f);
    EXPECT_FLOAT_EQ(config->generalBattleMythModulus2, 1.25f);
    EXPECT_EQ(config->VipMaxLevel, 12);
    EXPECT_EQ(config->bossRushDownRate, 10) << "a text where a number belongs keeps the default";
    EXPECT_EQ(config->closePayTips, "closed");
    EXPECT_EQ(config->isClosePay, 1);
    // The name is what follows "product" or "product_" in the key, so "1" finds product1 and
    // "monthCardVip" finds product_monthCardVip.
    EXPECT_EQ(config->getProductName("1"), "com.store.p1");
    EXPECT_EQ(config->getProductName("monthCardVip"), "com.store.month");
    // product6 holds a number, and that reads the same as the absent product7.
    EXPECT_EQ(config->getProductName("6"), "");
    EXPECT_EQ(config->getProductName("7"), "");
    // An empty text clears the built-in days 1 and 4; only a missing key keeps them.
    EXPECT_TRUE(config->corpseModeDoubleAwardWeekDays.empty());
    // The number among the level 1 tips is left out and its text kept, while level15_tips is
    // skipped altogether because it is no array.
    const std::map<int, std::vector<std::string>> tips = {{1, {"low"}}, {10, {"mid"}}};
    EXPECT_EQ(config->host().loadingTips(), tips);
}

TEST_F(ConfigManagerTest, GameSettingsEdgeCases)
{
    data.ship("config/game.json", R"({"chapter1": "a", "chapter2": "b", "chapterCount": 9, "level5_tips": ["x"]})");
    auto config = start();
    config->parseGameConfigInfo();
    EXPECT_EQ(config->chapterCount, 9) << "the key replaces the count of chapters";
    // Only the number changes, the list keeps its two chapters. With such a file chapterCount is
    // no bound for indexing chapterList.
    EXPECT_EQ(config->chapterList.size(), 2u);
    EXPECT_TRUE(config->host().loadingTips().empty()) << "no level1_tips: no tips at all";
    // The key is absent here, so the built-in days stay.
    EXPECT_EQ(config->corpseModeDoubleAwardWeekDays, (std::set<int>{1, 4}));

    // Each pair is the number already bought and the price of the next. The price rises by 10 up
    // to two bought, then jumps from 40 to 160 at three. The first argument makes no difference
    // between 0 and 15.
    for (const auto& [bought, price] :
         std::vector<std::pair<int, int>>{{0, 20}, {1, 30}, {2, 40}, {3, 160}, {5, 240}}) {
        EXPECT_EQ(config->getBuyCorpseTimesMoney(0, bought), price);
        EXPECT_EQ(config->getBuyCorpseTimesMoney(15, bought), price);
    }
}

}  // namespace
