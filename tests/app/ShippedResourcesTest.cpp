#include "AppDelegate.h"
#include "GameStartup.h"
#include "ScopedFileUtils.h"
#include "TestPaths.h"
#include "battle/net/SportsBuilder.h"
#include "common/ConfigManager.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "model/data/CharacterData.h"
#include "model/data/PlayerInfoData.h"
#include "utils/DataFileMisses.h"
#include "utils/FileIOUtil.h"
#include "view/guide/RookieGuide.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// The tables of res/ (their editable form) by their names under a resource folder.
std::vector<std::string> shippedTables()
{
    std::vector<std::string> names;
    for (const std::string folder : {"dbc", "battle/config"}) {
        for (const auto& entry : std::filesystem::directory_iterator(sourceDir() + "/res/" + folder)) {
            names.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    return names;
}

// What the start-up's template loading logs with the loaders the start-up
// registers, and the data files it found missing.
std::string loadEveryTable(std::vector<std::string>* missing = nullptr)
{
    DataManager manager;
    GameStartup::registerTableLoaders(manager.templateLoaders());
    DataFileMisses misses;
    testing::internal::CaptureStdout();
    manager.parseAllTemplateData();
    if (missing) {
        *missing = misses.paths();
    }
    return testing::internal::GetCapturedStdout();
}

// Whether the data-file reader finds rows in the table: the items (or
// configs) of a JSON table, the children of an XML table's root.
bool holdsRows(const std::string& name)
{
    if (std::filesystem::path(name).extension() == ".json") {
        const std::unique_ptr<rapidjson::Document> table(DataManager::parseJsonDocument(name));
        if (!table || !table->IsObject()) {
            return false;
        }
        // Two PVE award tables keep their rows under "Configs".
        for (const char* key : {"Items", "Configs"}) {
            const auto items = table->FindMember(key);
            if (items != table->MemberEnd() && items->value.IsArray() && !items->value.Empty()) {
                return true;
            }
        }
        return false;
    }
    const std::unique_ptr<tinyxml2::XMLDocument> table(DataManager::parseXMLDocument(name));
    return table && table->RootElement() != nullptr && table->RootElement()->FirstChildElement() != nullptr;
}

bool mentionsAny(const std::string& logged, const std::vector<const char*>& texts)
{
    for (const char* text : texts) {
        if (logged.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The resource folder the build makes for the program, read as the start-up
// reads it: the configuration manager sets the scramble switch as the build
// ships the files and reads the configuration, then come the language
// package, its extension and the tutorial, and every table through the
// model's and the battle's loaders. A table that no loader reads, or that
// holds no rows, fails too.
TEST(ShippedResourcesTest, TheBuiltResourceFolderLoadsAsAtStartUp)
{
    ScopedFileUtils files;
    std::filesystem::copy(binaryDir() + "/app/res", files.root(), std::filesystem::copy_options::recursive);
    const bool savedSwitch = FileIOUtil::m_bFileIsSecret;
    FileIOUtil::m_bFileIsSecret = false;
    testing::internal::CaptureStdout();
    ConfigManager config(std::make_unique<ConfigHost>());
    const bool language = LanguageManager::loadLanguagePackage(AppDelegate::kLanguage);
    const std::string started = testing::internal::GetCapturedStdout();
    EXPECT_EQ(FileIOUtil::m_bFileIsSecret, FileIOUtil::shippedFilesScrambled());
    EXPECT_NE(config.getHttpServerPort(), 0) << started;
    EXPECT_TRUE(language) << started;
    EXPECT_FALSE(LanguageManager::dictionary().empty());
    // What the update scene loads after the tables: the tutorial and the extension texts.
    EXPECT_TRUE(LanguageManager::loadExtendLanguagePackage(AppDelegate::kLanguage));
    RookieGuide* guide = RookieGuide::getInstance();
    EXPECT_TRUE(guide->loadMainLineGuideConfig() && guide->loadIndependentGuideConfig());
    EXPECT_FALSE(guide->getMainLineGuides().empty());
    EXPECT_FALSE(guide->getIndependentGuides().empty());

    std::vector<std::string> missing;
    const std::string logged = loadEveryTable(&missing);
    EXPECT_TRUE(missing.empty());
    EXPECT_FALSE(mentionsAny(logged, {"dbc/", "battle/", ".json", ".xml", "no battle constants"})) << logged;

    // Each table, taken away, is missed by a loader.
    const std::vector<std::string> tables = shippedTables();
    ASSERT_FALSE(tables.empty());
    for (const std::string& name : tables) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(holdsRows(name));
        const std::string path = files.root() + name;
        std::filesystem::rename(path, path + ".away");
        std::vector<std::string> missing;
        const std::string missed = loadEveryTable(&missing);
        std::filesystem::rename(path + ".away", path);
        EXPECT_NE(missed.find(name), std::string::npos) << missed;
        EXPECT_EQ(missing, std::vector<std::string>{name});
    }
    FileIOUtil::m_bFileIsSecret = savedSwitch;
    LanguageManager::clearForTesting();
}

// The arena and the training battles, which the client builds alone against
// a robot, find their maps in the shipped tables and start a city each side.
TEST(ShippedResourcesTest, TheArenaAndTheTrainingBuildOnTheShippedMaps)
{
    ScopedFileUtils files;
    std::filesystem::copy(binaryDir() + "/app/res", files.root(), std::filesystem::copy_options::recursive);
    const bool savedSwitch = FileIOUtil::m_bFileIsSecret;
    FileIOUtil::m_bFileIsSecret = FileIOUtil::shippedFilesScrambled();
    loadEveryTable();
    PlayerInfoData::getInstance()->mutableCharDef()->set_charid("c1");
    pb::BattleFormationConfigDef formation;
    formation.set_formationid(1);
    CharacterData::getInstance()->storeBattleFormationConfig(formation);
    pb::BattlePlayerDef robot;
    robot.set_charid("r9");
    for (const pb::BattleMode mode : {pb::RANK_SPORTS, pb::ROBOT_SPORTS}) {
        SCOPED_TRACE(pb::BattleMode_Name(mode));
        CSportsBuilder builder(false);
        ASSERT_TRUE(builder.buildRobot(3, robot, mode, 0, nullptr));
        EXPECT_EQ(builder.getBroMsg()->mapid(),
                  static_cast<int>(mode == pb::RANK_SPORTS ? CSportsBuilder::kRankSportsMap
                                                           : CSportsBuilder::kRobotSportsMap));
        EXPECT_GE(builder.getMapInfo()->citys_size(), 2);
        ASSERT_EQ(builder.getBroMsg()->players_size(), 2);
        for (const pb::BattlePlayerDef& player : builder.getBroMsg()->players()) {
            EXPECT_EQ(player.initcitys_size(), 1) << player.charid();
        }
    }
    FileIOUtil::m_bFileIsSecret = savedSwitch;
}

}  // namespace
}  // namespace vela::test
