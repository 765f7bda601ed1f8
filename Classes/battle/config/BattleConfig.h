#pragma once

#include "battle/include/BattleDef.h"
#include "battle/include/BattleTableRows.h"
#include "manager/TemplateLoaderRegistry.h"
#include "pb/battle.pb.h"

#include <rapidjson/fwd.h>

#include <functional>
#include <memory>
#include <string>

struct DataFileBytes;

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The one reader of the battle's configuration files. At start-up it reads
// every battle table once and hands each row to the battle data registry
// (the achievements to the battle-mode model, BattleAchievementModel); it
// keeps nothing of the tables itself. It also reads a battle's map file when the battle is built, keeps the
// settings of the debug battle and the id of the last map read, and offers
// the element readers its XML readers share.
//
// Bad table files are refused whole: a file that is missing or does not
// parse, a JSON table whose root is no object, whose "Items" is no array or
// holds anything but objects, stores nothing and makes its reader return
// false with a log line. Numbers in the texts are read in the C locale, and
// the conversions into the records saturate (battle/BattleText.h).
//
// Main thread only.
//
//     CBattleConfig::sharedBattleConfigManager()->loadXmlConfig();
//     pb::MapDef map;
//     CBattleConfig::sharedBattleConfigManager()->loadPvpMap(row->ConfigPath, row->BgPath, &map);
class CBattleConfig {
public:
    static CBattleConfig* sharedBattleConfigManager();
    // Deletes the instance; the next call makes a fresh one.
    static void purgeSharedBattleConfigManager();

    // Every start-up table in order, stopping at the first that fails: cities,
    // bullets, the constants, PVP maps, city bases, character levels, the
    // three general-city tables, achievements (whose outcome does not count).
    bool loadXmlConfig();
    // "battle/config/T_BattleDef.xml": each child of the root is one set of
    // constants; the registry keeps the last. A file without any set (no
    // text, or a root alone) is read and changes nothing; false, with a log
    // line, when the file is missing or does not parse.
    bool loadBattleDefXml();

    // The value of the first child node of `element`'s first child element
    // named `name`; "" when there is none. Lives as long as the document.
    static const char* parseFirstChildElement(const tinyxml2::XMLElement* element, const char* name);
    static int parseIntFirstChildElement(const tinyxml2::XMLElement* element, const char* name);
    static double parseFloatFirstChildElement(const tinyxml2::XMLElement* element, const char* name);
    // A hook of the debug reader; reads nothing.
    void parseFriendWarSoldier(const tinyxml2::XMLElement*) {}

    // The start-up tables of cities, bullets, PVP maps and city bases.
    bool loadCityXml();
    bool loadBulletXml();
    bool loadPvpXml();
    bool loadCityBaseXml();
    // "battle/skill/skill.xml": the frame animations into the registry, by
    // name; false, leaving them as they were, when the file is missing or
    // does not parse. The registry's own table, read here as the battle
    // logic reads no files.
    bool loadFrameAnimXmlConfig();

    // A map file into `map` (appending cities and tiles, overwriting the
    // rest); the PVP reader leaves out the tiles, the animation and `config`.
    // False, with the map untouched, when the file cannot be read.
    bool loadPveMap(const std::string& path, const std::string& backgroundResource, pb::MapDef* map);
    bool loadPvpMap(const std::string& path, const std::string& backgroundResource, pb::MapDef* map);

    // The general-city tables under `prefix` ("attack_general_city.json",
    // "conscribe_general_city.json", "synthesize_general_city.json"): one
    // record per row into the registry by its CityId (a later row of the
    // same id replaces the earlier one). False, registering nothing, when
    // the file is missing or malformed.
    bool loadAttackGeneralCityData(const std::string& prefix);
    bool loadConscribeGeneralCityDef(const std::string& prefix);
    bool loadSynthesizeGeneralCityDef(const std::string& prefix);

    // "dbc/char_level.json" into the registry.
    bool parseCharacterLevel();
    // "dbc/achievement_item.json" to the battle-mode model, row by row.
    void parseAchievementJson();
    // "battle/debug.xml" into the debug fields below.
    bool loadDebugInfo();
    // A player element into `player`, appending its war generals; false for a null element.
    bool parseSelfInfo(const tinyxml2::XMLElement* element, pb::BattlePlayerDef* player);

    // Stand-ins for the three general-city readers of the start-up load (each
    // gets the prefix "dbc/"; none in place: the reader above runs).
    using GeneralCityLoader = std::function<bool(const std::string& prefix)>;
    void setGeneralCityLoaders(GeneralCityLoader attack, GeneralCityLoader conscribe, GeneralCityLoader synthesize);

    // The debug battle, from "battle/debug.xml".
    int battleId = 0;
    // Kept only for 1, 2 and 3.
    int battleMode = 0;
    // The map id of the last map file read.
    int lastMapId = 0;
    std::string battleStory;
    std::string mapFolder;
    std::string mapFolderXml;
    int mapStyle = 0;
    std::string startPoint;
    std::string npcInfo;
    pb::BattlePlayerDef selfPlayer;
    pb::BattlePlayerDef enemyPlayer;

    CBattleConfig(const CBattleConfig&) = delete;
    CBattleConfig& operator=(const CBattleConfig&) = delete;

private:
    CBattleConfig() = default;

    // The common read of an XML configuration file: whole, descrambled when
    // asked (mode "rb") and the switch is on, else as stored (mode "r");
    // parsed with entities and whitespace kept. Null, with a log line, for no
    // data, a parse error or no root element.
    static std::unique_ptr<tinyxml2::XMLDocument> readXmlFile(const std::string& path, bool descramble);
    // The parse of readXmlFile, of bytes read already.
    static std::unique_ptr<tinyxml2::XMLDocument> parseXml(const std::string& path, const DataFileBytes& bytes);
    // Hands each row of a template table, read through the data manager's
    // reader, to `read` with its index. False, with a log line and no row
    // read, unless the root is an object whose "Items" is an array of objects.
    using RowReader = std::function<void(const rapidjson::Value& row, unsigned int index)>;
    static bool forEachRow(const char* path, const RowReader& read);
    bool loadMap(const std::string& path, const std::string& backgroundResource, pb::MapDef* map, bool pve);
    bool loadGeneralCities();

    std::unique_ptr<BattleDef> battleDef;
    GeneralCityLoader generalCityLoaders[3];
};

// Puts the battle's start-up readers in the last two steps of the template
// loading: the frame animations, then loadXmlConfig. The start-up calls it
// (GameStartup::registerTableLoaders), before DataManager::parseAllTemplateData.
// Main thread only.
void registerBattleTableLoaders(TemplateLoaderRegistry& registry);
