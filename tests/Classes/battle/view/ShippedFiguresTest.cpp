// The battles of the shipped tables on the built resource folder, read as the
// start-up reads them: every file a battle's loading names is there (a stand-in
// taken away is the one the check misses), and every soldier and city template of the
// tables builds its figure from what the folder holds.
#include "FigureFixtures.h"
#include "GameStartup.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "battle/BattleDataManager.h"
#include "battle/config/BattleConfig.h"
#include "battle/layer/CloudLayer.h"
#include "battle/net/BattleResourceLoader.h"
#include "battle/net/SportsBuilder.h"
#include "battle/net/StoryBattleBuilder.h"
#include "battle/view/AnimSprite.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/SoldierAnimGroup.h"
#include "battle/view/SoldierGraphic.h"
#include "manager/DataManager.h"
#include "model/data/PVEData.h"
#include "model/data/SoldierData.h"
#include "platform/VLFileUtils.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteBatchNode.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One battle as its controller gets it.
struct ShippedBattle {
    // Names the battle in failure messages, such as "section 2-2" or "PVP map 3", and identifies
    // the foggy section in its test.
    std::string name;
    // Holds the builder's players, followed by one for each soldier template, which battles()
    // appends.
    pb::msg_BattleLoadingStartBro start;
    pb::MapDef map;
};

// The rows of a shipped table ("Items"), read through the data-file reader.
std::vector<const rapidjson::Value*> rowsOf(const rapidjson::Document& table)
{
    // The pointers lead into `table`, so the document must outlive the result. A table without an
    // "Items" array gives an empty list.
    std::vector<const rapidjson::Value*> rows;
    const auto items = table.FindMember("Items");
    if (items != table.MemberEnd() && items->value.IsArray()) {
        for (const rapidjson::Value& row : items->value.GetArray()) {
            rows.push_back(&row);
        }
    }
    return rows;
}

// The integer column of every row of a shipped table.
std::vector<int> idsOf(const std::string& table, const char* column)
{
    // A table that cannot be parsed gives no ids rather than a crash, so callers check for an
    // empty result where it would hide a failure.
    const std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument(table));
    std::vector<int> ids;
    for (const rapidjson::Value* row : document ? rowsOf(*document) : std::vector<const rapidjson::Value*>{}) {
        // The column must be present and an integer in all rows; the JSON library asserts
        // otherwise.
        ids.push_back((*row)[column].GetInt());
    }
    return ids;
}

// Looks the name up under the current resource root, so the answer changes when a test moves the
// root. An empty name counts as missing.
bool exists(const std::string& name)
{
    vela::VLFileUtils* files = vela::VLFileUtils::sharedFileUtils();
    return !name.empty() && files->isFileExist(files->fullPathForFilename(name.c_str()));
}

// Adds the shipped tables to the city map fixture, so that battles and figures are made from the
// game's own data instead of templates written for a test.
class ShippedFiguresTest : public figures_test::CityMapTest {
protected:
    // The loaders must be registered before the tables are parsed, and the soldier templates can
    // be looked up only after that. The ids are read from the JSON table itself, so the list
    // follows the table's rows.
    void SetUp() override
    {
        CityMapTest::SetUp();
        DataManager* data = DataManager::sharedDataManager();
        GameStartup::registerTableLoaders(data->templateLoaders());
        data->parseAllTemplateData();
        CBattleConfig::sharedBattleConfigManager()->loadDebugInfo();
        for (const int id : idsOf("dbc/soldier_template.json", "TemplateId")) {
            soldiers.push_back(SoldierData::getInstance()->getSoldierTemplate(id));
        }
    }
    // The map and its figures go first, while the tables they were built from still exist. Purging
    // both managers makes the next test load its tables anew.
    void TearDown() override
    {
        CityMapTest::TearDown();
        DataManager::purgeSharedDataManager();
        CBattleConfig::purgeSharedBattleConfigManager();
    }

    // Every battle the tables start: each PVE section, the debug battle, each
    // PVP map; a player of every soldier template joins each.
    std::vector<ShippedBattle> battles()
    {
        std::vector<ShippedBattle> made;
        const std::unique_ptr<rapidjson::Document> sections(DataManager::parseJsonDocument("dbc/pve_map.json"));
        for (const rapidjson::Value* row : sections ? rowsOf(*sections) : std::vector<const rapidjson::Value*>{}) {
            const int chapter = (*row)["Chapter"].GetInt();
            const int section = (*row)["Section"].GetInt();
            CStoryBattleBuilder builder(true);
            // An EXPECT, since a fatal assertion cannot be used in a function that returns a
            // value; a section that fails to build is reported and the others are still tried.
            EXPECT_TRUE(builder.build(1, PVEData::getInstance()->getPveMap(chapter, section)))
                << "section " << chapter << "-" << section;
            // The message and the map are copied, because the builder that owns them ends with
            // this round of the loop.
            made.push_back({"section " + std::to_string(chapter) + "-" + std::to_string(section), *builder.getBroMsg(),
                            *builder.getMapInfo()});
        }
        const CBattleConfig* debug = CBattleConfig::sharedBattleConfigManager();
        // The debug battle has no row in the section table, so a section is put together from the
        // debug settings and goes through the same builder.
        pb::PveMap debugSection;
        debugSection.set_npcinfo(debug->npcInfo);
        debugSection.set_startposinfo(debug->startPoint);
        debugSection.set_resourceurl(debug->mapFolder);
        // The debug map's XML setting travels in this field, whatever the field's name suggests.
        debugSection.set_star1conddesc(debug->mapFolderXml);
        debugSection.set_style(debug->mapStyle);
        CStoryBattleBuilder debugBuilder(true);
        EXPECT_TRUE(debugBuilder.build(1, &debugSection));
        made.push_back({"the debug battle", *debugBuilder.getBroMsg(), *debugBuilder.getMapInfo()});
        for (const int mapId : idsOf("dbc/pvp_map.json", "MapId")) {
            // The map's id is all that is filled in; the builder supplies the rest of the battle.
            pb::msg_BattleLoadingStartBro received;
            received.set_mapid(mapId);
            CSportsBuilder builder(false);
            EXPECT_TRUE(builder.build(received)) << "PVP map " << mapId;
            made.push_back({"PVP map " + std::to_string(mapId), *builder.getBroMsg(), *builder.getMapInfo()});
        }
        // Done once all battles are made, so sections, debug battle and PVP maps are treated
        // alike. The extra players make a battle's loading name the files of all soldier kinds,
        // not just those its own players bring.
        for (ShippedBattle& battle : made) {
            for (const pb::SoldierTemplateDef* soldier : soldiers) {
                battle.start.add_players()->set_warsoldiertemplateid(soldier->templateid());
            }
        }
        return made;
    }

    // Filled by SetUp in table order and empty if the table could not be read, hence the checks at
    // the start of the tests that loop over it.
    std::vector<const pb::SoldierTemplateDef*> soldiers;
};

// Every file the loading of a shipped battle names, by battle.
std::vector<std::pair<std::string, std::string>> namedFiles(const std::vector<ShippedBattle>& shipped)
{
    // Pairs of battle name and file name. A file that several battles need appears once for each
    // of them, so a failure tells which battles it breaks.
    std::vector<std::pair<std::string, std::string>> files;
    for (const ShippedBattle& battle : shipped) {
        CBattleResourceLoader loader;
        loader.load(battle.start, battle.map);
        // Copied, because the names from the other lists, the music and the NPC heads are appended
        // to it.
        std::vector<std::string> named = loader.getImageNames();
        for (const auto* list : {&loader.getPlistNames(), &loader.getAnimFileNames()}) {
            named.insert(named.end(), list->begin(), list->end());
        }
        // Music is optional: an empty name would otherwise be reported as a missing file.
        if (!battle.map.bgmusic().empty()) {
            named.push_back(battle.map.bgmusic());
        }
        // An NPC's head over its home city and in the HUD.
        for (const pb::BattlePlayerDef& player : battle.start.players()) {
            if (player.isnpc() && !player.npcheadresource().empty()) {
                // An NPC whose head resource is "x" needs both "Common/xico.png" and
                // "Common/xico2.png".
                named.push_back("Common/" + player.npcheadresource() + "ico.png");
                named.push_back("Common/" + player.npcheadresource() + "ico2.png");
            }
        }
        for (const std::string& name : named) {
            files.emplace_back(battle.name, name);
        }
    }
    return files;
}

// The named files the resource folder lacks.
std::set<std::string> missingOf(const std::set<std::string>& names)
{
    std::set<std::string> missing;
    for (const std::string& name : names) {
        if (!exists(name)) {
            missing.insert(name);
        }
    }
    return missing;
}

// Checks three things in turn: the files the battles name, the soldier animations their loading
// lists, and the city frames of the map styles in use.
TEST_F(ShippedFiguresTest, EveryFileTheShippedBattlesLoadIsInTheResourceFolder)
{
    // With no soldiers the loops over them would pass without checking anything.
    ASSERT_FALSE(soldiers.empty());
    const std::vector<ShippedBattle> shipped = battles();
    const std::vector<std::pair<std::string, std::string>> files = namedFiles(shipped);
    for (const auto& [battle, name] : files) {
        EXPECT_TRUE(exists(name)) << name << " of " << battle << " is missing";
    }
    // A set, because battles can share a style and its sheets need to be read just once.
    std::set<std::string> styles;
    for (const ShippedBattle& battle : shipped) {
        SCOPED_TRACE(battle.name);
        EXPECT_GT(battle.map.citys_size(), 0);
        // Loaded a second time because namedFiles() returns file names and not the loader's
        // animation names, which are compared with the soldiers' resources here.
        CBattleResourceLoader loader;
        loader.load(battle.start, battle.map);
        for (const pb::SoldierTemplateDef* soldier : soldiers) {
            const std::string& kind = soldier->resource();
            EXPECT_NE(std::find(loader.getSoldierAnimNames().begin(), loader.getSoldierAnimNames().end(), kind),
                      loader.getSoldierAnimNames().end())
                << kind;
        }
        // A map of style 0 adds no style sheets to check.
        if (battle.map.style() != 0) {
            styles.insert("style" + std::to_string(battle.map.style()));
        }
    }
    // A held city shows "style<S>/level<L>/team<T>/<picture>" from its map style's sheets.
    vela::VLSpriteFrameCache* frames = vela::VLSpriteFrameCache::sharedSpriteFrameCache();
    // For style 1 this reads "battle/cities/static/style1/style1_1.plist" and the sheets numbered
    // 2 and 3. They must be in the shared cache before the frames are looked up below.
    for (const std::string& style : styles) {
        for (int sheet = 1; sheet <= 3; ++sheet) {
            frames->addSpriteFramesWithFile(
                ("battle/cities/static/" + style + "/" + style + "_" + std::to_string(sheet) + ".plist").c_str());
        }
        // Six pictures at three levels for five teams (0 to 4) make 90 frames per style, from
        // "style1/level1/team0/base.png" onwards.
        for (const char* picture : {"base", "tower", "tower2", "storehouse", "windmill1", "windmill4"}) {
            for (int level = 1; level <= 3; ++level) {
                for (int team = 0; team <= 4; ++team) {
                    const std::string frame = style + "/level" + std::to_string(level) + "/team" +
                                              std::to_string(team) + "/" + picture + ".png";
                    EXPECT_NE(frames->spriteFrameByName(frame.c_str()), nullptr) << frame;
                }
            }
        }
    }
}

// A section of the shipped tables is fought in dense fog, whose atlas of 4 by 4
// tiles of 50 points the folder holds.
TEST_F(ShippedFiguresTest, AShippedSectionIsFoughtInDenseFog)
{
    std::vector<std::string> foggy;
    for (const ShippedBattle& battle : battles()) {
        if (battle.map.hascloud()) {
            foggy.push_back(battle.name);
        }
    }
    // Compared as a whole list, so fog on any further battle, the debug battle and the PVP maps
    // included, fails as well.
    EXPECT_EQ(foggy, std::vector<std::string>{"section 2-2"});
    CloudLayer* fog = CloudLayer::create();
    ASSERT_NE(fog, nullptr);
    ASSERT_NE(fog->getBatch()->getTexture(), nullptr);
    // Four tiles of 50 points make an atlas 200 points wide and high; another size would shift the
    // tiles cut from it.
    EXPECT_FLOAT_EQ(fog->getBatch()->getTexture()->getContentSize().width, 4 * CloudLayer::kCellSize);
    EXPECT_FLOAT_EQ(fog->getBatch()->getTexture()->getContentSize().height, 4 * CloudLayer::kCellSize);
}

// A stand-in taken away from a copy of the folder (the first story battle's war soldier, a death, a city
// base, an animation) is the one file the check misses.
TEST_F(ShippedFiguresTest, AStandInTakenAwayIsTheFileTheCheckMisses)
{
    // The battles' lists joined without duplicates. The set is not changed afterwards, so the
    // iterators found in it below stay valid.
    std::set<std::string> names;
    for (const auto& [battle, name] : namedFiles(battles())) {
        names.insert(name);
    }
    vela::test::TempDir copy;
    const std::string shippedRoot = vela::test::binaryDir() + "/app/res";
    copy.linkTree(shippedRoot, "res");
    auto* utils = static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils());
    // Each part selects the first name in sorted order that contains it, one file for each kind of
    // resource.
    for (const char* part : {"soldier_10001", "soldierdeath", "citybases", "Animation/"}) {
        SCOPED_TRACE(part);
        const auto named = std::find_if(names.begin(), names.end(), [part](const std::string& name) {
            return name.find(part) != std::string::npos;
        });
        // Must hold before the iterator is dereferenced; it also fails when no battle names such a
        // file any more.
        ASSERT_NE(named, names.end());
        const std::string away = copy.file("res/" + *named);
        // Renamed rather than deleted, so that it can be put back at the end of the round and the
        // next round again lacks a single file.
        std::filesystem::rename(away, away + ".away");
        utils->setResourceRoot(copy.file("res"));
        // Paths already resolved are remembered by the file utilities; without the purge a lookup
        // could answer from the state before the rename or the change of root.
        utils->purgeCachedEntries();
        // Equality of the whole sets shows two things: the absent file is noticed, and all other
        // names are found in the copy.
        EXPECT_EQ(missingOf(names), std::set<std::string>{*named});
        std::filesystem::rename(away + ".away", away);
    }
    // The shipped root is restored for the tests that follow, and the last check shows that
    // nothing is missing from it.
    utils->setResourceRoot(shippedRoot);
    utils->purgeCachedEntries();
    EXPECT_TRUE(missingOf(names).empty());
}

TEST_F(ShippedFiguresTest, EverySoldierAndCityTemplateBuildsItsFigure)
{
    ASSERT_FALSE(soldiers.empty());
    for (const pb::SoldierTemplateDef* soldier : soldiers) {
        SCOPED_TRACE(soldier->resource());
        CSoldierGraphic* unit = CSoldierGraphic::create();
        ASSERT_TRUE(unit->init(soldier->resource().c_str(), 1, 3, false, true));
        mapLayer->addChild(unit);
        // Guards the front() call below, which is undefined on an empty list.
        ASSERT_FALSE(unit->getGroup()->getFigures().empty());
        BattleControlAnim* armature = unit->getGroup()->getFigures().front()->getArmature();
        ASSERT_NE(armature, nullptr);
        // An armature can exist without any picture attached, and its box would then be empty; the
        // width tells the two apart.
        EXPECT_GT(armature->boundingBox().size.width, 0) << "the figure shows no picture";
        for (const char* movement : {"run1", "attack1", "death1"}) {
            EXPECT_NE(armature->getAnimation()->getAnimationData()->getMovement(movement), nullptr) << movement;
        }
    }
    const std::vector<int> cities = idsOf("dbc/city.json", "TemplateId");
    ASSERT_FALSE(cities.empty());
    BattleFigures* figures = BattleFigures::installed();
    ASSERT_NE(figures, nullptr);
    // The figures need their node before the cities are added, since a city's graphic is asked for
    // right after its init(). The fixture's TearDown detaches them again.
    figures->showOn(mapLayer);
    unsigned int mapCityId = 0;
    for (const int id : cities) {
        SCOPED_TRACE("city template " + std::to_string(id));
        // The id on the map counts up from 1 and is separate from the template's id.
        CCity* city = CCity::create(world, ++mapCityId, static_cast<unsigned int>(id));
        world->addCity(city);
        // Cities stand 100 apart in map data: the first at x = 291, the second at 391.
        city->init(191 + 100 * mapCityId, 365);
        const CCityGraphic* graphic = BattleFigures::graphicOf(*city);
        ASSERT_NE(graphic, nullptr);
        const vela::VLSprite* picture = graphic->getStaticPicture();
        // A city may show a dynamic picture instead of a static one, so either will do, but one of
        // them must exist and have a width.
        if (picture == nullptr) {
            picture = graphic->getDynamicPicture();
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_GT(picture->getContentSize().width, 0);
    }
}

}  // namespace
