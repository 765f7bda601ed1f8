// The start-up tables of cities, bullets, PVP maps, city bases and frame animations.
#include "battle/config/BattleConfig.h"

#include "Json/DictionaryHelper.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleText.h"
#include "battle/config/BattleConfigRows.h"
#include "platform/VLCommon.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

using vela::extension::DictionaryHelper;

namespace {
// Lines that leave a row out name the JSON path in the log. The JSON tables are walked by
// forEachRow, the two XML files by readXmlFile and a loop of their own.
constexpr const char* kCityFile = "dbc/city.json";
constexpr const char* kBulletFile = "dbc/bullet.json";
constexpr const char* kPvpMapFile = "dbc/pvp_map.json";
constexpr const char* kCityBaseFile = "battle/config/citybase.xml";
constexpr const char* kFrameAnimFile = "battle/skill/skill.xml";

using battle_config_rows::intOf;
using battle_config_rows::textOf;

// Flags of the city and bullet tables: set from 1 up.
bool flagOf(const rapidjson::Value& row, const char* key)
{
    // A missing key reads as 0 through intOf and so counts as not set; 1 and 2 are both set, 0 and
    // -1 are not.
    return intOf(row, key) >= 1;
}

bool isSmallCity(int type)
{
    // Type 27 is treated like 1 to 5, while 6 to 26 and everything from 28 up take the other
    // branch of cityResourceOf.
    return (type >= 1 && type <= 5) || type == 27;
}

// Small cities keep the file name of their picture, the others the last
// folder and the file name; a path without a folder keeps nothing.
std::string cityResourceOf(const std::string& path, int type)
{
    // For "ui/city/5/a.png", type 1 keeps "a.png" and type 6 keeps "5/a.png".
    const std::string::size_type last = path.rfind('/');
    // The test for 0 also guards the second search below: with last at 0, last - 1 would wrap
    // round to the largest size and search the whole path again.
    if (last == std::string::npos || last == 0) {
        return "";
    }
    if (isSmallCity(type)) {
        return path.substr(last + 1);
    }
    const std::string::size_type folder = path.rfind('/', last - 1);
    // With a single folder there is no earlier slash, so "city/a.png" is already folder plus file
    // name and is kept whole.
    return folder == std::string::npos ? path : path.substr(folder + 1);
}

void fillCityProperty(const rapidjson::Value& row, pb::BaseBattlePropertyDef* property)
{
    property->set_attack(intOf(row, "Attack"));
    property->set_defence(intOf(row, "Defence"));
    property->set_conscribe(intOf(row, "ConscribeSpeed"));
    property->set_walkspeed(intOf(row, "WalkSpeed"));
    // Both crit values are fixed at 0 rather than read, so such keys in a city row would have no
    // effect.
    property->set_crit(0);
    property->set_anticrit(0);
    property->set_hit(intOf(row, "Hit"));
    property->set_evade(intOf(row, "Evade"));
}

// Fills a fresh record from one row, with missing numbers as 0 and missing texts as "". It rejects
// nothing itself, so loadCityXml has to check the type first.
void fillCity(const rapidjson::Value& row, pb::CityDef& city)
{
    const int type = intOf(row, "Type");
    city.set_cityid(intOf(row, "TemplateId"));
    city.set_cityname(textOf(row, "Name"));
    // The cast checks nothing; it relies on loadCityXml having turned away the numbers that
    // CityType does not hold.
    city.set_citytype(static_cast<pb::CityDef::CityType>(type));
    city.set_resource(cityResourceOf(textOf(row, "Resource"), type));
    city.set_uioffset(intOf(row, "UiOffset"));
    city.set_normalframecount(intOf(row, "NormalFrameCount"));
    city.set_attackframecount(intOf(row, "AttackFrameCount"));
    city.set_destroyframecount(intOf(row, "DestroyFrameCount"));
    city.set_defsoldiers(intOf(row, "DefSoldiers"));
    city.set_maxsoldiers(intOf(row, "MaxSoldiers"));
    // This key and the next differ only in word order but feed different fields; swapping them
    // would still compile and load.
    city.set_maxattacknum(intOf(row, "MaxAttackSoldierNum"));
    city.set_maxbeattacknum(intOf(row, "MaxSoldierAttackNum"));
    city.set_bulletid(intOf(row, "BulletId"));
    city.set_attackradius(intOf(row, "AttackRadius"));
    city.set_attacktargetforce(intOf(row, "AttackTargetForce"));
    city.set_fireinterval(intOf(row, "FireInterval"));
    city.set_firesound(textOf(row, "FireSound"));
    city.set_fireoffsety(intOf(row, "FireOffset"));
    city.set_isneutralstatefire(flagOf(row, "IsNeutralStateAttack"));
    city.set_iscanconscribe(flagOf(row, "IsConscribe"));
    city.set_iscanentergeneral(flagOf(row, "IsCanEnterGeneral"));
    // The mutable accessor returns the property record inside this city, so the values are written
    // in place and need no setter afterwards.
    fillCityProperty(row, city.mutable_battleproperty());
    city.set_cityattachstateid(intOf(row, "CityAttachStateId"));
    city.set_soldierattachstateid(intOf(row, "SoldierAttachStateId"));
    city.set_cityattachskillid(intOf(row, "CityAttachSkillId"));
    city.set_sendtroopscount(intOf(row, "SendtroopsCount"));
    city.set_attackxpos(intOf(row, "AttackXPos"));
    city.set_attackypos(intOf(row, "AttackYPos"));
    city.set_isdisableshakeeffect(flagOf(row, "IsDisableShakeEffect"));
    city.set_isshowbossui(flagOf(row, "IsShowBossUI"));
    city.set_ishidenameui(flagOf(row, "IsHideNameUI"));
    city.set_ishidehalo(flagOf(row, "IsHideHalo"));
    // Only the first number of the text counts.
    city.add_attacktargetnothavestateid(battle::parseInt(textOf(row, "AttackNotStateIds").c_str()));
}

void fillBullet(const rapidjson::Value& row, pb::BulletDef& bullet)
{
    DictionaryHelper* json = DictionaryHelper::shareHelper();
    bullet.set_bulletid(intOf(row, "BulletId"));
    bullet.set_flyresource(textOf(row, "FlyResource"));
    bullet.set_hitresource(textOf(row, "HitResource"));
    bullet.set_hitsound(textOf(row, "HitSound"));
    bullet.set_flyspeed(intOf(row, "Speed"));
    bullet.set_isfollow(flagOf(row, "IsFollowTarget"));
    bullet.set_attacktarget(intOf(row, "AttackType"));
    // The same key means another field here than in the city table: a bullet's AttackRadius
    // becomes its harm radius, a city's its attack radius.
    bullet.set_harmradius(intOf(row, "AttackRadius"));
    bullet.set_harm(intOf(row, "ExtraHarm"));
    bullet.set_towerharmmultiply(intOf(row, "FromHarmRate"));
    bullet.set_attachstateid(intOf(row, "AttachStateId"));
    // The fly parameters are read as floats straight from the helper, because intOf would drop
    // their fractions.
    bullet.set_flyparam1(json->getFloatValue_json(row, "FlyParam1"));
    bullet.set_flyparam2(json->getFloatValue_json(row, "FlyParam2"));
    bullet.set_flyparam3(json->getFloatValue_json(row, "FlyParam3"));
    // A row without an integer here leaves the field unset, so it reads as the schema's default;
    // calling intOf regardless would store an explicit 0 for a missing key.
    if (json->getSubDictionary_json(row, "NeutralCityHarmRate").IsInt()) {
        bullet.set_neutralcityharmrate(intOf(row, "NeutralCityHarmRate"));
    }
}

_GamePvpMap pvpMapOf(const rapidjson::Value& row)
{
    _GamePvpMap map;
    // The id is read as a signed int, so a negative one would wrap to a large unsigned number.
    map.MapId = static_cast<unsigned int>(intOf(row, "MapId"));
    map.Name = textOf(row, "Name");
    map.Desc = textOf(row, "Desc");
    map.BgPath = textOf(row, "BgPath");
    map.ConfigPath = textOf(row, "ConfigPath");
    map.Difficulty = intOf(row, "Difficulty");
    map.MaxPlayers = intOf(row, "MaxPlayers");
    map.StartPosInfo = textOf(row, "StartPosInfo");
    map.Style = intOf(row, "Style");
    // For whole numbers this is the same cut as flagOf: 1 and above is true, 0, negative or
    // missing is false.
    map.HasCloud = intOf(row, "HasCloud") > 0;
    map.OccupyTargetCitys = battle::parseIntList(textOf(row, "OccupyTargetCitys"));
    return map;
}

_CityBase cityBaseOf(const tinyxml2::XMLElement* element)
{
    _CityBase base;
    base.id = CBattleConfig::parseIntFirstChildElement(element, "id");
    base.name = CBattleConfig::parseFirstChildElement(element, "name");
    base.systemName = CBattleConfig::parseFirstChildElement(element, "systemName");
    base.category = CBattleConfig::parseFirstChildElement(element, "category");
    base.resource = CBattleConfig::parseFirstChildElement(element, "resource");
    base.description = CBattleConfig::parseFirstChildElement(element, "description");
    return base;
}
// The text of the entry's child `name`; "" when it holds no text (a comment
// or an element inside it counts as none).
const char* childText(const tinyxml2::XMLElement* entry, const char* name)
{
    const tinyxml2::XMLElement* child = entry->FirstChildElement(name);
    // The child is tested before its text, and the result is never null, so the number parsers in
    // frameAnimOf receive a valid pointer even for an absent element.
    return child != nullptr && child->GetText() != nullptr ? child->GetText() : "";
}

_FrameAnimConfig frameAnimOf(const tinyxml2::XMLElement* entry, const std::string& root)
{
    _FrameAnimConfig config;
    // The name is the value of whichever attribute comes first, so attribute order in the file
    // matters. The entry must have one; loadFrameAnimXmlConfig checks that before calling.
    config.name = entry->FirstAttribute()->Value();
    // No slash is inserted: root "skill/" and name "fire" give "skill/fire.png", while root
    // "skill" would give "skillfire.png".
    config.texturePath = root + config.name + ".png";
    // Sizes and origin are halved in floating point, so 128 becomes 64 and 5 becomes 2.5. The rate
    // and scale further down are taken as they are.
    config.frameW = battle::parseDouble(childText(entry, "frameW")) / 2;
    config.frameH = battle::parseDouble(childText(entry, "frameH")) / 2;
    config.originX = battle::parseDouble(childText(entry, "originX")) / 2;
    config.originY = battle::parseDouble(childText(entry, "originY")) / 2;
    config.rate = battle::parseDouble(childText(entry, "rate"));
    config.frames = battle::parseIntList(childText(entry, "frames"));
    // Only an absent element means full size, 1.0; a scale that is present but holds no text goes
    // through parseDouble like the other numbers.
    config.scale = entry->FirstChildElement("scale") != nullptr ? battle::parseDouble(childText(entry, "scale")) : 1.0;
    return config;
}
}  // namespace

bool CBattleConfig::loadCityXml()
{
    // The result is that of forEachRow. The callback returns nothing, so leaving out a row cannot
    // by itself turn the load into a failure.
    return forEachRow(kCityFile, [](const rapidjson::Value& row, unsigned int i) {
        const int type = intOf(row, "Type");
        if (!pb::CityDef::CityType_IsValid(type)) {
            // The schema holds no such type: the row is left out, the rest loads.
            vela::VLLog("%s: row %u has the unknown city type %d and is left out", kCityFile, i, type);
            return;
        }
        pb::CityDef city;
        fillCity(row, city);
        CBattleDataManager::sharedBattleDataManager()->addCityDefInfo(city);
    });
}

bool CBattleConfig::loadBulletXml()
{
    return forEachRow(kBulletFile, [](const rapidjson::Value& row, unsigned int i) {
        pb::BulletDef bullet;
        fillBullet(row, bullet);
        // Since a missing Speed reads as 0, a row without that key is left out here too. The check
        // follows fillBullet because it tests the filled record.
        if (bullet.flyspeed() < 1) {
            // Refused on purpose: a bullet's speed is at least 1, and the
            // flight's step count divides by it, so such a bullet could never fly.
            vela::VLLog("%s: row %u (bullet %d) has the fly speed %d and is left out", kBulletFile, i,
                        bullet.bulletid(), bullet.flyspeed());
            return;
        }
        CBattleDataManager::sharedBattleDataManager()->addBulletDefInfo(bullet);
    });
}

bool CBattleConfig::loadPvpXml()
{
    // The row number goes unnamed because no row is left out or logged here.
    return forEachRow(kPvpMapFile, [](const rapidjson::Value& row, unsigned int) {
        _GamePvpMap map = pvpMapOf(row);
        CBattleDataManager::sharedBattleDataManager()->addGamePvpInfo(map);
    });
}

bool CBattleConfig::loadCityBaseXml()
{
    // The document owns its elements, so it must outlive the loop; cityBaseOf keeps strings of its
    // own, not pointers into it.
    const std::unique_ptr<tinyxml2::XMLDocument> document = readXmlFile(kCityBaseFile, true);
    if (!document) {
        return false;
    }
    // The bases sit two levels below the root, and only the root's first child is searched for
    // them; entries under a second group would not be read.
    const tinyxml2::XMLElement* group = document->RootElement()->FirstChildElement();
    for (const tinyxml2::XMLElement* element = group != nullptr ? group->FirstChildElement() : nullptr;
         element != nullptr; element = element->NextSiblingElement()) {
        _CityBase base = cityBaseOf(element);
        CBattleDataManager::sharedBattleDataManager()->addCityBaseInfo(base);
    }
    // A file that was read but holds no group or no bases still counts as loaded.
    return true;
}

bool CBattleConfig::loadFrameAnimXmlConfig()
{
    const std::unique_ptr<tinyxml2::XMLDocument> document = readXmlFile(kFrameAnimFile, false);
    if (!document) {
        return false;
    }
    const tinyxml2::XMLElement* root = document->RootElement();
    // Attribute gives null when the root has none, and a std::string must not be built from null,
    // hence the choice on the next line.
    const char* folder = root->Attribute("root");
    const std::string prefix = folder != nullptr ? folder : "";
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        // Entries without attributes are passed over, as frameAnimOf takes the name from the first
        // one without checking it.
        if (entry->FirstAttribute() != nullptr) {
            CBattleDataManager::sharedBattleDataManager()->addFrameAnimConfig(frameAnimOf(entry, prefix));
        }
    }
    return true;
}
