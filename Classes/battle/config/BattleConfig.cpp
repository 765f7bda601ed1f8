/*
 * Reads the battle's start-up tables and supplies the file, row and element readers that the
 * tables are parsed with. Control enters through registerBattleTableLoaders, whose callbacks reach
 * the lazily made shared instance; loadXmlConfig then runs the table readers one after another and
 * gives up at the first that fails. XML goes from bytes through parseXml to the element readers,
 * JSON through forEachRow, which checks the whole table before it passes on a row. The constants
 * reach CBattleDataManager as a plain pointer, and the instance here stays their owner.
 */
#include "battle/config/BattleConfig.h"

#include "battle/BattleDataManager.h"
#include "battle/BattleText.h"
#include "manager/DataManager.h"
#include "platform/VLCommon.h"
#include "utils/FileIOUtil.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <algorithm>

namespace {
constexpr const char* kBattleDefFile = "battle/config/T_BattleDef.xml";

// The field of a constants record from its element's text: integers by the
// integer parse, every other type by the decimal parse, saturated.
template <typename Field>
Field constantOf(const tinyxml2::XMLElement* set, const char* name);

template <>
int constantOf<int>(const tinyxml2::XMLElement* set, const char* name)
{
    return CBattleConfig::parseIntFirstChildElement(set, name);
}

// Goes through the decimal parse because the upper half of the unsigned range does not fit an int:
// 4000000000 is beyond int but exact in a double.
template <>
unsigned int constantOf<unsigned int>(const tinyxml2::XMLElement* set, const char* name)
{
    return battle::saturateUnsigned(CBattleConfig::parseFloatFirstChildElement(set, name));
}

template <>
float constantOf<float>(const tinyxml2::XMLElement* set, const char* name)
{
    return battle::saturateFloat(CBattleConfig::parseFloatFirstChildElement(set, name));
}

template <>
double constantOf<double>(const tinyxml2::XMLElement* set, const char* name)
{
    return battle::saturateDouble(CBattleConfig::parseFloatFirstChildElement(set, name));
}

// No bytes, or XML white space alone.
bool holdsNoText(const DataFileBytes& bytes)
{
    return std::all_of(bytes.chars(), bytes.chars() + bytes.size,
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// Each entry of BATTLE_DEF_FIELDS becomes one assignment, so an element must be spelled exactly
// like its field: an entry (float, X) turns into def->X = constantOf<float>(set, "X"). A field of
// a type without a constantOf specialization does not build.
std::unique_ptr<BattleDef> battleDefOf(const tinyxml2::XMLElement* set)
{
    auto def = std::make_unique<BattleDef>();
#define BATTLE_DEF_READ(type, name) def->name = constantOf<type>(set, #name);
    BATTLE_DEF_FIELDS(BATTLE_DEF_READ)
#undef BATTLE_DEF_READ
    return def;
}
CBattleConfig* s_battleConfig = nullptr;

}  // namespace

CBattleConfig* CBattleConfig::sharedBattleConfigManager()
{
    if (!s_battleConfig) {
        s_battleConfig = new CBattleConfig();
    }
    return s_battleConfig;
}

// Drops all the instance holds, including the constants, the debug settings and any installed
// general-city loaders. Pointers got from sharedBattleConfigManager before this call must not be
// used after it.
void CBattleConfig::purgeSharedBattleConfigManager()
{
    delete s_battleConfig;
    s_battleConfig = nullptr;
}

std::unique_ptr<tinyxml2::XMLDocument> CBattleConfig::readXmlFile(const std::string& path, bool descramble)
{
    return parseXml(path, descramble ? FileIOUtil::readDataFile(path) : FileIOUtil::readWholeFile(path, "r"));
}

std::unique_ptr<tinyxml2::XMLDocument> CBattleConfig::parseXml(const std::string& path, const DataFileBytes& bytes)
{
    VL_RETURN_NULL_IF(!bytes.data || bytes.size == 0, "%s is missing or empty", path.c_str());
    auto document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLError error = document->Parse(bytes.chars(), bytes.size);
    VL_RETURN_NULL_IF(error != tinyxml2::XML_SUCCESS, "%s does not parse (%s)", path.c_str(),
                      tinyxml2::XMLDocument::ErrorIDToName(error));
    // A document of comments alone can parse and still have no root; the callers use RootElement()
    // unchecked and rely on this refusal.
    VL_RETURN_NULL_IF(document->RootElement() == nullptr, "%s has no root element", path.c_str());
    return document;
}

bool CBattleConfig::forEachRow(const char* path, const RowReader& read)
{
    // The parsed document is owned here, so rows are valid only during the `read` call; a reader
    // must copy what it wants to keep.
    const std::unique_ptr<rapidjson::Document> table(DataManager::parseJsonDocument(path));
    if (!table) {
        return false;
    }
    VL_RETURN_FALSE_IF(!table->IsObject(), "%s: the table is no object", path);
    auto items = table->FindMember("Items");
    VL_RETURN_FALSE_IF(items == table->MemberEnd() || !items->value.IsArray(), "%s: \"Items\" is no array", path);
    const rapidjson::Value& rows = items->value;
    // Checked in a pass of its own, so that a bad row stores nothing: with ten rows and a number
    // at index 7, rows 0 to 6 are not handed out either.
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        VL_RETURN_FALSE_IF(!rows[i].IsObject(), "%s: row %u is no object", path, i);
    }
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        read(rows[i], i);
    }
    return true;
}

// A null element, an absent child and an empty child all give "", so callers can't tell them
// apart. Only the first node counts: if a comment stands before the text, the comment's value is
// returned.
const char* CBattleConfig::parseFirstChildElement(const tinyxml2::XMLElement* element, const char* name)
{
    const tinyxml2::XMLElement* child = element != nullptr ? element->FirstChildElement(name) : nullptr;
    const tinyxml2::XMLNode* node = child != nullptr ? child->FirstChild() : nullptr;
    return node != nullptr && node->Value() != nullptr ? node->Value() : "";
}

int CBattleConfig::parseIntFirstChildElement(const tinyxml2::XMLElement* element, const char* name)
{
    return battle::parseInt(parseFirstChildElement(element, name));
}

double CBattleConfig::parseFloatFirstChildElement(const tinyxml2::XMLElement* element, const char* name)
{
    return battle::parseDouble(parseFirstChildElement(element, name));
}

bool CBattleConfig::loadBattleDefXml()
{
    // Reads the bytes itself instead of calling readXmlFile, since parseXml refuses an empty file
    // just like a missing one, and here only the missing one is a failure.
    const DataFileBytes bytes = FileIOUtil::readDataFile(kBattleDefFile);
    VL_RETURN_FALSE_IF(!bytes.data, "%s is missing", kBattleDefFile);
    // A file that holds no set sets nothing: the constants in force stay
    // and the later start-up tables still load.
    if (holdsNoText(bytes)) {
        return true;
    }
    const std::unique_ptr<tinyxml2::XMLDocument> document = parseXml(kBattleDefFile, bytes);
    if (!document) {
        return false;
    }
    for (const tinyxml2::XMLElement* set = document->RootElement()->FirstChildElement(); set != nullptr;
         set = set->NextSiblingElement()) {
        std::unique_ptr<BattleDef> def = battleDefOf(set);
        // The new set is handed over before the assignment below destroys the previous one; the
        // other way round the registry could be left for a moment with a pointer to a deleted set.
        CBattleDataManager::sharedBattleDataManager()->setBattleDef(def.get());
        battleDef = std::move(def);
    }
    return true;
}

void CBattleConfig::setGeneralCityLoaders(GeneralCityLoader attack, GeneralCityLoader conscribe,
                                          GeneralCityLoader synthesize)
{
    // The slots' order must match `readers` in loadGeneralCities. Passing an empty function brings
    // the built-in reader of that slot back.
    generalCityLoaders[0] = std::move(attack);
    generalCityLoaders[1] = std::move(conscribe);
    generalCityLoaders[2] = std::move(synthesize);
}

bool CBattleConfig::loadGeneralCities()
{
    const GeneralCityLoader readers[3] = {
        [this](const std::string& prefix) { return loadAttackGeneralCityData(prefix); },
        [this](const std::string& prefix) { return loadConscribeGeneralCityDef(prefix); },
        [this](const std::string& prefix) { return loadSynthesizeGeneralCityDef(prefix); },
    };
    for (int i = 0; i < 3; ++i) {
        const GeneralCityLoader& loader = generalCityLoaders[i] ? generalCityLoaders[i] : readers[i];
        if (!loader("dbc/")) {
            return false;
        }
    }
    return true;
}

// Stopping early undoes nothing: if the PVP maps fail, the cities, bullets and constants read
// before them stay registered, and the achievements are not read.
bool CBattleConfig::loadXmlConfig()
{
    if (!loadCityXml() || !loadBulletXml() || !loadBattleDefXml() || !loadPvpXml() || !loadCityBaseXml() ||
        !parseCharacterLevel() || !loadGeneralCities()) {
        return false;
    }
    parseAchievementJson();
    return true;
}

void registerBattleTableLoaders(TemplateLoaderRegistry& registry)
{
    // The instance is looked up when the callback runs, not captured now, so a purge in between
    // does no harm.
    registry.setLoader(TemplateLoaderRegistry::BATTLE_FRAME_ANIMATIONS, [](const std::string&) {
        CBattleConfig::sharedBattleConfigManager()->loadFrameAnimXmlConfig();
    });
    registry.setLoader(TemplateLoaderRegistry::BATTLE_CONFIG, [](const std::string&) {
        // The failing table has logged why; this says what it costs.
        if (!CBattleConfig::sharedBattleConfigManager()->loadXmlConfig()) {
            vela::VLLog("the battle's start-up tables did not all load");
        }
        // Asked apart from the result above, because a blank constants file counts as loaded and
        // yet provides no constants.
        if (!CBattleDataManager::sharedBattleDataManager()->hasBattleDef()) {
            vela::VLLog("no battle constants are loaded: without them no battle can start");
        }
    });
}
