// Character levels, achievements and the debug battle's settings.
#include "battle/config/BattleConfig.h"

#include "Json/DictionaryHelper.h"
#include "battle/BattleAchievement.h"
#include "battle/BattleDataManager.h"
#include "platform/VLCommon.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

using vela::extension::DictionaryHelper;

namespace {
constexpr const char* kCharacterLevelFile = "dbc/char_level.json";
constexpr const char* kAchievementFile = "dbc/achievement_item.json";
constexpr const char* kDebugFile = "battle/debug.xml";

using Reader = CBattleConfig;

// The row is known to be an object, as forEachRow has checked it. Recover is the one field read as
// a fraction.
CharacterLevel_ characterLevelOf(const rapidjson::Value& row)
{
    DictionaryHelper* json = DictionaryHelper::shareHelper();
    CharacterLevel_ level;
    level.Level = json->getIntValue_json(row, "Level");
    level.LevelExp = json->getIntValue_json(row, "LevelExp");
    level.Harm = json->getIntValue_json(row, "Harm");
    level.Recover = json->getFloatValue_json(row, "Recover");
    return level;
}

// Title and Description name "" as their fallback text.
AchievementConfigs achievementOf(const rapidjson::Value& row)
{
    DictionaryHelper* json = DictionaryHelper::shareHelper();
    AchievementConfigs achievement;
    achievement.AchievementId = json->getIntValue_json(row, "AchievementId");
    achievement.AchievementType = json->getIntValue_json(row, "AchievementType");
    achievement.Title = json->getStringValue_json(row, "Title", "");
    achievement.TargetValue = json->getIntValue_json(row, "TargetValue");
    achievement.Description = json->getStringValue_json(row, "Description", "");
    return achievement;
}

// The "base_" elements are looked up directly under the player's own element, not in a nested one.
// All eight are set on every call, an absent element being parsed as empty text.
void fillProperty(const tinyxml2::XMLElement* element, pb::BaseBattlePropertyDef* property)
{
    property->set_attack(Reader::parseIntFirstChildElement(element, "base_attack"));
    property->set_defence(Reader::parseIntFirstChildElement(element, "base_defence"));
    property->set_conscribe(Reader::parseIntFirstChildElement(element, "base_conscribe"));
    property->set_walkspeed(Reader::parseIntFirstChildElement(element, "base_walkspeed"));
    property->set_crit(Reader::parseIntFirstChildElement(element, "base_crit"));
    property->set_anticrit(Reader::parseIntFirstChildElement(element, "base_anticrit"));
    property->set_hit(Reader::parseIntFirstChildElement(element, "base_hit"));
    property->set_evade(Reader::parseIntFirstChildElement(element, "base_evade"));
}

// Appends the record first and fills it in place; the player owns it. Level and star level are not
// taken from the file but set to 0. The innate ability list gets exactly one entry, even when
// "innateSkillId" is absent.
void addGeneral(const tinyxml2::XMLElement* element, pb::BattlePlayerDef* player)
{
    pb::BattlePlayerGeneralDef* general = player->add_wargenerals();
    general->set_generalid(Reader::parseFirstChildElement(element, "id"));
    general->set_generalname(Reader::parseFirstChildElement(element, "name"));
    general->set_templateid(Reader::parseIntFirstChildElement(element, "templateId"));
    general->set_resource(Reader::parseFirstChildElement(element, "resource"));
    general->set_skillid(Reader::parseIntFirstChildElement(element, "skillId"));
    general->set_level(0);
    general->set_starlevel(0);
    general->add_innateabilityids(Reader::parseIntFirstChildElement(element, "innateSkillId"));
}
}  // namespace

// A false result ends loadXmlConfig before the general-city tables. A table with an empty "Items"
// array is a success that adds no level.
bool CBattleConfig::parseCharacterLevel()
{
    const bool read = forEachRow(kCharacterLevelFile, [](const rapidjson::Value& row, unsigned int) {
        CharacterLevel_ level = characterLevelOf(row);
        CBattleDataManager::sharedBattleDataManager()->addCharacterLevelConf(level);
    });
    // forEachRow logs nothing itself when the parser returns no document, so this line names the
    // file in every case of failure.
    if (!read) {
        vela::VLLog("read json file[%s] error!", kCharacterLevelFile);
    }
    return read;
}

// The result of forEachRow is dropped on purpose of the signature: a refused table adds no
// achievement and the start-up load still succeeds.
void CBattleConfig::parseAchievementJson()
{
    forEachRow(kAchievementFile, [](const rapidjson::Value& row, unsigned int) {
        BattleAchievementModel::current().addAchievementConfig(achievementOf(row));
    });
}

// When the file can't be read, all debug fields keep their earlier values. Once it is read, an
// element that is absent overwrites its text field with "", battleMode being guarded separately.
bool CBattleConfig::loadDebugInfo()
{
    const std::unique_ptr<tinyxml2::XMLDocument> document = readXmlFile(kDebugFile, false);
    if (!document) {
        return false;
    }
    const tinyxml2::XMLElement* root = document->RootElement();
    battleId = parseIntFirstChildElement(root, "battleId");
    const int mode = parseIntFirstChildElement(root, "battleMode");
    // A mode outside the range leaves the field alone: after a load with 2, a file saying 5 or
    // nothing usable keeps 2.
    if (mode >= 1 && mode <= 3) {
        battleMode = mode;
    }
    CBattleDataManager::sharedBattleDataManager()->setSelfCharId(parseFirstChildElement(root, "charId"));
    battleStory = parseFirstChildElement(root, "battleStory");
    mapFolder = parseFirstChildElement(root, "mapFolder");
    startPoint = parseFirstChildElement(root, "pveStartPoint");
    npcInfo = parseFirstChildElement(root, "npcInfo");
    mapFolderXml = parseFirstChildElement(root, "mapFolderXML");
    mapStyle = parseIntFirstChildElement(root, "mapStyle");
    parseFriendWarSoldier(root);
    // Without a "self" element the call gets null and selfPlayer stays as it was; the load still
    // counts as successful.
    parseSelfInfo(root->FirstChildElement("self"), &selfPlayer);
    // The flag is set only when an "enemy" element was there to parse, so a file without one does
    // not touch enemyPlayer at all.
    if (parseSelfInfo(root->FirstChildElement("enemy"), &enemyPlayer)) {
        enemyPlayer.set_isnpc(true);
    }
    return true;
}

// Plain fields are overwritten and the property block is rebuilt, but generals are added behind
// those the player already has.
bool CBattleConfig::parseSelfInfo(const tinyxml2::XMLElement* element, pb::BattlePlayerDef* player)
{
    if (element == nullptr || player == nullptr) {
        return false;
    }
    player->set_charid(parseFirstChildElement(element, "charId"));
    player->set_charname(parseFirstChildElement(element, "charName"));
    player->set_level(parseIntFirstChildElement(element, "level"));
    player->set_sex(parseIntFirstChildElement(element, "sex"));
    player->set_team(parseIntFirstChildElement(element, "team"));
    player->set_skillid(parseIntFirstChildElement(element, "skillId"));
    player->set_suitlevel(parseIntFirstChildElement(element, "fashionSuitLevel"));
    // Emptied before it is filled, so that a property which fillProperty does not set can't
    // survive from an earlier parse.
    player->clear_property();
    fillProperty(element, player->mutable_property());
    player->set_warsoldiertemplateid(parseIntFirstChildElement(element, "war_soldier_template_id"));
    const tinyxml2::XMLElement* generals = element->FirstChildElement("war_generals");
    // Generals are optional: a player without the list is complete and counts as parsed.
    if (generals == nullptr) {
        return true;
    }
    // The list starts at the first "general" and takes every later sibling, whatever its name.
    for (const tinyxml2::XMLElement* general = generals->FirstChildElement("general"); general != nullptr;
         general = general->NextSiblingElement()) {
        // Tests for the element, not its text: a general with an empty "id" is added with an empty
        // id, while a sibling without the element is skipped. This also keeps out unrelated
        // siblings that the loop walks over.
        if (general->FirstChildElement("id") != nullptr) {
            addGeneral(general, player);
        }
    }
    return true;
}
